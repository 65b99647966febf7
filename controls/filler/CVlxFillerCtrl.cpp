/*
 * Gives the filler control its COM face: interface lookup, class information, the life of its
 * window and the firing of events. The window object is made on request and can be destroyed and
 * made again while the control lives on. Data-change events rest on a snapshot of the current
 * record set's values, renewed each time one is reported, so that a field move can tell whether
 * anything really changed.
 */
#include "controls/filler/CVlxFillerCtrl.h"

#include "controls/filler/CFillView.h"
#include "controls/filler/FillerWindow.h"
#include "controls/filler/RecordSetValues.h"
#include "controls/filler/api/Fillpane.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "platform/com/DispatchTypeInfo.h"
#include "platform/print/PrinterSettings.h"
#include "platform/ui/ControlSite.h"

#include <QFont>

using namespace plat;

CVlxFillerCtrl::CVlxFillerCtrl() : m_events(this) { m_events.Add(DIID__DVlxFillerCtrlEvents); }

CVlxFillerCtrl::~CVlxFillerCtrl()
{
    // The window goes first, while the document its views work with is still open.
    DestroyControlWindow();
    CloseFile();
}

void* CVlxFillerCtrl::FindInterface(REFIID iid)
{
    // The cast picks one base, so a request for IUnknown yields the same pointer every time, as
    // COM identity demands.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID__DVlxFillerCtrl)
        return static_cast<IDispatch*>(this);
    if (iid == IID_IConnectionPointContainer) return static_cast<IConnectionPointContainer*>(this);
    if (iid == IID_IProvideClassInfo) return static_cast<IProvideClassInfo*>(this);
    if (iid == IID_IControlWindow) return static_cast<IControlWindow*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

HRESULT CVlxFillerCtrl::GetClassInfo(ITypeInfo** out)
{
    if (!out) return E_POINTER;
    *out = com::DispatchTypeInfo::New(CLSID_VlxFillerCtrl, "VlxFillerCtrl", Map().MemberInfos());
    return S_OK;
}

HRESULT CVlxFillerCtrl::CreateControlWindow(HWND parent, const Rect* rect, LONG childId, HWND* window)
{
    if (!window) return E_POINTER;
    *window = nullptr;
    // One window at a time; a window object whose handle is gone may be replaced.
    if (!rect || (m_window && m_window->GetSafeHwnd())) return E_FAIL;
    auto created = std::make_unique<FillerWindow>(*this);
    // Stored before Create, so code that runs during WM_CREATE already finds the window through
    // the control.
    m_window = std::move(created);
    // The children are made in WM_CREATE, which refuses the window when one cannot be.
    if (!m_window->Create("", WS_CHILD | WS_CLIPCHILDREN, *rect, parent, childId)) {
        m_window.reset();
        return E_FAIL;
    }
    *window = m_window->GetSafeHwnd();
    return S_OK;
}

HRESULT CVlxFillerCtrl::DestroyControlWindow()
{
    // S_FALSE says there was nothing to destroy, so a second call does no harm. The window object
    // itself is kept, and Hwnd then depends on its handle.
    if (!m_window || !m_window->GetSafeHwnd()) return S_FALSE;
    m_window->DestroyWindow();
    m_pressbox.reset();
    return S_OK;
}

HRESULT CVlxFillerCtrl::GetControlWindow(HWND* window)
{
    if (!window) return E_POINTER;
    *window = Hwnd();
    return S_OK;
}

HWND CVlxFillerCtrl::Hwnd() const { return m_window ? m_window->GetSafeHwnd() : nullptr; }

void CVlxFillerCtrl::FireEvent(DISPID id, std::vector<Variant> args)
{
    // A record set newly shown is what the next field move compares with.
    if (id == DISPID_FILLEREVENT_CURRENTRECORDSETCHANGED) TakeReportedValues();
    m_events.Fire(DIID__DVlxFillerCtrlEvents, id, args);
}

void CVlxFillerCtrl::FireDataChanged()
{
    // The comparison's result is dropped: here the change counts as real in any case, and only the
    // snapshot matters.
    TakeReportedValues();
    m_realDataChange = true;
    FireEvent(DISPID_FILLEREVENT_DATACHANGED);
}

void CVlxFillerCtrl::FireFieldDataChanged()
{
    // The flag is set before the event goes out, so a handler can already read it.
    m_realDataChange = TakeReportedValues();
    FireEvent(DISPID_FILLEREVENT_DATACHANGED);
}

// Compares the current values with the snapshot, then replaces it. If record set 3 was reported
// with "a" and now holds "b", the result is true, and a second call gives false. Moving to record
// set 4 gives false whatever its values, since another record set is not an edit.
bool CVlxFillerCtrl::TakeReportedValues()
{
    const auto rs = RecordSets();
    const LONG recordSet = rs ? rs->GetCurrentRecordSet() : -1;
    std::vector<std::string> values = filler::CurrentRecordSetValues(rs.Get());
    const bool changed = recordSet == m_reportedRecordSet && values != m_reportedValues;
    m_reportedRecordSet = recordSet;
    m_reportedValues = std::move(values);
    return changed;
}
