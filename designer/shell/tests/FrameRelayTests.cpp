// The frames at work: the child frame's relays to its rulers, object list bar and page tabs
// (doubles registered as the bars' makers), the switch to fill mode and back with its menu,
// accelerators and bars, the fill-mode commands against a filler control whose answers the
// test sets, and the main frame's keyboard filter and boxes.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/shell/tests/ControlDouble.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace {

using plat::Variant;

// What a bar double was told.
struct BarLog {
    std::vector<std::pair<UINT, plat::WPARAM>> messages;
    std::vector<LONG> rulerInfo;
    VlxLayerList* layers = nullptr;
};

class RulerDouble : public ChildRulerBar {
public:
    explicit RulerDouble(BarLog& log) : m_log(log) {}
    void SetRulerInfo(const LONG info[6]) override { m_log.rulerInfo.assign(info, info + 6); }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        if (message >= plat::WM_USER) m_log.messages.emplace_back(message, wParam);
        return DefWindowProc(message, wParam, lParam);
    }

private:
    BarLog& m_log;
};

class ObjectBarDouble : public ChildObjectListBar {
public:
    explicit ObjectBarDouble(BarLog& log) : m_log(log) {}
    void SetLayers(VlxLayerList* layers, LONG*) override { m_log.layers = layers; }
    bool DataFieldsOnly() const override { return m_dataFieldsOnly; }
    void SetDataFieldsOnly(bool on) override { m_dataFieldsOnly = on; }
    bool IsListWindow(plat::HWND) const override { return false; }
    bool IsEditingLabel() const override { return false; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        if (message >= plat::WM_USER) {
            m_log.messages.emplace_back(message, wParam);
            return 7;
        }
        return DefWindowProc(message, wParam, lParam);
    }

private:
    BarLog& m_log;
    bool m_dataFieldsOnly = false;
};

// A filler control whose property and query answers the test sets; calls are recorded.
struct FillerAnswers {
    std::map<DISPID, Variant> values;
    std::vector<std::pair<DISPID, uint16_t>> calls;
};
FillerAnswers& Filler()
{
    static FillerAnswers answers;
    return answers;
}

class FillerDouble : public ControlDouble {
public:
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, Variant* result, ExcepInfo*,
                   UINT*) override
    {
        Filler().calls.emplace_back(id, flags);
        if (flags == DISPATCH_PROPERTYPUT && params && !params->args.empty()) Filler().values[id] = params->args.back();
        if (result) {
            const auto found = Filler().values.find(id);
            *result = found != Filler().values.end() ? found->second : Variant();
        }
        return S_OK;
    }
};

// The filler control's identifiers the frame asks.
enum : DISPID {
    kFillMagnification = 8,
    kFillCurrent = 5,
    kFillIsEmpty = 19,
    kFillIsPreview = 23,
    kFillCount = 36,
    kFillHasData = 37,
    kFillFillable = 45,
    kFillActivate = 42,
};

// The designer started once for the suite, its bars' makers the doubles.
class FrameFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vlxtest::IsolateUserSettings();
        plat::com::RegisterInProcessClass(CFillerCtrlHost::ClassId(), "VellumixControl.1",
                                          &plat::com::CreateObject<FillerDouble>);
        s_app = new CVellumixApp;
        ASSERT_TRUE(s_app->InitInstance());
        s_app->MainFrame()->resize(1280, 860);
    }
    static void TearDownTestSuite()
    {
        s_app->ExitInstance();
        delete s_app;
        plat::com::UnregisterInProcessClass(CFillerCtrlHost::ClassId());
        RegisteredChildFrameBars() = {};
    }
    void SetUp() override
    {
        RegisteredChildFrameBars() = {};
        Filler() = {};
        vlxtest::TakeShownMessages();
    }
    void TearDown() override
    {
        for (QMdiSubWindow* sub : Main()->MdiArea()->subWindowList()) {
            if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->Document()->SetModifiedFlag(false);
        }
        Main()->MdiArea()->closeAllSubWindows();
        Settle();
    }

    static void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    static CMainFrame* Main() { return s_app->MainFrame(); }

    // A new form in a frame with every bar made by a double.
    CChildFrame* OpenWithBars()
    {
        RegisteredChildFrameBars().ruler = [this](bool horizontal) {
            return std::make_unique<RulerDouble>(horizontal ? m_horz : m_vert);
        };
        RegisteredChildFrameBars().objectList = [this] { return std::make_unique<ObjectBarDouble>(m_objects); };
        RegisteredChildFrameBars().pageTabs = [this] { return std::make_unique<RulerDouble>(m_tabs); };
        s_app->OnFileNew();
        Settle();
        return Main()->ActiveChildFrame();
    }

    static plat::LRESULT Send(CChildFrame* frame, UINT message, plat::WPARAM wParam = 0, plat::LPARAM lParam = 0)
    {
        return plat::SendMessage(frame->Handle(), message, wParam, lParam);
    }

    static inline CVellumixApp* s_app = nullptr;
    BarLog m_horz, m_vert, m_objects, m_tabs;
};

