/*
 * Turns interface calls into work on the popup objects and pattern painters the component uses. A
 * Show call first hands its values to the picker, then opens it, and CPopupWnd's CreatePopup does
 * not return until the picker has closed. S_OK therefore means that the picker was opened, not
 * that something was chosen; the choice goes to the notify window as a posted message. The pattern
 * calls go to the free painting functions, and region fills share the component's brush cache.
 */
#include "services/utility/CQorUtilityComponent.h"

#include "platform/core/CodePage.h"
#include "services/utility/PatternTable.h"

#include <cstring>

namespace {

// Spreads the button rectangle into the separate edges CreatePopup takes. By CPopupWnd's
// placement, a button at 100, 200, 120, 220 puts the 158 x 189 pattern picker at 100, 220 to 258,
// 409 when the screen has room below it.
BOOL OpenAt(CPopupWnd& popup, const plat::Rect& button, int width, int height, plat::HWND parent)
{
    return popup.CreatePopup(button.left, button.top, button.right, button.bottom, width, height, parent);
}

} // namespace

CQorUtilityComponent::~CQorUtilityComponent() = default;

void* CQorUtilityComponent::FindInterface(REFIID iid)
{
    // Each interface is a separate base with its own address inside the object, so the cast must
    // come before the conversion to void*. COM expects the same pointer for every IUnknown query,
    // and the colour interface's is the one used. No reference is taken here.
    if (iid == IID_IUnknown || iid == IID_IQorColorPopup) return static_cast<IQorColorPopup*>(this);
    if (iid == IID_IQorFillColorPopup) return static_cast<IQorFillColorPopup*>(this);
    if (iid == IID_IQorPatternPopup) return static_cast<IQorPatternPopup*>(this);
    if (iid == IID_IQorBorderPopup) return static_cast<IQorBorderPopup*>(this);
    if (iid == IID_IQorAlignPopup) return static_cast<IQorAlignPopup*>(this);
    return nullptr;
}

HRESULT CQorUtilityComponent::ShowColorPopup(COLORREF current, const char* bottomCaption, const plat::Rect* button,
                                             plat::HWND parent, plat::HWND notify, plat::HPALETTE palette)
{
    m_colorPopup.SetCall(current, bottomCaption, notify, palette);
    // Without a button nothing is opened: the test stops before OpenAt, and the values just set
    // are reset as after a failed creation.
    if (button && OpenAt(m_colorPopup, *button, CColorPopupWnd::Width, CColorPopupWnd::Height, parent)) return S_OK;
    m_colorPopup.ResetCall();
    return E_FAIL;
}

HRESULT CQorUtilityComponent::ShowFillColorPopup(COLORREF current, const char* bottomCaption, const char* topCaption,
                                                 const plat::Rect* button, plat::HWND parent, plat::HWND notify,
                                                 plat::HPALETTE palette)
{
    m_fillColorPopup.SetCall(current, bottomCaption, notify, palette);
    // SetCall carries just the bottom caption. The top one must also be set before OpenAt, because
    // that call runs the popup until it closes.
    m_fillColorPopup.SetTopCaption(topCaption);
    if (button && OpenAt(m_fillColorPopup, *button, CFillColorPopupWnd::Width, CFillColorPopupWnd::Height, parent))
        return S_OK;
    m_fillColorPopup.ResetCall();
    return E_FAIL;
}

HRESULT CQorUtilityComponent::ShowPatternPopup(long currentKey, const char* topCaption, const plat::Rect* button,
                                               plat::HWND parent, plat::HWND notify)
{
    m_patternPopup.SetCall(currentKey, topCaption, notify);
    if (button && OpenAt(m_patternPopup, *button, CPatternPopupWnd::Width, CPatternPopupWnd::Height, parent))
        return S_OK;
    m_patternPopup.ResetCall();
    return E_FAIL;
}

