// A seeded run of random user input through the running designer, over a form of several
// hundred objects of every kind on two pages with every bar shown: clicks, drags and double
// clicks on the view, keys, property sheets answered from the keyboard, zooms typed into the
// zoom box, page switches, the fill-in test, and clicks, lock marks and renames in the object
// list bar; a second run goes over a page of thousands of circle-kind objects. Every modal run
// is answered, so nothing waits for a user, and every property sheet must take the key that
// answers it, or Escape. After each step the object list bar still lists exactly the
// page's objects; after the run, undoing every step and redoing it again keeps the bar in step
// and brings the page back as it was. A sanitizer report ends the run with the seed, the step
// and its operation.
//
// The seed, the number of steps and of circles (VLX_RANDOM_INPUT_CIRCLES,
// VLX_RANDOM_INPUT_CIRCLE_STEPS) can be changed for longer runs by hand, for example
//   for seed in $(seq 1 50); do VLX_RANDOM_INPUT_SEED=$seed VLX_RANDOM_INPUT_STEPS=2000
//   QT_QPA_PLATFORM=offscreen build/test/bin/vellumix_tests
//   --gtest_filter='EndToEndRandomInput.*' || break; done
#include "common/VlxPageBase.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CObjectTypeDlg.h"
#include "designer/shell/CChildStatusBar.h"
#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/PageStatusWnd.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "designer/shell/tests/ProgramBarsFixture.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/CSelection.h"
#include "objects/api/IExternalObject.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ScrollBar.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace end_to_end_random_input {

// A seed whose run keeps several hundred objects on the page to the end.
constexpr uint32_t kDefaultSeed = 7;
constexpr int kDefaultSteps = 300;
// Pastes of the every-kind form's objects onto each page; with its 25 objects the first
// page holds several hundred.
constexpr int kFirstPageCopies = 28;
constexpr int kSecondPageCopies = 4;
// Beyond this many objects a paste undoes instead, so that copies of copies stay in bounds.
constexpr size_t kMostObjects = 2000;
// The circle-kind form: at least this many circles, arcs, pies and chords on one page, and
// the steps run over it (VLX_RANDOM_INPUT_CIRCLES and VLX_RANDOM_INPUT_CIRCLE_STEPS).
constexpr int kDefaultCircles = 2000;
constexpr int kDefaultCircleSteps = 40;

