// The designer's keys as a user presses them on the widget with the focus: every shortcut
// of the menus in each working state (no form, designing, the fill-in test) reaches its
// command's one action once, no key is ambiguous, the menu bar and the tool-bar boxes do
// not swallow keys meant for the form, and an edit box keeps its own edit keys.
#include "common/VlxLayerBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/CSelection.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

namespace end_to_end_keys_and_modes {

// Qt's warnings while one of these lives.
class CapturedWarnings {
public:
    CapturedWarnings()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg) s_lines.push_back(text.toStdString());
        });
    }
    ~CapturedWarnings() { qInstallMessageHandler(m_previous); }
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    static std::vector<std::string> Ambiguous()
    {
        std::vector<std::string> found;
        for (const std::string& line : s_lines)
            if (line.find("mbiguous") != std::string::npos) found.push_back(line);
        return found;
    }

private:
    static inline std::vector<std::string> s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Which actions a key press triggers: every action of the main window takes its shortcut
// events here and runs nothing, so a key can be tried for every command without its effect.
class ShortcutSpy : public QObject {
public:
    explicit ShortcutSpy(QWidget* window)
    {
        for (QAction* action : window->findChildren<QAction*>()) action->installEventFilter(this);
    }
    ShortcutSpy(const ShortcutSpy&) = delete;
    ShortcutSpy& operator=(const ShortcutSpy&) = delete;

    struct Hit {
        QAction* action;
        bool ambiguous;
    };
    std::vector<Hit> hits;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut) return false;
        hits.push_back({static_cast<QAction*>(watched), static_cast<QShortcutEvent*>(event)->isAmbiguous()});
        return true;
    }
};

// A shortcut shown in a menu: the item's command and the key.
struct ShownShortcut {
    unsigned command;
    QKeySequence key;
    QString text;
};

void CollectShortcuts(const QList<QAction*>& items, std::vector<ShownShortcut>& out)
{
    for (QAction* item : items) {
        if (QMenu* menu = item->menu()) {
            CollectShortcuts(menu->actions(), out);
            continue;
        }
        QKeySequence key = item->shortcut();
        if (key.isEmpty() && item->text().contains(QLatin1Char('\t')))
            key = QKeySequence::fromString(item->text().section(QLatin1Char('\t'), 1), QKeySequence::NativeText);
        if (!key.isEmpty() && item->data().toUInt() != 0) out.push_back({item->data().toUInt(), key, item->text()});
    }
}

class EndToEndKeysAndModes : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }
    void SelectRectangle()
    {
        View()->CreateRectObject(1000, 1000, 3000, 2000);
        Settle();
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        ASSERT_NE(layer, nullptr);
        View()->ClearSelection();
        View()->Selection().AddAll({layer->GetObjectList()->begin(), layer->GetObjectList()->end()});
        View()->SetFocus();
        Settle();
    }
    static std::vector<ShownShortcut> MenuShortcuts()
    {
        std::vector<ShownShortcut> shown;
        CollectShortcuts(Main()->menuBar()->actions(), shown);
        return shown;
    }
    // Presses each shortcut of the menus on the focused widget: an enabled command's action
    // takes it once, unambiguously; a disabled one takes nothing. A focused edit box that
    // claims a key for itself (its own copy, paste, select all...) keeps it.
    static void EveryMenuShortcutReachesItsCommandOnce(const char* state)
    {
        const std::vector<ShownShortcut> shown = MenuShortcuts();
        ASSERT_FALSE(shown.empty()) << state;
        const CapturedWarnings warnings;
        for (const ShownShortcut& item : shown) {
            SCOPED_TRACE(std::string(state) + ": " + item.text.toStdString());
            Main()->UpdateCommandUI();
            // Without a form nothing inside the window may have the focus: the window takes the key.
            QWidget* focus = Focus() ? Focus() : Main();
            const QKeyCombination combination = item.key[0];
            QKeyEvent claim(QEvent::ShortcutOverride, combination.key(), combination.keyboardModifiers());
            claim.ignore();
            QApplication::sendEvent(focus, &claim);
            ShortcutSpy spy(Main());
            QTest::keyClick(focus, combination.key(), combination.keyboardModifiers());
            Settle();
            QAction* command = Main()->Action(item.command);
            if (claim.isAccepted() || !command->isEnabled()) {
                EXPECT_TRUE(spy.hits.empty()) << "taken by an action";
                continue;
            }
            ASSERT_EQ(spy.hits.size(), 1u) << "key " << item.key.toString().toStdString();
            EXPECT_EQ(spy.hits[0].action, command);
            EXPECT_FALSE(spy.hits[0].ambiguous);
        }
        EXPECT_TRUE(CapturedWarnings::Ambiguous().empty()) << CapturedWarnings::Ambiguous().front();
    }
};