HRESULT CQorUtilityComponent::FillRectWithPattern(long key, plat::DeviceContext* dc, const plat::Rect* rect,
                                                  COLORREF foreground, COLORREF background)
{
    // This test comes before the rectangle check, so the clear key succeeds even with a null
    // rectangle.
    if (key == pattern::KeyClear) return S_OK;
    if (!rect) return E_FAIL;
    return ::FillRectWithPattern(key, dc, *rect, foreground, background);
}

HRESULT CQorUtilityComponent::GetPatternName(long key, char* buffer, long size)
{
    std::string name;
    // The result depends on the key alone: a null buffer can be used to ask whether a key is
    // known, and a shortened name still gives S_OK.
    const bool known = pattern::NameOfKey(key, &name);
    if (buffer && size > 0) {
        // Cut to the buffer without splitting a character.
        const size_t length = plat::Utf8PrefixLength(name, static_cast<size_t>(size - 1));
        std::memcpy(buffer, name.data(), length);
        // The terminator always has room, since the name gets at most size - 1 bytes: a size of 5
        // leaves 4 for the name, and a size of 1 gives an empty string.
        buffer[length] = '\0';
    }
    return known ? S_OK : E_FAIL;
}

HRESULT CQorUtilityComponent::LoadPatternBrushes()
{
    // Repeated calls cost nothing, as a filled cache returns at once. A brush that could not be
    // made is not reported here.
    m_brushes.Load();
    return S_OK;
}

HRESULT CQorUtilityComponent::FillRgnWithPattern(plat::DeviceContext* dc, plat::Region* region, long key,
                                                 COLORREF foreground, COLORREF background, long originX, long originY)
{
    return ::FillRgnWithPattern(dc, region, key, foreground, background, originX, originY, m_brushes);
}

HRESULT CQorUtilityComponent::ShowBorderPopup(long left, long top, long right, long bottom, BOOL cornersEnabled,
                                              long topLeft, long topRight, long bottomLeft, long bottomRight,
                                              long reserved, const plat::Rect* button, plat::HWND parent,
                                              plat::HWND notify)
{
    CBorderPopupWnd::Values values;
    // The array order is fixed: GetBorderSides and GetBorderCorners read the same positions back,
    // so a change here must be made there too.
    values.sides = {left, top, right, bottom};
    values.cornersEnabled = cornersEnabled != 0;
    values.corners = {topLeft, topRight, bottomLeft, bottomRight};
    m_borderPopup.SetCall(values, reserved, notify);
    if (button && OpenAt(m_borderPopup, *button, CBorderPopupWnd::Width, CBorderPopupWnd::Height, parent)) return S_OK;
    m_borderPopup.ResetCall();
    return E_FAIL;
}

HRESULT CQorUtilityComponent::GetBorderSides(long* left, long* top, long* right, long* bottom)
{
    // The popup object outlives its window, so the sides can still be read after ShowBorderPopup
    // has returned. Null pointers are skipped, which lets a caller ask for single sides.
    const auto& sides = m_borderPopup.GetValues().sides;
    if (left) *left = sides[0];
    if (top) *top = sides[1];
    if (right) *right = sides[2];
    if (bottom) *bottom = sides[3];
    return S_OK;
}

HRESULT CQorUtilityComponent::GetBorderCorners(long* topLeft, long* topRight, long* bottomLeft, long* bottomRight)
{
    const auto& corners = m_borderPopup.GetValues().corners;
    if (topLeft) *topLeft = corners[0];
    if (topRight) *topRight = corners[1];
    if (bottomLeft) *bottomLeft = corners[2];
    if (bottomRight) *bottomRight = corners[3];
    return S_OK;
}

HRESULT CQorUtilityComponent::ShowAlignPopup(long packed, const plat::Rect* button, plat::HWND parent,
                                             plat::HWND notify)
{
    m_alignPopup.SetCall(packed, notify);
    if (button && OpenAt(m_alignPopup, *button, CAlignPopupWnd::Width, CAlignPopupWnd::Height, parent)) return S_OK;
    m_alignPopup.ResetCall();
    return E_FAIL;
}
