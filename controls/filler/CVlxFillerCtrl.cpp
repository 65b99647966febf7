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
    DestroyControlWindow();
    CloseFile();
}

void* CVlxFillerCtrl::FindInterface(REFIID iid)
{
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
    if (!rect || (m_window && m_window->GetSafeHwnd())) return E_FAIL;
    auto created = std::make_unique<FillerWindow>(*this);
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
    m_events.Fire(DIID__DVlxFillerCtrlEvents, id, args);
}

void CVlxFillerCtrl::FireDataChanged(bool real)
{
    m_realDataChange = real;
    FireEvent(DISPID_FILLEREVENT_DATACHANGED);
}

std::vector<std::string> CVlxFillerCtrl::CurrentValues() const
{
    return filler::CurrentRecordSetValues(RecordSets().Get());
}