// The titles of the menu bar's menus.
QStringList MenuTitles(CMainFrame* main)
{
    QStringList titles;
    for (const QAction* action : main->menuBar()->actions()) titles << action->text();
    return titles;
}

bool Received(const BarLog& log, UINT message)
{
    for (const auto& [got, wParam] : log.messages)
        if (got == message) return true;
    return false;
}

TEST_F(FrameFixture, ChildFrameRelaysBetweenTheViewAndItsBars)
{
    CChildFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->HorzRuler() && frame->VertRuler() && frame->ObjectListBar());
    // The view's first update reached the page tabs, the rulers and the object list bar.
    ASSERT_FALSE(m_tabs.messages.empty());
    EXPECT_EQ(m_tabs.messages.back(), std::make_pair(PTM_SETPAGE, plat::WPARAM(0)));
    EXPECT_EQ(m_horz.rulerInfo.size(), 6u);
    EXPECT_NE(m_objects.layers, nullptr);

    // Ruler values go only to the ruler named.
    m_horz.rulerInfo.clear();
    m_vert.rulerInfo.clear();
    const LONG info[6] = {1, 2, 3, 4, 5, 6};
    Send(frame, FFM_SETRULERINFO, reinterpret_cast<plat::WPARAM>(info), 2);
    EXPECT_TRUE(m_horz.rulerInfo.empty());
    EXPECT_EQ(m_vert.rulerInfo, std::vector<LONG>(info, info + 6));

    // Extent marks by the flags in the high word; low word 0 clears both.
    struct ExtentCase {
        plat::WPARAM wParam;
        bool horizontal, vertical;
    };
    for (const ExtentCase& c :
         {ExtentCase{plat::MAKELPARAM(1, 1), true, false}, ExtentCase{plat::MAKELPARAM(1, 8), false, true},
          ExtentCase{plat::MAKELPARAM(1, 6), true, true}, ExtentCase{0, true, true}}) {
        m_horz.messages.clear();
        m_vert.messages.clear();
        Send(frame, RBM_SHOWEXTENT, c.wParam, 0);
        EXPECT_EQ(Received(m_horz, RBM_SHOWEXTENT), c.horizontal) << c.wParam;
        EXPECT_EQ(Received(m_vert, RBM_SHOWEXTENT), c.vertical) << c.wParam;
    }

    // The mouse point reaches both rulers in screen pixels.
    plat::Point point(5, 6);
    Send(frame, FFM_MOUSEPOS, reinterpret_cast<plat::WPARAM>(&point));
    EXPECT_TRUE(Received(m_horz, RBM_SETMOUSEPOS) && Received(m_vert, RBM_SETMOUSEPOS));

    // Object list messages get the bar's answer.
    EXPECT_EQ(Send(frame, OBM_ADDITEM, 3, 0), 7);
    EXPECT_EQ(m_objects.messages.back(), std::make_pair(OBM_ADDITEM, plat::WPARAM(3)));
}

TEST_F(FrameFixture, AFrameWithoutBarsAnswersForThem)
{
    s_app->OnFileNew();
    Settle();
    CChildFrame* frame = Main()->ActiveChildFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->HorzRuler(), nullptr);
    EXPECT_EQ(Send(frame, OBM_ADDITEM, 3, 0), 1);
    EXPECT_EQ(Send(frame, OBM_SELECTITEM, 3, 0), 0);
    const LONG info[6] = {};
    EXPECT_EQ(Send(frame, FFM_SETRULERINFO, reinterpret_cast<plat::WPARAM>(info), 0), 0);
}

