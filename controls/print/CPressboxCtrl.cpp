/*
 * Presents the print control to its host as a COM object: the dispatch map turns property and
 * method calls into field changes or calls to handlers, and m_events sends notifications back.
 * Much depends on m_previewInfo: with a preview open, page and zoom changes are applied to it at
 * once, and without one they are only stored. Both DestroyControlWindow and the destructor close
 * the preview before the window goes. While a job is running, the host's calls to open or close a
 * preview or to set up the printer are ignored.
 */
#include "controls/print/CPressboxCtrl.h"

#include "controls/print/CKVPreviewDC.h"
#include "controls/print/CPrintStatusDlg.h"
#include "controls/print/api/Pressbox.h"
#include "controls/print/PressboxStrings.h"
#include "controls/print/PressboxWindow.h"
#include "platform/com/DispatchException.h"
#include "platform/com/DispatchTypeInfo.h"
#include "platform/core/AllocatorTuning.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace plat;

Q_LOGGING_CATEGORY(lcPressbox, "vellumix.pressbox")

CPressboxCtrl::CPressboxCtrl() : m_events(this)
{
    // A host that prints long jobs through the control gets the allocator the designer runs with.
    TuneAllocator();
    m_events.Add(DIID__DPressboxEvents);
}

CPressboxCtrl::~CPressboxCtrl()
{
    ClosePrintPreview();
    if (m_window) m_window->DestroyWindow();
}

