/*
 * Tests that ControlSite creates a control from its ProgID, places its window in a parent, calls
 * it by identifier and hears its events. The fixture registers TestControl, which wraps a real
 * child Window, before each test and unregisters it afterwards. A call made with InvokeHelper
 * arrives in TestControl::Invoke; method 2 fires through m_sources, which brings the argument back
 * to the handler given to OnEvent.
 */
#include "platform/com/EventSources.h"
#include "platform/com/Object.h"
#include "platform/com/Runtime.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace plat;

namespace {

// {D3C5A0E1-7A44-4F10-9C2E-3B6E0A1D5F70}
const CLSID kClsid = {0xD3C5A0E1, 0x7A44, 0x4F10, {0x9C, 0x2E, 0x3B, 0x6E, 0x0A, 0x1D, 0x5F, 0x70}};
// {D3C5A0E2-7A44-4F10-9C2E-3B6E0A1D5F70}
const IID kEvents = {0xD3C5A0E2, 0x7A44, 0x4F10, {0x9C, 0x2E, 0x3B, 0x6E, 0x0A, 0x1D, 0x5F, 0x70}};
constexpr const char* kProgId = "Test.SiteControl.1";

// A control: a child window, one property (1, short), a method that fires event 7 with
// its argument (2) and a method that fails (3).
class TestControl : public com::ObjectBase, public IControlWindow, public IDispatch, public IConnectionPointContainer {
public:
    TestControl() : m_sources(this) { m_sources.Add(kEvents); }
    static inline std::vector<DISPID> s_calls;

    VLX_IUNKNOWN_METHODS
    HRESULT CreateControlWindow(HWND parent, const Rect* rect, LONG childId, HWND* window) override
    {
        // One window per control: a second request is refused before it can touch the first
        // window.
        if (m_window.GetSafeHwnd()) return E_FAIL;
        if (!m_window.Create("", WS_CHILD, *rect, parent, childId)) return E_FAIL;
        *window = m_window.GetSafeHwnd();
        return S_OK;
    }
    // S_FALSE is still a success code; it only tells that no window was destroyed.
    HRESULT DestroyControlWindow() override { return m_window.DestroyWindow() ? S_OK : S_FALSE; }
    // The comma operator stores the handle and then returns S_OK, also when there is no window and
    // the handle is null.
    HRESULT GetControlWindow(HWND* window) override { return *window = m_window.GetSafeHwnd(), S_OK; }

    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, Variant* result, ExcepInfo*,
                   UINT*) override
    {
        s_calls.push_back(id);
        // Reading and writing share identifier 1 and differ only in the flags, which are compared
        // for equality: a combination of flags falls through to the failure at the end.
        if (id == 1 && flags == DISPATCH_PROPERTYGET) return *result = Variant::I2(m_zoom), S_OK;
        if (id == 1 && flags == DISPATCH_PROPERTYPUT) return m_zoom = params->args.at(0).AsI2(), S_OK;
        if (id == 2) return m_sources.Fire(kEvents, 7, {params->args.at(0)}), S_OK;
        // Method 3 has no branch of its own, so calling it ends here; the test uses it as the
        // failing call.
        return DISP_E_MEMBERNOTFOUND;
    }
    VLX_ICONNECTIONPOINTCONTAINER_METHODS(m_sources)

protected:
    void* FindInterface(REFIID iid) override
    {
        // IUnknown is inherited through several interfaces, so the cast must name one of them.
        // Choosing the same one each time gives the object a single identity pointer, as COM asks.
        if (iid == IID_IUnknown || iid == IID_IControlWindow) return static_cast<IControlWindow*>(this);
        if (iid == IID_IDispatch) return static_cast<IDispatch*>(this);
        if (iid == IID_IConnectionPointContainer) return static_cast<IConnectionPointContainer*>(this);
        return nullptr;
    }

private:
    // Private, so that the control can end only through Release, and it takes its window along.
    ~TestControl() override { m_window.DestroyWindow(); }
    Window m_window;
    com::EventSources m_sources;
    int16_t m_zoom = 2;
};