TEST_F(FrameFixture, PageNamesAreCutOnACharacterBoundary)
{
    CChildFrame* frame = OpenWithBars();
    VlxPageList* pages = nullptr;
    frame->Document()->Component()->GetPageList(&pages);
    ASSERT_TRUE(pages && !pages->empty());
    // A damaged record fills all 68 bytes: 66 ASCII bytes and a two-byte character that
    // does not fit in the 67 bytes a name may have.
    std::string name(66, 'a');
    name += "\xC3\xA9";
    PageRecord* record = pages->front()->GetRecord();
    ASSERT_EQ(name.size(), sizeof record->name);
    std::memcpy(record->name, name.data(), name.size());
    char buffer[68];
    std::memset(buffer, 'x', sizeof buffer);
    Send(frame, FFM_GETPAGENAME, 0, reinterpret_cast<plat::LPARAM>(buffer));
    EXPECT_EQ(std::string(buffer), std::string(66, 'a'));
    // An index that names no page leaves the buffer alone.
    std::memset(buffer, 'x', sizeof buffer);
    Send(frame, FFM_GETPAGENAME, 5, reinterpret_cast<plat::LPARAM>(buffer));
    EXPECT_EQ(buffer[0], 'x');
}

TEST_F(FrameFixture, FillModeSwapsTheViewMenuAcceleratorsAndBars)
{
    CChildFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr);
    CMainFrame* main = Main();
    EXPECT_EQ(main->WorkMode(), kModeDesign);
    QWidget* view = frame->View()->GetWidget();
    QWidget* control = plat::WidgetFromHandle(frame->FillerControl()->GetSafeHwnd());
    ASSERT_TRUE(view && control);
    QWidget* ruler = frame->HorzRuler()->GetWidget();
    EXPECT_TRUE(ruler->isVisibleTo(frame));
    const QStringList designMenu = MenuTitles(main);

    // The view starts a fill-in test: fill accelerators, then fill mode.
    Send(frame, FFM_SELECTMENU, 1);
    Send(frame, FFM_SETMODE, kModeFill);
    EXPECT_EQ(main->WorkMode(), kModeFill);
    EXPECT_FALSE(view->isVisibleTo(frame));
    EXPECT_TRUE(control->isVisibleTo(frame));
    EXPECT_FALSE(ruler->isVisibleTo(frame));
    EXPECT_FALSE(frame->StatusBar()->isVisibleTo(frame));
    EXPECT_EQ(main->Action(32893)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_TRUE(main->ToolBar(30005)->isVisibleTo(main));
    EXPECT_FALSE(main->ToolBar(30001)->isVisibleTo(main));
    EXPECT_NE(MenuTitles(main), designMenu);
    main->UpdateCommandUI();
    EXPECT_FALSE(main->Action(ID_VIEW_RULERS)->isEnabled());

    // Back to design: the control closes its file and the view returns.
    Filler().calls.clear();
    Send(frame, FFM_SELECTMENU, 0);
    Send(frame, FFM_SETMODE, kModeDesign);
    EXPECT_EQ(main->WorkMode(), kModeDesign);
    EXPECT_TRUE(view->isVisibleTo(frame));
    EXPECT_FALSE(control->isVisibleTo(frame));
    EXPECT_TRUE(ruler->isVisibleTo(frame));
    EXPECT_EQ(Filler().calls.size(), 2u); // StopEdit, CloseFile
    EXPECT_TRUE(main->Action(32893)->shortcut().isEmpty());
    EXPECT_EQ(MenuTitles(main), designMenu);

    // The rulers' switch hides both at once; the preview hides every bar.
    main->UpdateCommandUI();
    ASSERT_TRUE(main->Action(ID_VIEW_RULERS)->isEnabled());
    EXPECT_TRUE(main->Action(ID_VIEW_RULERS)->isChecked());
    main->RouteCommand(ID_VIEW_RULERS);
    EXPECT_FALSE(ruler->isVisibleTo(frame));
    EXPECT_FALSE(frame->VertRuler()->GetWidget()->isVisibleTo(frame));
    main->RouteCommand(ID_VIEW_RULERS);
    main->SetPreviewMode(true);
    EXPECT_EQ(main->WorkMode(), kModePreview);
    EXPECT_FALSE(ruler->isVisibleTo(frame));
    EXPECT_FALSE(frame->StatusBar()->isVisibleTo(frame));
    main->SetPreviewMode(false);
    EXPECT_EQ(main->WorkMode(), kModeDesign);
    EXPECT_TRUE(ruler->isVisibleTo(frame));
    EXPECT_TRUE(main->ToolBar(30001)->isVisibleTo(main));
}

