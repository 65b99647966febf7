/*
 * Drives the control in two ways: by dispatch identifier through the site, as a host would, and
 * directly through the C++ object, its document and its Qt widgets to check the outcome. Event
 * handlers and the dialog hook append to one shared list, m_events, so tests can compare the order
 * of events and dialogs; message box texts go to a list of their own. Open writes a form into the
 * temporary folder and hands its path to the control, so SetUp has to run first.
 */
#include "controls/filler/tests/FillerHost.h"

#include "controls/filler/CFillerZoomCombo.h"
#include "controls/filler/CRecordSetNumberEdit.h"
#include "controls/filler/CSortRecordSetsDlg.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerToolBar.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

using namespace plat;

namespace fillertest {

// Order matters: the class is registered before it is created by ProgID, and the hooks and event
// handlers are in place before the control exists, so nothing raised during creation is missed.
void FillerHostTest::SetUp()
{
    com::RegisterInProcessClass(CLSID_VlxFillerCtrl, ProgId_VellumixControl, &com::CreateObject<CVlxFillerCtrl>);
    m_folder = vlxtest::MakeTempDir();
    // A dialog kind with no entry in m_answers is recorded and then cancelled. Answers are looked
    // up when the dialog runs, so a test may set them after SetUp.
    SetModalHook([this](const ModalRequest& request) -> int {
        m_events.push_back("dialog:" + request.kind);
        const auto answer = m_answers.find(request.kind);
        return answer == m_answers.end() ? IDCANCEL : answer->second(request.dialog);
    });
    SetMessageBoxHook([this](const MessageBoxRequest& request) {
        m_messages.push_back(request.text);
        return m_messageAnswer;
    });

    ASSERT_TRUE(m_parent.Create("host", WS_OVERLAPPED, Rect{0, 0, 640, 480}, nullptr));
    m_site = std::make_unique<ControlSite>();
    const std::pair<DISPID, const char*> events[] = {
        {DISPID_FILLEREVENT_CURRENTRECORDSETCHANGED, "CurrentRecordSetChanged"},
        {DISPID_FILLEREVENT_FILECLOSE, "FileClose"},
        {DISPID_FILLEREVENT_VIEWSTATECHANGED, "ViewStateChanged"},
        {DISPID_FILLEREVENT_ZOOMCHANGED, "ZoomChanged"},
        {DISPID_FILLEREVENT_DATACHANGED, "DataChanged"},
    };
    for (const auto& [id, name] : events) {
        // The handlers outlive this loop, so they capture copies; before C++20 a lambda cannot
        // capture structured bindings at all.
        const std::string text = name;
        const bool dataChanged = id == DISPID_FILLEREVENT_DATACHANGED;
        m_site->OnEvent(DIID__DVlxFillerCtrlEvents, id, [this, text, dataChanged](const std::vector<Variant>&) {
            m_events.push_back(text);
            // Tested at the time of the event, so a test can install or replace the callback once
            // the control is running.
            if (dataChanged && m_onDataChanged) m_onDataChanged();
        });
    }
    ASSERT_TRUE(m_site->CreateControl(ProgId_VellumixControl, "Filler", WS_CHILD | WS_VISIBLE, Rect{0, 0, 640, 480},
                                      m_parent.GetSafeHwnd(), 100));
    ShowWindow(m_parent.GetSafeHwnd(), SW_SHOW);
}

// The site goes before the parent window that hosts its control. The hooks and event handlers hold
// this fixture's address and must not run after it is gone.
void FillerHostTest::TearDown()
{
    m_site.reset();
    m_parent.DestroyWindow();
    vlxtest::InstallDefaultAnswers();
    com::UnregisterInProcessClass(CLSID_VlxFillerCtrl);
}

// The HRESULT is dropped here and in Call; Put is the one that returns it.
Variant FillerHostTest::Get(DISPID id)
{
    Variant result;
    m_site->InvokeHelper(id, DISPATCH_PROPERTYGET, &result);
    return result;
}

HRESULT FillerHostTest::Put(DISPID id, const Variant& value)
{
    return m_site->InvokeHelper(id, DISPATCH_PROPERTYPUT, nullptr, {value});
}

Variant FillerHostTest::Call(DISPID id, std::initializer_list<Variant> args)
{
    Variant result;
    m_site->InvokeHelper(id, DISPATCH_METHOD, &result, args);
    return result;
}

bool FillerHostTest::Open(const FormSpec& spec)
{
    // The name depends on how many events are waiting, so it can repeat: after TakeEvents the next
    // form is form0.vlx again and replaces the earlier file.
    const std::string path = TempPath("form" + std::to_string(m_events.size()) + ".vlx");
    WriteForm(spec, path);
    return CallBool(DISPID_FILLER_OPENFILE, {Variant::Str(path)});
}

std::vector<std::string> FillerHostTest::TakeEvents()
{
    std::vector<std::string> events;
    events.swap(m_events);
    return events;
}

CVlxFillerCtrl& FillerHostTest::Control() const
{
    // The control registered in-process is this program's own class.
    return *static_cast<CVlxFillerCtrl*>(static_cast<IDispatch*>(m_site->GetDispatch()));
}

HWND FillerHostTest::Child(int id) const { return GetDlgItem(ControlWindow(), id); }

// The two bars are told apart by content, not by id: the main one is the bar that has a combo box
// among its widgets. Finding no match throws, which fails the test.
filler::FillerToolBar& FillerHostTest::Bar(bool main) const
{
    for (QObject* child : WidgetFromHandle(ControlWindow())->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        auto* bar =
            widget ? dynamic_cast<filler::FillerToolBar*>(Window::FromHandle(HandleFromWidget(widget))) : nullptr;
        if (bar && (bar->PlaceWidget()->findChild<QComboBox*>() != nullptr) == main) return *bar;
    }
    throw std::runtime_error("no tool bar");
}

// SendMessage returns only after the command has been handled, so results can be checked on the
// next line.
void FillerHostTest::Command(UINT id) { SendMessage(ControlWindow(), WM_COMMAND, id, 0); }

QImage FillerHostTest::Grab() const { return WidgetFromHandle(ControlWindow())->grab().toImage(); }

std::string FillerHostTest::ZoomText() const
{
    const auto* combo = WidgetFromHandle(ControlWindow())->findChild<QComboBox*>();
    // "(none)" means there is no combo at all, as opposed to a combo with empty text.
    return combo ? combo->currentText().toStdString() : std::string("(none)");
}

std::string FillerHostTest::NumberText() const
{
    for (QLineEdit* edit : WidgetFromHandle(ControlWindow())->findChildren<QLineEdit*>()) {
        // A combo box may have a line edit of its own, so the edit is picked by its window class
        // and not by position.
        if (dynamic_cast<CRecordSetNumberEdit*>(Window::FromHandle(HandleFromWidget(edit))))
            return edit->text().toStdString();
    }
    return "(none)";
}

// Asks the database itself, so a test can compare it with the index the control reports.
long FillerHostTest::DatabaseIndex() const
{
    IDBRecordSet* rs = nullptr;
    Control().Document()->GetDBRecordSet(&rs);
    return rs->GetCurrentRecordSet();
}

std::string FillerHostTest::CurrentText() const
{
    IDBRecordSet* rs = nullptr;
    Control().Document()->GetDBRecordSet(&rs);
    std::string text;
    rs->GetValueText(0, 0, &text);
    return text;
}

// Moves with property puts, which can fire events. TakeEvents at the end discards those, along
// with any recorded before the call, so take the events you need first.
std::vector<std::string> FillerHostTest::DisplayedTexts()
{
    std::vector<std::string> texts;
    const long count = CallLong(DISPID_FILLER_GETRECORDSETCOUNT);
    for (long i = 0; i < count; ++i) {
        Put(DISPID_FILLER_CURRENTRECORDSET, Variant::I4(i));
        texts.push_back(CurrentText());
    }
    Put(DISPID_FILLER_CURRENTRECORDSET, Variant::I4(0));
    TakeEvents();
    return texts;
}

void FillerHostTest::AnswerSort(int column, int order)
{
    // The answer stays in m_answers and serves later sort dialogs too, until it is replaced.
    m_answers["CSortRecordSetsDlg"] = [column, order](void* dialog) {
        auto* sort = static_cast<CSortRecordSetsDlg*>(dialog);
        sort->m_field = column;
        sort->m_order = order;
        return static_cast<int>(IDOK);
    };
}

} // namespace fillertest