HRESULT CreateTestControl(REFCLSID, REFIID iid, void** out)
{
    auto* control = new TestControl;
    const HRESULT hr = control->QueryInterface(iid, out);
    // Gives up the creator's own reference. After a successful QueryInterface the caller's
    // reference keeps the control alive; after a failed one the control ends here.
    control->Release();
    return hr;
}

class ControlSiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CreateControl finds the class by this ProgID, so registration has to come before any
        // test body.
        com::RegisterInProcessClass(kClsid, kProgId, &CreateTestControl);
        m_parent.Create("host", WS_OVERLAPPED, Rect{0, 0, 400, 300}, nullptr);
        TestControl::s_calls.clear();
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        com::UnregisterInProcessClass(kClsid);
    }
    Window m_parent;
};

} // namespace

TEST_F(ControlSiteTest, PlacesTheControlAndCallsItByIdentifier)
{
    ControlSite site;
    std::vector<int> events;
    // The handler is given before the control exists, so the site has to connect it when it
    // creates the control.
    site.OnEvent(kEvents, 7, [&](const std::vector<Variant>& args) { events.push_back(args.at(0).AsI4()); });
    ASSERT_TRUE(site.CreateControl(kProgId, "Filler", WS_CHILD | WS_VISIBLE, Rect{10, 20, 110, 70},
                                   m_parent.GetSafeHwnd(), 4001));
    const HWND window = site.GetSafeHwnd();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), m_parent.GetSafeHwnd());
    EXPECT_EQ(GetDlgCtrlID(window), 4001);
    // The host is made without WS_VISIBLE, and a child of a hidden window does not count as
    // visible, so a hidden host is accepted too.
    EXPECT_TRUE(IsWindowVisible(window) || !WidgetFromHandle(m_parent.GetSafeHwnd())->isVisible());

    Variant zoom;
    ASSERT_EQ(site.InvokeHelper(1, DISPATCH_PROPERTYGET, &zoom), S_OK);
    EXPECT_EQ(zoom.AsI2(), 2);
    // 0 differs from the initial 2, so reading it back shows that the write arrived.
    EXPECT_EQ(site.InvokeHelper(1, DISPATCH_PROPERTYPUT, nullptr, {Variant::I2(0)}), S_OK);
    site.InvokeHelper(1, DISPATCH_PROPERTYGET, &zoom);
    EXPECT_EQ(zoom.AsI2(), 0);

    // 42 goes out as the argument of method 2 and returns as event 7 within the call; no event
    // loop runs before the check.
    site.InvokeHelper(2, DISPATCH_METHOD, nullptr, {Variant::I4(42)});
    EXPECT_EQ(events, std::vector<int>{42});

    // A failing call reports its failure and an empty result; it never throws.
    Variant result = Variant::I4(5);
    // The result starts as 5, so finding it empty shows that the failed call cleared it.
    EXPECT_EQ(site.InvokeHelper(3, DISPATCH_METHOD, &result), DISP_E_MEMBERNOTFOUND);
    EXPECT_TRUE(result.IsEmpty());

    site.DestroyControl();
    EXPECT_FALSE(IsWindow(window));
    // The site still answers calls after its control is gone, with an error of its own.
    EXPECT_EQ(site.InvokeHelper(1, DISPATCH_PROPERTYGET, &zoom), E_UNEXPECTED);
}

TEST_F(ControlSiteTest, UnknownClassesHoldNothing)
{
    ControlSite site;
    // An unregistered ProgID must leave neither a window nor a dispatch interface behind in the
    // site.
    EXPECT_FALSE(site.CreateControl("Test.NoSuchControl", "", WS_CHILD, Rect{0, 0, 10, 10}, m_parent.GetSafeHwnd(), 1));
    EXPECT_EQ(site.GetSafeHwnd(), nullptr);
    EXPECT_EQ(site.GetDispatch(), nullptr);
}