void* CPressboxCtrl::FindInterface(REFIID iid)
{
    // COM requires a query for IUnknown to give the same pointer every time, so it shares the
    // IDispatch base with the control's own dispatch interface. The casts matter because each base
    // class may have its own address within the object. An unsupported id gives null, and no
    // reference is counted here.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID__DPressbox) return static_cast<IDispatch*>(this);
    if (iid == IID_IConnectionPointContainer) return static_cast<IConnectionPointContainer*>(this);
    if (iid == IID_IProvideClassInfo) return static_cast<IProvideClassInfo*>(this);
    if (iid == IID_IControlWindow) return static_cast<IControlWindow*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

// The type description is built from the same map that dispatches the calls, so a member added to
// Map is described here as well.
HRESULT CPressboxCtrl::GetClassInfo(ITypeInfo** out)
{
    if (!out) return E_POINTER;
    *out = com::DispatchTypeInfo::New(CLSID_PressboxCtrl, "Pressbox", Map().MemberInfos());
    return S_OK;
}

// ---- the window ------------------------------------------------------------------------

HRESULT CPressboxCtrl::CreateControlWindow(HWND parent, const Rect* rect, LONG childId, HWND* window)
{
    if (!window) return E_POINTER;
    *window = nullptr;
    // There is one live window at a time: a second request fails, but a window object whose handle
    // is gone may be replaced.
    if (!rect || (m_window && m_window->GetSafeHwnd())) return E_FAIL;
    // The window is held in a local pointer until Create succeeds, so a failure leaves m_window as
    // it was.
    auto created = std::make_unique<PressboxWindow>(*this);
    // Always a hidden child: the host shows it when a preview is to be seen.
    if (!created->Create(m_caption, WS_CHILD, *rect, parent, childId)) return E_FAIL;
    m_window = std::move(created);
    *window = m_window->GetSafeHwnd();
    return S_OK;
}

HRESULT CPressboxCtrl::DestroyControlWindow()
{
    // S_FALSE tells the caller that there was no window to destroy, without counting as an error.
    if (!m_window || !m_window->GetSafeHwnd()) return S_FALSE;
    // A job still running (the host tears the control down from an event) stops at its
    // next page and aborts; the preview goes with the window.
    if (m_jobRunning) m_abortJob = true;
    ClosePrintPreview();
    m_window->DestroyWindow();
    return S_OK;
}

// A control without a window answers S_OK with a null handle, so the caller has to test the handle
// and not only the result.
HRESULT CPressboxCtrl::GetControlWindow(HWND* window)
{
    if (!window) return E_POINTER;
    *window = m_window ? m_window->GetSafeHwnd() : nullptr;
    return S_OK;
}

// Bar 0 is the horizontal one and every other value the vertical. The host's bars are used as a
// pair: if either is missing or destroyed, the answer is null for both.
HWND CPressboxCtrl::ScrollBarCtrl(int bar) const
{
    if (!HostBars()) return nullptr;
    return reinterpret_cast<HWND>(bar == 0 ? m_horzBar : m_vertBar);
}

// The handles come from the host as integers and are tested on each call, since a bar may have
// been destroyed after it was set.
bool CPressboxCtrl::HostBars() const
{
    return m_vertBar && m_horzBar && IsWindow(reinterpret_cast<HWND>(m_vertBar)) &&
           IsWindow(reinterpret_cast<HWND>(m_horzBar));
}

// ---- events ----------------------------------------------------------------------------

void CPressboxCtrl::FireEvent(DISPID id, std::vector<Variant> args) { m_events.Fire(DIID__DPressboxEvents, id, args); }

void CPressboxCtrl::FireZoomChanged() { FireEvent(DISPID_PRESSBOXEVENT_ZOOMCHANGED); }

// The context travels as an integer holding its address, which has a meaning only within this
// process.
void CPressboxCtrl::FireWithDC(DISPID id, DeviceContext* dc)
{
    FireEvent(id, {Variant::IntPtr(reinterpret_cast<intptr_t>(dc))});
}

// ---- properties ------------------------------------------------------------------------

void CPressboxCtrl::PutMaxPage(unsigned long value) { m_maxPage = std::max(value, m_minPage); }

// Each limit is held back by the other, so the order of calls counts. With a range of 1 to 5,
// setting the minimum to 10 gives only 5; raising the maximum to 20 first lets the 10 through.
void CPressboxCtrl::PutMinPage(unsigned long value) { m_minPage = std::min(value, m_maxPage); }

// Without a preview the page is only kept in m_selectionPage. Reading CurPage returns
// m_pageInWork, not this field.
void CPressboxCtrl::PutCurPage(unsigned long value)
{
    if (m_previewInfo) SetPreviewPage(value, true);
    else m_selectionPage = value;
}

void CPressboxCtrl::PutSingPage(bool single)
{
    const unsigned pages = single ? 1 : 2;
    // The count in force is m_zoomOutPages during a preview and m_previewPageCount otherwise,
    // where 0 counts as one page.
    const unsigned current = m_previewInfo ? m_zoomOutPages : std::max(1u, m_previewPageCount);
    if (pages == current) return;
    m_previewPageCount = pages;
    m_zoomOutPages = pages;
    // The number of pages on show changes here only in zoom state 0; in any other state the new
    // count is just kept in m_zoomOutPages.
    if (m_zoomState == 0) m_pagesShown = pages;
    if (m_previewInfo) SetPreviewPage(m_currentPage, true);
}

void CPressboxCtrl::PutZoomRate(long value)
{
    value = std::clamp(value, 10L, 500L);
    // The comparison uses the clamped value, so asking for 700 at a rate of 500 changes nothing
    // and fires no event.
    if (value == m_zoomRate) return;
    m_zoomRate = value;
    // Going back to 0 first makes SetZoomState start from the same state whatever the zoom was.
    // The event comes last, so a host that reads the rate in its handler gets the new one.
    m_zoomState = 0;
    if (m_previewInfo) SetZoomState(2, 0, PageCenterPoint(0));
    FireZoomChanged();
}

void CPressboxCtrl::PutContinuePrinting(bool value)
{
    // Without a preview the value is dropped, and the property reads back as false.
    if (m_previewInfo) m_previewInfo->m_bContinuePrinting = value;
}

void CPressboxCtrl::PutPrinterBlock(DISPID id, const Variant& value)
{
    const bool mode = id == DISPID_PRESSBOX_DEVMODE;
    const char* name = mode ? "DevMode" : "DevNames";
    // The host passes a global memory handle as an integer. Null skips both checks and goes
    // straight to m_blocks. Any other handle is tested first, because GlobalSize and GlobalLock
    // need a valid one.
    auto* block = reinterpret_cast<HGLOBAL>(value.AsIntPtr());
    if (block && !IsGlobalBlock(block)) {
        m_lastError.Set(lcPressbox(), std::string(name) + " is not a live global memory block");
        throw DispatchException(m_lastError.Message(), E_INVALIDARG);
    }
    // A DevNames block locates its strings by offsets, which can point beyond its end. It is
    // copied and parsed before m_blocks is touched, so a refused block leaves the earlier one in
    // place.
    if (block && !mode) {
        std::vector<uint8_t> bytes(GlobalSize(block));
        if (!bytes.empty()) std::memcpy(bytes.data(), GlobalLock(block), bytes.size());
        GlobalUnlock(block);
        if (!plat::DevNames::FromBytes(bytes.data(), bytes.size())) {
            m_lastError.Set(lcPressbox(), "DevNames block of " + std::to_string(bytes.size()) +
                                              " bytes is damaged: a name lies outside it");
            throw DispatchException(m_lastError.Message(), E_INVALIDARG);
        }
    }
    if (!(mode ? m_blocks.PutDevMode(block) : m_blocks.PutDevNames(block)))
        throw DispatchException("out of memory", E_OUTOFMEMORY);
    // Reached only on success. The two validation failures above record their message before
    // throwing, and the next accepted block clears it here.
    m_lastError.Clear();
}

long CPressboxCtrl::GetFromPage() const { return m_previewInfo ? m_previewInfo->m_pPD->fromPage : 0; }

long CPressboxCtrl::GetToPage() const { return m_previewInfo ? m_previewInfo->m_pPD->toPage : 0; }

// One map serves every control, because its functions take the control as an argument. Page
// numbers arrive as signed 32-bit values and are cast to unsigned, so a MaxPage of -1 becomes
// 4294967295.
const DispatchMap<CPressboxCtrl>& CPressboxCtrl::Map()
{
    using C = CPressboxCtrl;
    using Args = std::vector<Variant>;
    // The Caption setter captures this by value, since the static map outlives the call that
    // builds it. CreateControlWindow reads the caption, so a host sets it before asking for the
    // window.
    const auto text = [](const Variant& v) { return v.AsStr(); };
    static const auto map =
        DispatchMap<C>(DIID__DPressbox, "_DPressbox")
            .Property(
                DISPID_PRESSBOX_AUTOZOOM_DEFAULT, "", VT_BOOL, [](C& c) { return Variant::Bool(c.m_autoZoom); },
                [](C& c, const Variant& v) { c.m_autoZoom = v.AsBool(); })
            .Property(
                DISPID_PRESSBOX_HWNDVERTSCROLLBAR, "hWndVertScrollBar", VT_INT_PTR,
                [](C& c) { return Variant::IntPtr(c.m_vertBar); },
                [](C& c, const Variant& v) { c.m_vertBar = v.AsIntPtr(); })
            .Property(
                DISPID_PRESSBOX_HWNDHORZSCROLLBAR, "hWndHorzScrollBar", VT_INT_PTR,
                [](C& c) { return Variant::IntPtr(c.m_horzBar); },
                [](C& c, const Variant& v) { c.m_horzBar = v.AsIntPtr(); })
            .Property(
                DISPID_PRESSBOX_AUTOZOOM, "AutoZoom", VT_BOOL, [](C& c) { return Variant::Bool(c.m_autoZoom); },
                [](C& c, const Variant& v) { c.m_autoZoom = v.AsBool(); })
            .Property(
                DISPID_PRESSBOX_CURPAGE, "CurPage", VT_I4,
                [](C& c) { return Variant::I4(static_cast<int32_t>(c.m_pageInWork)); },
                [](C& c, const Variant& v) { c.PutCurPage(static_cast<uint32_t>(v.AsI4())); })
            .Property(
                DISPID_PRESSBOX_SINGPAGE, "SingPage", VT_BOOL, [](C& c) { return Variant::Bool(c.m_pagesShown == 1); },
                [](C& c, const Variant& v) { c.PutSingPage(v.AsBool()); })
            .Property(
                DISPID_PRESSBOX_LOCK, "Lock", VT_BOOL, [](C& c) { return Variant::Bool(c.m_lock); },
                [](C& c, const Variant& v) { c.m_lock = v.AsBool(); })
            .Property(
                DISPID_PRESSBOX_MAXPAGE, "MaxPage", VT_I4,
                [](C& c) { return Variant::I4(static_cast<int32_t>(c.m_maxPage)); },
                [](C& c, const Variant& v) { c.PutMaxPage(static_cast<uint32_t>(v.AsI4())); })
            .Property(
                DISPID_PRESSBOX_MINPAGE, "MinPage", VT_I4,
                [](C& c) { return Variant::I4(static_cast<int32_t>(c.m_minPage)); },
                [](C& c, const Variant& v) { c.PutMinPage(static_cast<uint32_t>(v.AsI4())); })
            .Property(
                DISPID_PRESSBOX_ZOOMRATE, "ZoomRate", VT_I4, [](C& c) { return Variant::I4(c.m_zoomRate); },
                [](C& c, const Variant& v) { c.PutZoomRate(v.AsI4()); })
            .Property(
                DISPID_PRESSBOX_CONTINUEPRINTING, "ContinuePrinting", VT_BOOL,
                [](C& c) { return Variant::Bool(c.m_previewInfo && c.m_previewInfo->m_bContinuePrinting); },
                [](C& c, const Variant& v) { c.PutContinuePrinting(v.AsBool()); })
            .Property(
                DISPID_PRESSBOX_DEVMODE, "DevMode", VT_INT_PTR,
                [](C& c) { return Variant::IntPtr(reinterpret_cast<intptr_t>(c.m_blocks.DevMode())); },
                [](C& c, const Variant& v) { c.PutPrinterBlock(DISPID_PRESSBOX_DEVMODE, v); })
            .Property(
                DISPID_PRESSBOX_DEVNAMES, "DevNames", VT_INT_PTR,
                [](C& c) { return Variant::IntPtr(reinterpret_cast<intptr_t>(c.m_blocks.DevNames())); },
                [](C& c, const Variant& v) { c.PutPrinterBlock(DISPID_PRESSBOX_DEVNAMES, v); })
            .Property(
                DISPID_PRESSBOX_CAPTION, "Caption", VT_BSTR, [](C& c) { return Variant::Str(c.m_caption); },
                [text](C& c, const Variant& v) { c.m_caption = text(v); })
            .Method(DISPID_PRESSBOX_CLOSEPRINTPREVIEW, "ClosePrintPreview", VT_EMPTY, {},
                    [](C& c, Args&) {
                        // A call during a running job is dropped without an error.
                        // DestroyControlWindow and the destructor call ClosePrintPreview directly
                        // and are not held back by this test.
                        if (!c.JobRunning()) c.ClosePrintPreview();
                    })
            .Method(DISPID_PRESSBOX_PRINTPREVIEW, "PrintPreview", VT_EMPTY, {},
                    [](C& c, Args&) {
                        if (!c.JobRunning()) c.PrintPreview();
                    })
            .Method(DISPID_PRESSBOX_PRINT, "Print", VT_EMPTY, {{VT_BSTR, false, "lpszTitle"}},
                    [](C& c, Args& a) { c.PrintDocument(a[0].AsStr(), false); })
            .Method(DISPID_PRESSBOX_PRINTDIRECT, "PrintDirect", VT_EMPTY, {{VT_BSTR, false, "lpszTitle"}},
                    [](C& c, Args& a) { c.PrintDocument(a[0].AsStr(), true); })
            .Method(DISPID_PRESSBOX_SETFITTYPE, "SetFitType", VT_EMPTY, {{VT_BOOL, false, "bPageWidth"}},
                    [](C& c, Args& a) { c.SetFitType(a[0].AsBool()); })
            .Method(DISPID_PRESSBOX_ISPREVIEW, "IsPreview", VT_BOOL, {},
                    [](C& c, Args&) { return Variant::Bool(c.m_previewInfo != nullptr); })
            .Method(DISPID_PRESSBOX_ISPRINTDIRECT, "IsPrintDirect", VT_BOOL, {},
                    [](C& c, Args&) { return Variant::Bool(c.m_previewInfo && c.m_previewInfo->m_bDirect); })
            .Method(DISPID_PRESSBOX_GETFROMPAGE, "GetFromPage", VT_I4, {},
                    [](C& c, Args&) { return Variant::I4(c.GetFromPage()); })
            .Method(DISPID_PRESSBOX_GETTOPAGE, "GetToPage", VT_I4, {},
                    [](C& c, Args&) { return Variant::I4(c.GetToPage()); })
            .Method(DISPID_PRESSBOX_DOPRINTSETUP, "DoPrintSetup", VT_EMPTY, {},
                    [](C& c, Args&) {
                        // Also dropped during a job, so the host cannot open the printer setup
                        // through this call while pages are being printed.
                        if (!c.JobRunning()) c.DoPrintSetup();
                    })
            .Method(DISPID_PRESSBOX_GETZOOMSTATUS, "GetZoomStatus", VT_I4, {},
                    [](C& c, Args&) { return Variant::I4(static_cast<int32_t>(c.m_zoomState)); })
            .Method(DISPID_PRESSBOX_PRINTCURRENTPAGE, "PrintCurrentPage", VT_EMPTY, {{VT_BSTR, false, "lpszTitle"}},
                    [](C& c, Args& a) { c.PrintCurrentPage(a[0].AsStr()); })
            .Method(DISPID_PRESSBOX_GETCURREPEAT, "GetCurRepeat", VT_I4, {},
                    [](C& c, Args&) { return Variant::I4(c.m_repeat); })
            .Method(DISPID_ABOUTBOX, "AboutBox", VT_EMPTY, {}, [](C& c, Args&) {
                const std::string name = pressbox::LoadPressboxString(pressbox::IDS_PRESSBOX_NAME);
                // A control that has no window yet shows the box without an owner.
                MessageBox(c.m_window ? c.m_window->GetSafeHwnd() : nullptr, name + ", version 1.0", name,
                           MB_OK | MB_ICONINFORMATION);
            });
    return map;
}