TEST_F(FrameFixture, FillModeCommandsFollowTheControl)
{
    CChildFrame* frame = OpenWithBars();
    Send(frame, FFM_SETMODE, kModeFill);
    CMainFrame* main = Main();
    Filler().values = {{kFillCount, Variant::I4(3)},          {kFillCurrent, Variant::I4(0)},
                       {kFillIsEmpty, Variant::Bool(false)},  {kFillIsPreview, Variant::Bool(false)},
                       {kFillHasData, Variant::Bool(true)},   {kFillFillable, Variant::Bool(true)},
                       {kFillMagnification, Variant::R8(1.0)}};
    struct Case {
        unsigned command;
        bool atFirst, atLast;
    };
    // First, previous, next, last and duplicate against the current record set.
    const Case cases[] = {{32896, false, true}, {32898, false, true}, {32900, true, false},
                          {32897, true, false}, {32890, true, true},  {32865, true, true}};
    for (int current : {0, 2}) {
        Filler().values[kFillCurrent] = Variant::I4(current);
        for (const Case& c : cases)
            EXPECT_EQ(main->IsCommandHandled(c.command), current == 0 ? c.atFirst : c.atLast)
                << c.command << " at " << current;
    }
    // Without data fields nothing about record sets is offered; zoom in stops at 8.0.
    Filler().values[kFillHasData] = Variant::Bool(false);
    EXPECT_FALSE(main->IsCommandHandled(32900));
    Filler().values[kFillMagnification] = Variant::R8(8.0);
    EXPECT_FALSE(main->IsCommandHandled(32865));
    EXPECT_TRUE(main->IsCommandHandled(32866));
    main->RouteCommand(32866);
    EXPECT_NEAR(Filler().values[kFillMagnification].AsR8(), 8.0 * 2 / 3, 1e-9);

    // The control's events: a new record set reaches the main frame's box; a zoom change
    // its fill-zoom box; a preview shortens the zoom list; entered data marks the form.
    Filler().values[kFillCurrent] = Variant::I4(1);
    frame->OnFillerEvent(1, {});
    Settle();
    EXPECT_EQ(main->RecordSetBox()->text(), "2");
    EXPECT_EQ(main->RecordSetCount(), 3);
    Filler().values[kFillMagnification] = Variant::R8(1.5);
    frame->OnFillerEvent(4, {});
    EXPECT_EQ(main->FillZoomBox()->currentText(), "150%");
    Filler().values[kFillIsPreview] = Variant::Bool(true);
    frame->OnFillerEvent(3, {});
    ASSERT_EQ(main->FillZoomBox()->count(), 10);
    EXPECT_EQ(main->FillZoomBox()->itemText(9), "500%");
    frame->Document()->SetModifiedFlag(false);
    frame->OnFillerEvent(5, {});
    EXPECT_TRUE(frame->Document()->IsModified());
}

