// Add-in objects in the running designer: each kind the add-in bar offers is drawn with the
// mouse, its property page changed and taken with OK, undone, redone, saved and reopened.
#include "addins/annexlib/api/IAnnexlib.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/edit/EditCommandIds.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IExternalObject.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace addin_end_to_end {

// One value a user changes on a kind's own page: the page's tab caption, the control (its
// dialog id) and what is typed or chosen there. A combo box takes the item after the
// current one; a check box or radio button is clicked.
struct PageChange {
    const char* kindName;
    const char* caption;
    int control;
    const char* typed;
};

// In the order of the add-in bar's type buttons.
const PageChange kChanges[] = {
    {"Bar Code", "Bar Code", 1008, nullptr},    // the symbology
    {"Rotate Text", "Rotate Text", 1001, "45"}, // the angle
    {"Arrow Line", "Arrow line", 1051, "0.3"},  // the arrow head's length
    {"Annotation", "Annotation line", 1051, "0.4"},
    {"Circle Text", "CircleText", 1009, "Overdue"}, // the second text
    {"Comb", "Comb", 12008, "2"},                   // characters in the first box
    {"Date", "Date", 12025, "yyyy-MM-dd"},          // the date picture
    {"Form Info", "Form Info", 12017, nullptr},     // the second choice
    {"Circle", "Diameter", 1036, "3"},              // the first diameter
    {"Curve", "ArchLine", 1048, nullptr},           // the curve type
};

plat::CPropertyPage* PageCaptioned(plat::CPropertySheet* sheet, const std::string& caption)
{
    for (int i = 0; i < sheet->GetPageCount(); ++i)
        if (sheet->GetPage(i)->GetCaption() == caption) return sheet->GetPage(i);
    return nullptr;
}

QWidget* ControlOn(plat::CPropertyPage* page, int id)
{
    return page && page->GetWidget() ? page->GetWidget()->findChild<QWidget*>(QString::number(id)) : nullptr;
}

bool CarriesItsAddIn(CVlxObjectBase* object)
{
    auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
    IUnknown* addIn = nullptr;
    return external && SUCCEEDED(external->GetAddIn(&addIn)) && addIn;
}

// What a control shows, to compare before and after.
std::string Shown(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->isChecked() ? "on" : "off";
    return "?";
}

void ChangeAsAUser(QWidget* control, const char* typed)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(typed));
        Q_EMIT edit->editingFinished();
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable() && typed) {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QString::fromUtf8(typed));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const int next = (combo->currentIndex() + 1) % combo->count();
        combo->setCurrentIndex(next);
        Q_EMIT combo->activated(next);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->click();
    }
}