unsigned long EnvironmentNumber(const char* name, unsigned long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// What the run is doing, for a sanitizer report that ends the process.
std::string& RunPosition()
{
    static std::string position;
    return position;
}

#if defined(__SANITIZE_ADDRESS__)
void SayWhereTheRunDied() { std::fprintf(stderr, "\nrandom input run died at %s\n", RunPosition().c_str()); }
#endif

class EndToEndRandomInput : public ProgramBarsFixture {
protected:
    static void SetUpTestSuite()
    {
        ProgramBarsFixture::SetUpTestSuite();
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(SayWhereTheRunDied);
#endif
    }
    static void TearDownTestSuite()
    {
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(nullptr);
#endif
        ProgramBarsFixture::TearDownTestSuite();
    }
    void SetUp() override
    {
        vlxtest::InstallDefaultAnswers();
        RunPosition().clear();
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        AnswerEveryModalRun();
    }
    void TearDown() override
    {
        if (m_child && m_child->View() && m_child->View()->WorkingMode() != 0) Main()->RouteCommand(ID_FORM_DESIGN);
        vlxtest::TakeShownMessages();
        DesignerAppFixture::TearDown();
    }

    // ---- the form ---------------------------------------------------------------------

    // Opens the every-kind form in place of the empty one, shows every bar, and pastes its
    // objects over the first page, the view scrolled between pastes so that they spread,
    // and a few times onto a second page.
    void MakeLargeForm()
    {
        QMdiSubWindow* empty = Main()->MdiArea()->activeSubWindow();
        ASSERT_NE(s_app->OpenDocumentFile(vlxtest::TestDataPath("every-kind.vlx")), nullptr);
        Settle();
        m_child = Main()->ActiveChildFrame();
        ASSERT_NE(m_child, nullptr);
        if (empty && empty != m_child) empty->close();
        Settle();
        ShowEveryBar();
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
        Main()->RouteCommand(ID_EDIT_SELECT_ALL);
        Main()->RouteCommand(ID_EDIT_COPY);
        PasteCopies(kFirstPageCopies);
        CVlxPageBase* page = nullptr;
        ASSERT_EQ(Doc()->CreatePage(&page), S_OK);
        VlxPageList* pages = nullptr;
        Doc()->GetPageList(&pages);
        pages->push_back(page);
        plat::SendMessage(View()->GetSafeHwnd(), FVM_GOTOPAGE, 1, 0);
        Settle();
        PasteCopies(kSecondPageCopies);
        plat::SendMessage(View()->GetSafeHwnd(), FVM_GOTOPAGE, 0, 0);
        Main()->RouteCommand(ID_ZOOM_WHOLE_PAGE);
        Settle();
        View()->SetFocus();
        Settle();
    }
    // The every-kind form's circle kinds alone, copied and pasted over one page until at
    // least count of them are there.
    void MakeCircleForm(size_t count)
    {
        MakeLargeForm();
        if (HasFatalFailure()) return;
        CSelection& selection = View()->Selection();
        selection.RemoveAll(TRUE);
        for (CVlxObjectBase* object : PageObjects())
            if (!IsCircleKind(object)) selection.Add(object, FALSE);
        Main()->RouteCommand(ID_EDIT_DELETE);
        Settle();
        ASSERT_FALSE(PageObjects().empty()) << "the every-kind form holds no circle";
        while (PageObjects().size() < count) {
            Main()->RouteCommand(ID_EDIT_SELECT_ALL);
            Main()->RouteCommand(ID_EDIT_COPY);
            PasteCopies(1);
        }
        View()->Selection().RemoveAll(TRUE);
        View()->SetFocus();
        Settle();
    }
    static bool IsCircleKind(CVlxObjectBase* object)
    {
        const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
        AddInIdentityBlock identity;
        return external && SUCCEEDED(external->GetAddInIdentity(&identity)) && identity.kind == IID_ICircleLineAddIn;
    }
    void PasteCopies(int copies)
    {
        for (int copy = 0; copy < copies; ++copy) {
            const plat::HWND view = View()->GetSafeHwnd();
            plat::SendMessage(view, copy % 2 ? plat::WM_HSCROLL : plat::WM_VSCROLL, plat::SB_PAGEDOWN, 0);
            if (copy % 7 == 6) {
                plat::SendMessage(view, plat::WM_HSCROLL, plat::SB_TOP, 0);
                plat::SendMessage(view, plat::WM_VSCROLL, plat::SB_TOP, 0);
            }
            Main()->RouteCommand(ID_EDIT_PASTE);
            Settle();
        }
    }
    static void ShowEveryBar()
    {
        for (unsigned command :
             {ID_VIEW_RULERS, ID_VIEW_OBJECT_BAR, ID_VIEW_ADDIN_BAR, ID_VIEW_STANDARD_BAR, ID_VIEW_ZOOM_BAR,
              ID_VIEW_DRAWING_BAR, ID_VIEW_FIELD_BAR, ID_VIEW_SCRAPBOOK, ID_VIEW_TEXT_BAR, ID_VIEW_STATUS_BAR}) {
            Main()->UpdateCommandUI();
            QAction* toggle = Main()->Action(command);
            if (toggle && toggle->isEnabled() && !toggle->isChecked()) Main()->RouteCommand(command);
            Settle();
        }
    }

    // ---- answers ----------------------------------------------------------------------

    // A property sheet runs as for a user and is answered by a key pressed in it: mostly
    // Escape, sometimes Return. Any other modal run is cancelled; message boxes take their
    // default answers.
    void AnswerEveryModalRun()
    {
        plat::SetModalHook([this](const plat::ModalRequest& request) -> int {
            if (request.kind == "CObjectTypeDlg") return ChooseType(static_cast<CQorDialog*>(request.dialog));
            // A drag of objects out of the form is dropped nowhere.
            if (request.kind == "object-drag") return static_cast<int>(Qt::IgnoreAction);
            auto* sheet =
                request.kind == "CPropertiesDlg" ? static_cast<plat::CPropertySheet*>(request.dialog) : nullptr;
            auto* dialog = sheet ? qobject_cast<QDialog*>(sheet->GetWidget()) : nullptr;
            if (!dialog) return plat::IDCANCEL;
            ++m_sheets;
            const Qt::Key key = Pick(4) == 0 ? Qt::Key_Return : Qt::Key_Escape;
            QTimer::singleShot(0, dialog, [dialog, sheet, key] {
                // The keys come through the sheet's window, as the window system gives them.
                QWindow* window = dialog->windowHandle();
                if (!window) return;
                QTest::keyClick(window, key);
                // Return stays in a control that takes it itself; Escape closes every sheet.
                if (dialog->isVisible()) QTest::keyClick(window, Qt::Key_Escape);
                if (!dialog->isVisible()) return;
                ADD_FAILURE() << "the property sheet took no input: " << QKeySequence(key).toString().toStdString()
                              << " and Escape left it open at " << RunPosition();
                if (!sheet->PressButton(plat::PSBTN_CANCEL)) dialog->done(plat::IDCANCEL);
            });
            return dialog->exec() == plat::IDOK ? plat::IDOK : plat::IDCANCEL;
        });
    }

    // The object type dialog of a conversion: a type it offers, or Cancel sometimes.
    int ChooseType(CQorDialog* dialog)
    {
        auto* types = static_cast<CObjectTypeDlg*>(dialog);
        const std::vector<ObjectTypeRecord> offered = types->Candidates();
        if (offered.empty() || Pick(5) == 0) return plat::IDCANCEL;
        types->m_chosen = offered[static_cast<size_t>(Pick(static_cast<int>(offered.size())))];
        return plat::IDOK;
    }

    // ---- input ------------------------------------------------------------------------

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    // The form's window the mouse works in: the view, or the fill-in control in its place.
    QWidget* FormWindow() const
    {
        QWidget* view = View()->GetWidget();
        if (view->isVisible()) return view;
        CFillerCtrlHost* filler = m_child->FillerControl();
        QWidget* control = filler && filler->GetSafeHwnd() ? plat::WidgetFromHandle(filler->GetSafeHwnd()) : nullptr;
        return control && control->isVisible() ? control : view;
    }
    QPoint AnyPointIn(const QWidget* widget)
    {
        return {Pick(std::max(widget->width(), 1)), Pick(std::max(widget->height(), 1))};
    }

    // A press at a point of window goes to the innermost widget there, which then has the
    // mouse until the release, as the window system gives it. Events that follow the press
    // wait in the queue first: a press may track the mouse in a loop of its own.
    static void Press(QWidget* window, QPoint at, const std::vector<QPoint>& movesThenRelease,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = window->childAt(at);
        if (!target) target = window;
        const auto local = [&](QPoint point) { return QPointF(target->mapFrom(window, point)); };
        for (size_t i = 0; i < movesThenRelease.size(); ++i) {
            const bool release = i + 1 == movesThenRelease.size();
            const QPointF point = local(movesThenRelease[i]);
            QCoreApplication::postEvent(
                target, new QMouseEvent(release ? QEvent::MouseButtonRelease : QEvent::MouseMove, point,
                                        target->mapToGlobal(point), release ? Qt::LeftButton : Qt::NoButton,
                                        release ? Qt::NoButton : Qt::LeftButton, modifiers));
        }
        const QPointF point = local(at);
        QMouseEvent press(QEvent::MouseButtonPress, point, target->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          modifiers);
        QApplication::sendEvent(target, &press);
        Settle();
    }
    static void Click(QWidget* window, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Press(window, at, {at}, modifiers);
    }
    static void DoubleClick(QWidget* window, QPoint at)
    {
        Click(window, at);
        QWidget* target = window->childAt(at);
        if (!target) target = window;
        const QPointF point(target->mapFrom(window, at));
        QMouseEvent second(QEvent::MouseButtonDblClick, point, target->mapToGlobal(point), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &second);
        Settle();
        QMouseEvent release(QEvent::MouseButtonRelease, point, target->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        Settle();
    }
    // A key goes where the focus is; with none, the form's window takes it.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        RunPosition() += " " + QKeySequence(QKeyCombination(modifiers, key)).toString().toStdString();
        QWidget* focus = Focus();
        if (!focus) {
            Main()->activateWindow();
            FormWindow()->setFocus();
            Settle();
            focus = Focus() ? Focus() : FormWindow();
        }
        QTest::keyClick(focus, key, modifiers);
        Settle();
    }

    // The middle of a random object of the page in view client pixels, or a random point.
    QPoint OnSomeObject()
    {
        const std::vector<CVlxObjectBase*> objects = PageObjects();
        QWidget* view = View()->GetWidget();
        if (objects.empty()) return AnyPointIn(view);
        CVlxObjectBase* object = objects[static_cast<size_t>(Pick(static_cast<int>(objects.size())))];
        LONG left = 0, top = 0, right = 0, bottom = 0;
        if (!object->Core() || FAILED(object->Core()->GetPosition(&left, &top, &right, &bottom)))
            return AnyPointIn(view);
        Doc()->DocToClient(&left, &top);
        Doc()->DocToClient(&right, &bottom);
        return {static_cast<int>((left + right) / 2), static_cast<int>((top + bottom) / 2)};
    }

    CFormObjectBar* ObjectBar() const { return dynamic_cast<CFormObjectBar*>(m_child->ObjectListBar()); }

    // Random steps, the object list checked after each (VLX_RANDOM_INPUT_TRACE names each).
    void RunSteps(uint32_t seed, int steps)
    {
        const bool trace = EnvironmentNumber("VLX_RANDOM_INPUT_TRACE", 0) != 0;
        for (int step = 1; step <= steps && !HasFailure(); ++step) {
            const Operation& operation = PickOperation();
            RunPosition() = "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " + operation.name;
            (this->*operation.run)();
            if (trace) std::fprintf(stderr, "%s\n", RunPosition().c_str());
            // What the step posted (a page switch, the bar's refresh after it) arrives first.
            Settle();
            Settle();
            ExpectListMatchesPage();
        }
    }

    // ---- the operations ---------------------------------------------------------------

    struct Operation {
        const char* name;
        int weight;
        void (EndToEndRandomInput::*run)();
    };

    void ClickOnView() { Click(FormWindow(), Pick(2) ? OnSomeObject() : AnyPointIn(FormWindow())); }
    void ShiftClickOnView() { Click(FormWindow(), OnSomeObject(), Qt::ShiftModifier); }
    void DragOnView()
    {
        QWidget* window = FormWindow();
        const QPoint from = Pick(2) ? OnSomeObject() : AnyPointIn(window);
        const QPoint to = Pick(2) ? from + QPoint(Pick(81) - 40, Pick(81) - 40) : AnyPointIn(window);
        Press(window, from, {(from + to) / 2, to, to});
    }
    // The selection's menu, which the answers close again.
    void RightClickOnView()
    {
        QWidget* window = FormWindow();
        const QPoint at = Pick(2) ? OnSomeObject() : AnyPointIn(window);
        QWidget* target = window->childAt(at) ? window->childAt(at) : window;
        const QPointF point(target->mapFrom(window, at));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, target->mapToGlobal(point), Qt::RightButton,
                              type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
            Settle();
        }
    }
    void DoubleClickOnView() { DoubleClick(FormWindow(), Pick(4) ? OnSomeObject() : AnyPointIn(FormWindow())); }
    void TypeKey()
    {
        static constexpr Qt::Key kKeys[] = {Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Delete,
                                            Qt::Key_Escape, Qt::Key_Tab,   Qt::Key_A,  Qt::Key_1,    Qt::Key_Return};
        Press(kKeys[Pick(std::size(kKeys))]);
    }
    void TypeEditKey()
    {
        static constexpr Qt::Key kKeys[] = {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y};
        Qt::Key key = kKeys[Pick(std::size(kKeys))];
        if (key == Qt::Key_V && PageObjects().size() > kMostObjects) key = Qt::Key_Z;
        Press(key, Qt::ControlModifier);
    }
    void ToggleFillInTest() { Press(Qt::Key_F5); }
    void OpenProperties() { Press(Qt::Key_Return, Qt::AltModifier); }
    // Alt+Return while the button is still down on the form (a move of the selection, a
    // rubber band), the release coming after the sheet.
    void OpenPropertiesWithTheButtonHeld()
    {
        QWidget* window = FormWindow();
        const QPoint at = Pick(4) ? OnSomeObject() : AnyPointIn(window);
        RunPosition() += " Alt+Return with the button held";
        QWidget* keys = Focus() && Focus()->window() == window->window() ? Focus() : window;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(keys, new QKeyEvent(type, Qt::Key_Return, Qt::AltModifier));
        Press(window, at, {at});
    }
    void Convert()
    {
        Main()->RouteCommand(ID_EDIT_CONVERT);
        Settle();
    }
    void TypeZoom()
    {
        static const char* const kTexts[] = {"10",  "25%", "50",   "75%", "100", "150%",
                                             "200", "400", "800%", "5",   "900", "0"};
        QComboBox* box = Main()->ZoomBox();
        if (!box || !box->isVisible() || !box->lineEdit()) return Press(Qt::Key_Escape);
        QLineEdit* edit = box->lineEdit();
        Click(edit, edit->rect().center());
        Press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Focus() ? Focus() : edit, kTexts[Pick(std::size(kTexts))]);
        Settle();
        Press(Pick(4) ? Qt::Key_Return : Qt::Key_Escape);
    }
    void SwitchPage()
    {
        CChildStatusBar* status = m_child->ChildStatusBar();
        auto* tabs = status ? static_cast<vlxdesigner::CPageStatusWnd*>(status->PageTabs()) : nullptr;
        if (!tabs || !tabs->GetWidget()->isVisible()) return Press(Qt::Key_Escape);
        const plat::Rect tab = tabs->TabRect(Pick(2));
        Click(tabs->GetWidget(), QPoint((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
    }
    // A row of the object list, by a click on its name, its lock mark, or with Ctrl held.
    void ClickListRow()
    {
        CFormObjectBar* bar = ObjectBar();
        QTreeWidget* list = bar ? bar->ObjectList().List() : nullptr;
        // The cells of the one table selected there, when it shows them.
        if (QTreeWidget* cells = bar ? bar->CellList().List() : nullptr;
            cells && cells->isVisible() && cells->topLevelItemCount() > 0 && Pick(3) == 0)
            list = cells;
        if (!list || !list->isVisible() || list->topLevelItemCount() == 0) return Press(Qt::Key_Escape);
        QTreeWidgetItem* row = list->topLevelItem(Pick(list->topLevelItemCount()));
        list->scrollToItem(row);
        Settle();
        const QRect box = list->visualItemRect(row);
        const int how = Pick(6);
        const QPoint at(box.left() + (how == 0 ? 3 : 40), box.center().y());
        Click(list->viewport(), at, how == 1 ? Qt::ControlModifier : Qt::NoModifier);
    }
    void ClickListHeader()
    {
        CFormObjectBar* bar = ObjectBar();
        QTreeWidget* list = bar ? bar->ObjectList().List() : nullptr;
        if (!list || !list->isVisible()) return Press(Qt::Key_Escape);
        QHeaderView* header = list->header();
        const int column = Pick(header->count());
        Click(header->viewport(),
              QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    }
    // Renames a row in place (F2), ending the edit with Return or Escape.
    void RenameListRow()
    {
        CFormObjectBar* bar = ObjectBar();
        QTreeWidget* list = bar ? bar->ObjectList().List() : nullptr;
        if (!list || !list->isVisible() || list->topLevelItemCount() == 0) return Press(Qt::Key_Escape);
        ClickListRow();
        if (Focus() != list) return;
        Press(Qt::Key_F2);
        QTest::keyClicks(Focus() ? Focus() : list, "renamed");
        Settle();
        Press(Pick(2) ? Qt::Key_Return : Qt::Key_Escape);
    }

    static inline const Operation kOperations[] = {
        {"click on the form", 14, &EndToEndRandomInput::ClickOnView},
        {"shift click on the form", 3, &EndToEndRandomInput::ShiftClickOnView},
        {"drag on the form", 8, &EndToEndRandomInput::DragOnView},
        {"double click on the form", 10, &EndToEndRandomInput::DoubleClickOnView},
        {"right click on the form", 3, &EndToEndRandomInput::RightClickOnView},
        {"key", 16, &EndToEndRandomInput::TypeKey},
        {"edit key", 10, &EndToEndRandomInput::TypeEditKey},
        {"F5", 2, &EndToEndRandomInput::ToggleFillInTest},
        {"Alt+Return", 5, &EndToEndRandomInput::OpenProperties},
        {"Alt+Return with the button held", 2, &EndToEndRandomInput::OpenPropertiesWithTheButtonHeld},
        {"convert", 2, &EndToEndRandomInput::Convert},
        {"zoom typed", 6, &EndToEndRandomInput::TypeZoom},
        {"page tab", 3, &EndToEndRandomInput::SwitchPage},
        {"object list row", 12, &EndToEndRandomInput::ClickListRow},
        {"object list header", 2, &EndToEndRandomInput::ClickListHeader},
        {"object list rename", 3, &EndToEndRandomInput::RenameListRow},
    };

    const Operation& PickOperation()
    {
        int total = 0;
        for (const Operation& operation : kOperations) total += operation.weight;
        int left = Pick(total);
        for (const Operation& operation : kOperations) {
            if (left < operation.weight) return operation;
            left -= operation.weight;
        }
        return kOperations[0];
    }

    // Three rectangles in a row, drawn with the tool on a grid that does not snap.
    void DrawThreeRectangles() const
    {
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
        for (int i = 0; i < 3; ++i) {
            Main()->RouteCommand(ID_INSERT_RECTANGLE);
            Settle();
            ViewDrag(QPoint(60 + 90 * i, 60), QPoint(120 + 90 * i, 120));
        }
    }

    // ---- consistency ------------------------------------------------------------------

    // While designing, the object list lists the identifiers of the page's objects that are
    // no table's cells, each once.
    void ExpectListMatchesPage() const
    {
        CFormObjectBar* bar = ObjectBar();
        if (!bar || bar->DataFieldsOnly() || View()->WorkingMode() != 0) return;
        std::vector<LONG> page;
        for (CVlxObjectBase* object : PageObjects())
            if (object->Core() && object->Core()->GetParentTableId() == 0) page.push_back(object->Core()->GetId());
        std::vector<LONG> rows = bar->RowIds(false);
        std::sort(page.begin(), page.end());
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, page) << "the object list and the page differ after " << RunPosition();
    }

    // What saving writes of each object of the page, by identifier.
    std::map<LONG, std::vector<uint8_t>> ObjectBytes() const
    {
        std::map<LONG, std::vector<uint8_t>> objects;
        for (CVlxObjectBase* object : PageObjects()) {
            plat::MemoryStream stream;
            plat::Archive archive(stream, plat::Archive::Mode::Store);
            object->Serialize(archive);
            objects[object->Core()->GetId()] = stream.TakeBytes();
        }
        return objects;
    }
    // The objects that differ between two pages, with their kinds, for a failure message.
    std::string Differences(const std::map<LONG, std::vector<uint8_t>>& before,
                            const std::map<LONG, std::vector<uint8_t>>& after) const
    {
        std::string text;
        for (const auto& [id, bytes] : before) {
            const auto found = after.find(id);
            if (found == after.end()) text += " gone " + std::to_string(id);
            else if (found->second != bytes) text += " changed " + std::to_string(id);
            else continue;
            if (CVlxObjectBase* object = found == after.end() ? nullptr : Doc()->FindObject(id, 0))
                text += " (kind " + std::to_string(object->Core()->GetKind()) + ")";
        }
        for (const auto& [id, bytes] : after)
            if (!before.count(id)) text += " new " + std::to_string(id);
        return text.empty() ? " the same objects in another order or layer" : text;
    }

    // Where the keyboard is and what is open for typing, for a failure message.
    std::string Whereabouts() const
    {
        CFormObjectBar* bar = ObjectBar();
        return std::string(" (focus in ") + (Focus() ? Focus()->metaObject()->className() : "nothing") +
               (View()->GetEditingWindow() ? ", a field open for typing" : "") +
               (bar && bar->IsEditingLabel() ? ", a name being edited in the object list" : "") + ")";
    }

    std::mt19937 m_random;
    int m_sheets = 0;
};

TEST_F(EndToEndRandomInput, RandomInputLeavesTheDesignerConsistent)
{
    const auto seed = static_cast<uint32_t>(EnvironmentNumber("VLX_RANDOM_INPUT_SEED", kDefaultSeed));
    const auto steps = static_cast<int>(EnvironmentNumber("VLX_RANDOM_INPUT_STEPS", kDefaultSteps));
    m_random.seed(seed);
    RecordProperty("seed", std::to_string(seed));
    RunPosition() = "the form's making, seed " + std::to_string(seed);
    MakeLargeForm();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(PageObjects().size(), 500u);
    ExpectListMatchesPage();
    RunSteps(seed, steps);
    ASSERT_FALSE(HasFailure());

    // Back to designing with nothing open for typing: every step undone and redone again
    // keeps the list in step and gives the page back as it was.
    RunPosition() = "seed " + std::to_string(seed) + " after the run: undo and redo";
    if (View()->WorkingMode() != 0) Main()->RouteCommand(ID_FORM_DESIGN);
    Settle();
    View()->EndEditing();
    View()->SetFocus();
    Settle();
    // Escape also leaves an embedded item a double click made active.
    Press(Qt::Key_Escape);
    LONG page = 0;
    Doc()->GetCurrentPage(&page);
    const std::vector<uint8_t> before = PageBytes();
    const std::map<LONG, std::vector<uint8_t>> objectsBefore = ObjectBytes();
    const size_t records = View()->UndoBuffer().UndoList().size();
    std::string kinds;
    for (const auto& record : View()->UndoBuffer().UndoList()) kinds += " " + std::to_string(record->Type());
    for (size_t left = records; left > 0; --left) {
        Main()->RouteCommand(ID_EDIT_UNDO);
        Settle();
        ASSERT_EQ(View()->UndoBuffer().UndoList().size(), left - 1) << "undo did nothing" << Whereabouts();
        ExpectListMatchesPage();
    }
    // Steps the run itself undid wait under these.
    const size_t waiting = View()->UndoBuffer().RedoList().size() - records;
    for (size_t left = records; left > 0; --left) {
        Main()->RouteCommand(ID_EDIT_REDO);
        Settle();
        ASSERT_EQ(View()->UndoBuffer().RedoList().size(), waiting + left - 1) << "redo did nothing" << Whereabouts();
        ExpectListMatchesPage();
    }
    plat::SendMessage(View()->GetSafeHwnd(), FVM_GOTOPAGE, static_cast<plat::WPARAM>(page), 0);
    Settle();
    EXPECT_TRUE(PageBytes() == before) << "undoing and redoing " << records << " steps changed the page (seed " << seed
                                       << "):" << Differences(objectsBefore, ObjectBytes())
                                       << "; the steps' kinds:" << kinds;
    std::printf(
        "random input: seed %u, %d steps, %d property sheets, %zu objects at the end, %zu steps undone and "
        "redone\n",
        seed, steps, m_sheets, PageObjects().size(), records);
}

// The same input over a page of thousands of circles, arcs, pies and chords, whose sheets
// open for many objects at once: every sheet takes its keys and the object list keeps up.
TEST_F(EndToEndRandomInput, RandomInputOverThousandsOfCircles)
{
    const auto seed = static_cast<uint32_t>(EnvironmentNumber("VLX_RANDOM_INPUT_SEED", kDefaultSeed));
    const auto circles = EnvironmentNumber("VLX_RANDOM_INPUT_CIRCLES", kDefaultCircles);
    const auto steps = static_cast<int>(EnvironmentNumber("VLX_RANDOM_INPUT_CIRCLE_STEPS", kDefaultCircleSteps));
    m_random.seed(seed);
    RunPosition() = "the circle form's making, seed " + std::to_string(seed);
    MakeCircleForm(circles);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(PageObjects().size(), circles);
    ExpectListMatchesPage();
    RunSteps(seed, steps);
    std::printf("random input over circles: seed %u, %d steps, %d property sheets, %zu objects at the end\n", seed,
                steps, m_sheets, PageObjects().size());
}

// A sheet opened while the button is still down on an object takes its keys, the first and
// every later one.
TEST_F(EndToEndRandomInput, SheetOpenedWithTheButtonHeldTakesItsKeys)
{
    DrawThreeRectangles();
    QWidget* view = View()->GetWidget();
    const QPoint onFirst(90, 90);
    Click(view, onFirst);
    ASSERT_EQ(View()->Selection().GetCount(), 1);
    View()->SetFocus();
    Settle();
    // The press begins a move of the selection, which holds the mouse until the release.
    const QPointF at(onFirst);
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    Press(Qt::Key_Return, Qt::AltModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    Settle();
    EXPECT_EQ(m_sheets, 1) << "Alt+Return with the button held opened no sheet";
    View()->SetFocus();
    Settle();
    Press(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(m_sheets, 2) << "Alt+Return after the release opened no sheet";
}

// Objects whose deletion is undone are listed again, each once, as soon as they are back.
TEST_F(EndToEndRandomInput, UndoneDeletionListsItsObjectsAgain)
{
    DrawThreeRectangles();
    ASSERT_EQ(PageObjects().size(), 3u);
    for (const auto& [how, select] : std::vector<std::pair<const char*, unsigned>>{
             {"the selected object", 0}, {"every object", ID_EDIT_SELECT_ALL}}) {
        SCOPED_TRACE(how);
        if (select) Main()->RouteCommand(select);
        View()->SetFocus();
        Press(Qt::Key_Delete);
        ASSERT_LT(PageObjects().size(), 3u) << "nothing was deleted";
        ExpectListMatchesPage();
        Press(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(PageObjects().size(), 3u) << "undo brought back no object";
        ExpectListMatchesPage();
    }
}

// Undoing and redoing a paste and a deletion of several objects gives the page back in its
// drawing order.
TEST_F(EndToEndRandomInput, UndoAndRedoKeepTheDrawingOrder)
{
    DrawThreeRectangles();
    const auto order = [this] {
        std::vector<LONG> ids;
        for (CVlxObjectBase* object : PageObjects()) ids.push_back(object->Core()->GetId());
        return ids;
    };
    View()->SetFocus();
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
    const std::vector<LONG> pasted = order();
    ASSERT_EQ(pasted.size(), 6u);
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(order(), pasted) << "after the paste was undone and redone";
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(order(), pasted) << "after the deletion was undone";
    Press(Qt::Key_Y, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(order(), pasted) << "after the deletion was undone, redone and undone";
}

} // namespace end_to_end_random_input