TEST_F(FrameFixture, ReturnInTheBoxesAppliesOrRefusesTheirValue)
{
    CChildFrame* frame = OpenWithBars();
    CMainFrame* main = Main();
    // The zoom box follows the view.
    frame->SetZoom(0.75);
    Settle();
    EXPECT_EQ(main->ZoomBox()->currentText(), "75%");

    QWidget* zoomEdit = main->ZoomBox()->lineEdit();
    main->ZoomBox()->setEditText("850%");
    EXPECT_TRUE(main->FilterKeyDown(zoomEdit, plat::VK_RETURN));
    Settle();
    EXPECT_EQ(main->ZoomBox()->currentText(), "75%");
    EXPECT_DOUBLE_EQ(frame->View()->Zoom(), 0.75);
    main->ZoomBox()->setEditText("150");
    EXPECT_TRUE(main->FilterKeyDown(zoomEdit, plat::VK_RETURN));
    Settle();
    EXPECT_DOUBLE_EQ(frame->View()->Zoom(), 1.5);
    EXPECT_EQ(main->ZoomBox()->currentText(), "150%");

    main->FontSizeBox()->setEditText("200");
    EXPECT_TRUE(main->FilterKeyDown(main->FontSizeBox()->lineEdit(), plat::VK_RETURN));
    main->FontSizeBox()->setEditText("12");
    EXPECT_TRUE(main->FilterKeyDown(main->FontSizeBox()->lineEdit(), plat::VK_RETURN));
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Please enter a number from 10% to 800%.");
    EXPECT_EQ(shown[1].text, "Please enter a number from 1 to 128.");

    // Delete edits a box's text; elsewhere the delete command's own key deletes the selection.
    EXPECT_FALSE(main->FilterKeyDown(zoomEdit, plat::VK_DELETE));
    EXPECT_FALSE(main->FilterKeyDown(frame->View()->GetWidget(), plat::VK_DELETE));
    EXPECT_EQ(main->Action(ID_EDIT_DELETE)->shortcut(), QKeySequence(Qt::Key_Delete));

    // In fill mode Return in the record-set box checks the number against the count.
    Send(frame, FFM_SETMODE, kModeFill);
    plat::SendMessage(main->Handle(), FFM_RECORDSETCHANGED, 0, 5);
    EXPECT_EQ(main->RecordSetBox()->text(), "1");
    for (const char* text : {"0", "6", "3"}) {
        main->RecordSetBox()->setText(text);
        EXPECT_TRUE(main->FilterKeyDown(main->RecordSetBox(), plat::VK_RETURN));
    }
    Settle();
    const auto refused = vlxtest::TakeShownMessages();
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[1].text, "Please enter a number from 1 to 5.");
    EXPECT_EQ(Filler().values[kFillCurrent].AsI4(), 2);
}

TEST_F(FrameFixture, DigitsTypedIntoTheFocusedBoxesReachTheViewAndTheControl)
{
    CChildFrame* frame = OpenWithBars();
    CMainFrame* main = Main();
    // The splash of the start takes the first key or click while it is up.
    CSplashWnd::HideSplashScreen();
    main->activateWindow();
    frame->SetZoom(0.75);
    Settle();
    // Each key goes where the running frame sends it: to the focus window.
    const auto typeInto = [](QWidget* box, const char* keys) {
        box->setFocus();
        Settle();
        QWidget* focus = QApplication::focusWidget();
        if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->selectAll();
        QTest::keyClicks(focus, keys);
        return focus;
    };

    // The zoom box takes digits and "%"; Return zooms the view.
    QComboBox* zoom = main->ZoomBox();
    QWidget* focus = typeInto(zoom, "2x0a0");
    ASSERT_EQ(focus, zoom->lineEdit());
    EXPECT_EQ(zoom->currentText(), "200");
    QTest::keyClick(focus, Qt::Key_Return);
    Settle();
    EXPECT_DOUBLE_EQ(frame->View()->Zoom(), 2.0);
    // Delete edits the box (the frame's Delete is for the selection elsewhere); leaving
    // the box shows the view's zoom again.
    QTest::keyClick(focus, Qt::Key_Home);
    QTest::keyClick(focus, Qt::Key_Delete);
    EXPECT_EQ(zoom->currentText(), "00%");
    frame->View()->SetFocus();
    Settle();
    EXPECT_EQ(zoom->currentText(), "200%");

    // Fill mode: the record-set box takes digits only; Return makes the set current.
    Filler().values = {{kFillCount, Variant::I4(5)},          {kFillCurrent, Variant::I4(0)},
                       {kFillIsEmpty, Variant::Bool(false)},  {kFillIsPreview, Variant::Bool(false)},
                       {kFillHasData, Variant::Bool(true)},   {kFillFillable, Variant::Bool(true)},
                       {kFillMagnification, Variant::R8(1.0)}};
    // As the view's fill-in test command does.
    frame->View()->SetWorkingMode(1);
    Send(frame, FFM_SETMODE, kModeFill);
    frame->OnFillerEvent(1, {});
    main->UpdateCommandUI();
    Settle();
    QLineEdit* records = main->RecordSetBox();
    ASSERT_TRUE(records->isEnabled());
    EXPECT_EQ(records->text(), "1");
    focus = typeInto(records, "4b%");
    ASSERT_EQ(focus, records);
    EXPECT_EQ(records->text(), "4");
    QTest::keyClick(focus, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Filler().values[kFillCurrent].AsI4(), 3);
    frame->OnFillerEvent(1, {});
    Settle();
    EXPECT_EQ(records->text(), "4");
    // Typed but not entered: leaving shows the current set again.
    typeInto(records, "2");
    // The fill-zoom box sets the control's magnification and shows it again when left.
    QComboBox* fillZoom = main->FillZoomBox();
    focus = typeInto(fillZoom, "150");
    EXPECT_EQ(records->text(), "4");
    QTest::keyClick(focus, Qt::Key_Return);
    Settle();
    EXPECT_DOUBLE_EQ(Filler().values[kFillMagnification].AsR8(), 1.5);
    QTest::keyClicks(focus, "9");
    records->setFocus();
    Settle();
    EXPECT_EQ(fillZoom->currentText(), "150%");
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

// Saves a picture of widget as name in the folder VLX_GRAB_DIR names, for a look.
void GrabFor(QWidget* widget, const char* name)
{
    if (const char* folder = std::getenv("VLX_GRAB_DIR"))
        widget->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name));
}