class EndToEndAddIns : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::SetUp();
    }
    void CloseAll()
    {
        for (QMdiSubWindow* sub : Main()->MdiArea()->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->Document()->SetModifiedFlag(false);
        Main()->MdiArea()->closeAllSubWindows();
        Settle();
    }
    void TearDown() override
    {
        plat::SetModalHook({});
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }

    QMouseEvent* MouseEvent(QEvent::Type type, plat::Point at, Qt::MouseButtons held) const
    {
        QWidget* widget = View()->GetWidget();
        const QPointF local(at.x, at.y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        return new QMouseEvent(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
    }
    void Mouse(QEvent::Type type, plat::Point at, Qt::MouseButtons held = Qt::LeftButton)
    {
        const std::unique_ptr<QMouseEvent> event(MouseEvent(type, at, held));
        QApplication::sendEvent(View()->GetWidget(), event.get());
        Settle();
    }
    void Click(plat::Point at)
    {
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    size_t ObjectCount() const
    {
        VlxLayerList* layers = nullptr;
        if (FAILED(Doc()->GetLayerList(&layers, -1)) || !layers) return 0;
        size_t count = 0;
        for (CVlxLayerBase* layer : *layers) count += layer->GetObjectList()->size();
        return count;
    }
    CVlxObjectBase* OnlyObject() const
    {
        VlxLayerList* layers = nullptr;
        Doc()->GetLayerList(&layers, -1);
        for (CVlxLayerBase* layer : *layers)
            if (!layer->GetObjectList()->empty()) return layer->GetObjectList()->front();
        return nullptr;
    }

    // Picks the add-in bar's type button index and draws from one corner to the other: a
    // drag, and for the kinds made by separate clicks a second click and a double click.
    void Draw(int index, plat::Point from, plat::Point to)
    {
        CExternalObjWnd& types = Main()->ImportObjectBar()->TypeWindow();
        types.PickType(index);
        Settle();
        const size_t before = ObjectCount();
        Mouse(QEvent::MouseButtonPress, from);
        Mouse(QEvent::MouseMove, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        Mouse(QEvent::MouseMove, to);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        if (ObjectCount() != before) return;
        Click(to);
        Mouse(QEvent::MouseButtonDblClick, to);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // Selects everything on the page with a rubber band of the select tool. The band tracks
    // the mouse in a loop of its own, so the moves and the release wait in the queue first.
    void SelectAllWithTheMouse()
    {
        QWidget* widget = View()->GetWidget();
        QCoreApplication::postEvent(widget, MouseEvent(QEvent::MouseMove, {300, 300}, Qt::LeftButton));
        QCoreApplication::postEvent(widget, MouseEvent(QEvent::MouseMove, {600, 500}, Qt::LeftButton));
        QCoreApplication::postEvent(widget, MouseEvent(QEvent::MouseButtonRelease, {600, 500}, Qt::NoButton));
        Mouse(QEvent::MouseButtonPress, {5, 5});
    }

    // Opens the selection's property sheet with the properties command (Alt+Return) and
    // runs script on it while it is shown; script's answer ends the sheet. Returns whether
    // the sheet was shown.
    bool WithProperties(const std::function<int(plat::CPropertySheet*)>& script)
    {
        bool shown = false;
        plat::SetModalHook([&](const plat::ModalRequest& request) {
            if (request.kind != "CPropertiesDlg") return int(plat::IDCANCEL);
            shown = true;
            return script(static_cast<plat::CPropertySheet*>(request.dialog));
        });
        Main()->RouteCommand(kCommandProperties);
        Settle();
        vlxtest::InstallDefaultAnswers();
        return shown;
    }

    // What the kind's control shows in a freshly opened sheet ("" when it is missing).
    std::string ShownOnPage(const PageChange& change)
    {
        std::string shown;
        WithProperties([&](plat::CPropertySheet* sheet) {
            plat::CPropertyPage* page = PageCaptioned(sheet, change.caption);
            if (page) sheet->SetActivePage(page);
            if (QWidget* control = ControlOn(page, change.control)) shown = Shown(control);
            sheet->PressButton(plat::PSBTN_CANCEL);
            return int(plat::IDCANCEL);
        });
        return shown;
    }
};

TEST_F(EndToEndAddIns, AFreshProfileOffersTheAddInServersKindsOnTheAddInBar)
{
    CImportObjectBar* bar = Main()->ImportObjectBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(s_app->AddInLibrary()->GetLibraryCount(), 1);
    ASSERT_NE(bar->Libraries().Combo(), nullptr);
    EXPECT_GE(bar->Libraries().Combo()->count(), 1);
    // Every library's name shows whole: the combo is as wide as Qt says its items need.
    EXPECT_GE(bar->Libraries().Combo()->width(), bar->Libraries().Combo()->sizeHint().width());
    EXPECT_EQ(bar->TypeWindow().TypeCount(), static_cast<int>(std::size(kChanges)));
}

TEST_F(EndToEndAddIns, EveryKindIsDrawnChangedOnItsPageUndoneRedoneSavedAndReopened)
{
    const std::string folder = vlxtest::MakeTempDir();
    for (int index = 0; index < static_cast<int>(std::size(kChanges)); ++index) {
        const PageChange& change = kChanges[index];
        SCOPED_TRACE(change.kindName);
        s_app->OnFileNew();
        Settle();
        m_child = Main()->ActiveChildFrame();
        ASSERT_NE(m_child, nullptr);
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);

        Draw(index, {120, 120}, {320, 200});
        ASSERT_EQ(ObjectCount(), 1u);
        ASSERT_TRUE(CarriesItsAddIn(OnlyObject()));
        SelectAllWithTheMouse();
        ASSERT_EQ(View()->Selection().Objects().size(), 1u);

        std::string before;
        std::string typedShown;
        const bool shown = WithProperties([&](plat::CPropertySheet* sheet) {
            plat::CPropertyPage* page = PageCaptioned(sheet, change.caption);
            EXPECT_NE(page, nullptr) << "no page " << change.caption;
            if (!page) return int(plat::IDCANCEL);
            sheet->SetActivePage(page);
            QWidget* control = ControlOn(page, change.control);
            EXPECT_NE(control, nullptr);
            if (!control) return int(plat::IDCANCEL);
            before = Shown(control);
            ChangeAsAUser(control, change.typed);
            typedShown = Shown(control);
            sheet->PressButton(plat::PSBTN_OK);
            return int(plat::IDOK);
        });
        ASSERT_TRUE(shown);
        ASSERT_NE(typedShown, before);
        EXPECT_EQ(ShownOnPage(change), typedShown) << "OK did not change the object";

        Main()->RouteCommand(ID_EDIT_UNDO);
        Settle();
        EXPECT_EQ(ShownOnPage(change), before) << "undo";
        Main()->RouteCommand(ID_EDIT_REDO);
        Settle();
        EXPECT_EQ(ShownOnPage(change), typedShown) << "redo";

        const std::string path = folder + "/kind" + std::to_string(index) + ".vlx";
        ASSERT_TRUE(m_child->Document()->OnSaveDocument(path));
        CloseAll();
        ASSERT_NE(s_app->OpenDocumentFile(path), nullptr);
        Settle();
        m_child = Main()->ActiveChildFrame();
        ASSERT_NE(m_child, nullptr);
        ASSERT_EQ(ObjectCount(), 1u);
        SelectAllWithTheMouse();
        EXPECT_EQ(ShownOnPage(change), typedShown) << "reopened";
        CloseAll();
    }
}

TEST_F(EndToEndAddIns, TheKindsButtonIsReleasedOnceItsObjectIsDrawn)
{
    s_app->OnFileNew();
    Settle();
    m_child = Main()->ActiveChildFrame();
    ASSERT_NE(m_child, nullptr);
    QAction* barCode = Main()->ImportObjectBar()->TypeWindow().TypeActions().at(0);
    // The click reaches the type window and from there the view, each through its queue.
    barCode->trigger();
    Settle();
    Settle();
    Main()->UpdateCommandUI(); // the idle tick
    ASSERT_TRUE(barCode->isChecked());

    Mouse(QEvent::MouseButtonPress, {120, 120});
    Mouse(QEvent::MouseMove, {320, 200});
    Mouse(QEvent::MouseButtonRelease, {320, 200}, Qt::NoButton);
    ASSERT_EQ(ObjectCount(), 1u);
    Main()->UpdateCommandUI();
    EXPECT_FALSE(barCode->isChecked());
    CloseAll();
}

} // namespace addin_end_to_end