TEST_F(EndToEndKeysAndModes, EveryMenuShortcutFiresOnceInEachWorkingState)
{
    SelectRectangle();
    EveryMenuShortcutReachesItsCommandOnce("designing");

    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeFill);
    EveryMenuShortcutReachesItsCommandOnce("filling in");
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeDesign);

    Main()->MdiArea()->closeAllSubWindows();
    Settle();
    Main()->activateWindow();
    Settle();
    EveryMenuShortcutReachesItsCommandOnce("no form");
}

TEST_F(EndToEndKeysAndModes, CtrlOAsksForAFormWhileNoneIsOpen)
{
    Main()->MdiArea()->closeAllSubWindows();
    Settle();
    Main()->activateWindow();
    Settle();
    const vlxtest::HookGuard restore;
    int asked = 0;
    plat::SetModalHook([&asked](const plat::ModalRequest& request) -> int {
        if (request.kind == "file-open") ++asked;
        return plat::IDCANCEL;
    });
    const CapturedWarnings warnings;
    // Without a form nothing inside the window may have the focus: the window takes the key.
    QTest::keyClick(Focus() ? Focus() : Main(), Qt::Key_O, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(CapturedWarnings::Ambiguous().empty());
}

TEST_F(EndToEndKeysAndModes, AMenuClosedWithEscapeLeavesCtrlMToAppendARecordSet)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeFill);
    LONG before = 0;
    m_child->FillerControl()->GetRecordSetCount(&before);

    // Alt+F opens the File menu, Escape closes it again.
    Key(Qt::Key_F, Qt::AltModifier);
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    Settle();
    const CapturedWarnings warnings;
    Key(Qt::Key_M, Qt::ControlModifier);
    LONG after = 0;
    m_child->FillerControl()->GetRecordSetCount(&after);
    EXPECT_EQ(after, before + 1);
    EXPECT_TRUE(CapturedWarnings::Ambiguous().empty());
}

TEST_F(EndToEndKeysAndModes, CtrlASelectsEveryObjectInTheViewAndTheTextInTheZoomBox)
{
    View()->CreateRectObject(1000, 1000, 3000, 2000);
    View()->CreateRectObject(4000, 1000, 5000, 2000);
    Settle();
    View()->ClearSelection();
    View()->SetFocus();
    Settle();
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(View()->Selection().GetCount(), 2);

    QLineEdit* edit = Main()->ZoomBox()->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->deselect();
    edit->setCursorPosition(1);
    Settle();
    const QString text = edit->text();
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), text);
    Type("50");
    EXPECT_EQ(edit->text(), QStringLiteral("50"));
}

TEST_F(EndToEndKeysAndModes, AFormOpenedOrActivatedTakesTheKeysFromTheToolBarBoxes)
{
    const std::string path = vlxtest::MakeTempDir() + "/opened.vlx";
    ASSERT_TRUE(m_child->Document()->DoSave(path, true));
    m_child->close();
    s_app->OnFileNew();
    Settle();
    CChildFrame* other = Main()->ActiveChildFrame();
    const auto inView = [](CChildFrame* child) {
        QWidget* view = child->View()->GetWidget();
        return Focus() == view || view->isAncestorOf(Focus());
    };

    const vlxtest::HookGuard restore;
    plat::SetModalHook([&path](const plat::ModalRequest& request) -> int {
        if (request.kind != "file-open") return plat::IDCANCEL;
        static_cast<plat::FileDialog*>(request.dialog)->path = path;
        return plat::IDOK;
    });
    Main()->ZoomBox()->lineEdit()->setFocus();
    Settle();
    Key(Qt::Key_O, Qt::ControlModifier);
    m_child = Main()->ActiveChildFrame();
    ASSERT_NE(m_child, other);
    EXPECT_TRUE(inView(m_child)) << (Focus() ? Focus()->metaObject()->className() : "no focus");
    Key(Qt::Key_F5);
    EXPECT_EQ(m_child->WorkMode(), kModeFill);

    Main()->FillZoomBox()->lineEdit()->setFocus();
    Settle();
    ASSERT_EQ(Focus(), Main()->FillZoomBox()->lineEdit());
    Main()->MdiArea()->setActiveSubWindow(other);
    Settle();
    EXPECT_TRUE(inView(other)) << (Focus() ? Focus()->metaObject()->className() : "no focus");
}

TEST_F(EndToEndKeysAndModes, AltThenArrowKeysOpenTheMenusInsteadOfMovingTheSelection)
{
    View()->CreateRectObject(1000, 1000, 3000, 2000);
    Settle();
    CVlxLayerBase* layer = nullptr;
    Doc()->GetCurrentLayer(&layer, -1);
    View()->Selection().AddAll({layer->GetObjectList()->begin(), layer->GetObjectList()->end()});
    m_child->Document()->SetModifiedFlag(false);
    View()->SetFocus();
    Settle();

    Key(Qt::Key_Alt);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    Settle();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(m_child->Document()->IsModified());
}

} // namespace end_to_end_keys_and_modes