TEST_F(FrameFixture, MainFrameShowsItsBoxesAndIndicators)
{
    CMainFrame* main = Main();
    CChildFrame* frame = OpenWithBars();
    frame->SetZoom(0.5);
    Settle();
    GrabFor(main, "main-design.png");
    GrabFor(frame, "form-design.png");
    Send(frame, FFM_SETMODE, kModeFill);
    Settle();
    GrabFor(main, "main-fill.png");
    Send(frame, FFM_SETMODE, kModeDesign);
    EXPECT_EQ(main->Indicator(0)->text(), "CAP");
    EXPECT_EQ(main->Indicator(2)->text(), "SCRL");
    EXPECT_GT(main->FontNameBox()->count(), 0);
    EXPECT_EQ(main->LineSpacingBox()->count(), 3);
    EXPECT_EQ(main->LineSpacingBox()->itemText(2), "Double");
    plat::SendMessage(main->Handle(), MFM_SHOWTEXTBAR, 1, 0);
    EXPECT_TRUE(main->ToolBar(30007)->isVisibleTo(main));
    plat::SendMessage(main->Handle(), MFM_SHOWTEXTBAR, 0, 0);
    EXPECT_FALSE(main->ToolBar(30007)->isVisibleTo(main));
}

TEST_F(FrameFixture, TheControlsFileCloseHandsItsDataBackToTheDocument)
{
    CChildFrame* frame = OpenWithBars();
    // The form the control filled in: one column, one record set holding "Filled".
    CVellumixDoc filled;
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    filled.Component()->GetDBComponent(&structure);
    filled.Component()->GetDBRecordSet(&records);
    ASSERT_TRUE(structure && records);
    ASSERT_EQ(structure->Open(0), S_OK);
    ASSERT_EQ(structure->AddColumn(0, 1, 0, "Name"), S_OK);
    ASSERT_EQ(structure->Open(1), S_OK);
    ASSERT_EQ(records->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(records->SetCurrentRecordSet(0), S_OK);
    ASSERT_EQ(records->InsertRows(-1, 1), S_OK);
    ASSERT_EQ(records->SetValueText(0, 0, "Filled"), S_OK);

    // An event without the control's form hands nothing over.
    frame->OnFillerEvent(2, {});
    EXPECT_EQ(frame->Document()->WorkingDatabase(), nullptr);
    frame->OnFillerEvent(2, {Variant::Unknown(filled.Component())});
    IDBRecordSet* working = frame->Document()->WorkingDatabase();
    ASSERT_NE(working, nullptr);
    std::string text;
    ASSERT_EQ(working->GetRecordSetCount(), 1);
    ASSERT_EQ(working->SetCurrentRecordSet(0), S_OK);
    ASSERT_EQ(working->GetValueText(0, 0, &text), S_OK);
    EXPECT_EQ(text, "Filled");
}

// A style whose scroll bars are 29 pixels thick.
class ThickScrollBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_ScrollBarExtent ? 29 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

TEST_F(FrameFixture, ANewStyleLaysTheViewsScrollBarsOutAtItsSize)
{
    CChildFrame* frame = OpenWithBars();
    CVellumixView* view = frame->View();
    ASSERT_NE(view, nullptr);
    const plat::Window& window = *view;
    QWidget* bar = plat::WidgetFromHandle(window.GetScrollBarCtrl(plat::SB_VERT));
    ASSERT_NE(bar, nullptr);
    const QString styleName = QApplication::style()->name();
    QApplication::setStyle(new ThickScrollBarStyle(QStyleFactory::create(styleName)));
    Settle();
    const plat::Rect client = view->GetClientRect();
    EXPECT_EQ(bar->width(), 29);
    EXPECT_EQ(bar->x() + bar->width(), client.right);
    QApplication::setStyle(QStyleFactory::create(styleName));
    Settle();
    EXPECT_NE(bar->width(), 29);
}

TEST_F(FrameFixture, ActivatingTheMainFrameInFillModeActivatesTheFillerControl)
{
    CChildFrame* frame = OpenWithBars();
    ASSERT_NE(frame, nullptr);
    const auto activations = [] {
        return std::count_if(Filler().calls.begin(), Filler().calls.end(),
                             [](const auto& call) { return call.first == kFillActivate; });
    };
    const auto activate = [](plat::WPARAM state) { plat::SendMessage(Main()->Handle(), plat::WM_ACTIVATE, state, 0); };

    // In design mode the keyboard goes back to the view's editor, never to the control.
    activate(plat::WA_ACTIVE);
    EXPECT_EQ(activations(), 0);

    Send(frame, FFM_SETMODE, kModeFill);
    ASSERT_EQ(frame->WorkMode(), kModeFill);
    activate(plat::WA_INACTIVE);
    EXPECT_EQ(activations(), 0);
    activate(plat::WA_ACTIVE);
    activate(plat::WA_CLICKACTIVE);
    EXPECT_EQ(activations(), 2);
    Send(frame, FFM_SETMODE, kModeDesign);
}

} // namespace

TEST_F(FrameFixture, DesignModeEditCommandsRunTheViewsOwnOperations)
{
    s_app->OnFileNew();
    Settle();
    CChildFrame* frame = Main()->ActiveChildFrame();
    ASSERT_TRUE(frame && frame->View());
    CVellumixView* view = frame->View();
    CVlxLayerBase* layer = nullptr;
    view->Component()->GetCurrentLayer(&layer, -1);
    CVlxObjectBase* object = nullptr;
    ASSERT_TRUE(SUCCEEDED(view->Component()->CreateObjectWithId(&object, kKindRect)) && object);
    object->Core()->SetPosition(1000, 1000, 2000, 2000);
    object->Core()->SetLayer(layer);
    layer->GetObjectList()->push_back(object);

    EXPECT_FALSE(frame->RouteHandles(ID_EDIT_COPY)) << "nothing selected";
    view->Selection().Add(object, FALSE);
    EXPECT_TRUE(frame->RouteHandles(ID_EDIT_COPY));
    EXPECT_FALSE(frame->RouteHandles(ID_EDIT_UNDO)) << "nothing to undo";
    Main()->RouteCommand(ID_EDIT_COPY);
    Main()->RouteCommand(ID_EDIT_PASTE);
    EXPECT_EQ(layer->GetObjectList()->size(), 2u);
    EXPECT_TRUE(frame->RouteHandles(ID_EDIT_UNDO));

    // A context menu's choice reaches the view through the frame.
    Send(frame, plat::WM_COMMAND, ID_EDIT_DELETE, 0);
    EXPECT_EQ(layer->GetObjectList()->size(), 1u);
    Main()->RouteCommand(ID_EDIT_UNDO);
    EXPECT_EQ(layer->GetObjectList()->size(), 2u);
    view->Selection().RemoveAll(FALSE);
}
