/*
 * Joins five picker interfaces in one reference-counted object that owns the state behind them.
 * The pickers are members, not made per call, so their values remain readable between openings,
 * which the border getters rely on. Pattern painting needs no picker: it works from a key, a
 * device context and two colours, with the brush cache as its one lasting resource.
 */
#pragma once
// The utility component object: the five pickers and the painting of fill patterns.

#include "platform/com/Object.h"
#include "services/utility/CAlignPopupWnd.h"
#include "services/utility/CBorderPopupWnd.h"
#include "services/utility/CColorPopupWnd.h"
#include "services/utility/CFillColorPopupWnd.h"
#include "services/utility/CPatternPopupWnd.h"
#include "services/utility/api/IQorAlignPopup.h"
#include "services/utility/api/IQorBorderPopup.h"
#include "services/utility/api/IQorColorPopup.h"
#include "services/utility/api/IQorFillColorPopup.h"
#include "services/utility/api/IQorPatternPopup.h"
#include "services/utility/PatternPainter.h"

// ObjectBase comes first and the interfaces follow as further bases. A new interface needs a base
// here, its overrides below and a line in FindInterface, or queries for it find nothing.
class CQorUtilityComponent : public plat::com::ObjectBase,
                             public IQorColorPopup,
                             public IQorFillColorPopup,
                             public IQorPatternPopup,
                             public IQorBorderPopup,
                             public IQorAlignPopup {
public:
    CQorUtilityComponent() = default;

    VLX_IUNKNOWN_METHODS

    // IQorColorPopup
    HRESULT ShowColorPopup(COLORREF current, const char* bottomCaption, const plat::Rect* button, plat::HWND parent,
                           plat::HWND notify, plat::HPALETTE palette) override;
    // IQorFillColorPopup
    HRESULT ShowFillColorPopup(COLORREF current, const char* bottomCaption, const char* topCaption,
                               const plat::Rect* button, plat::HWND parent, plat::HWND notify,
                               plat::HPALETTE palette) override;
    // IQorPatternPopup
    HRESULT ShowPatternPopup(long currentKey, const char* topCaption, const plat::Rect* button, plat::HWND parent,
                             plat::HWND notify) override;
    // Makes a brush for this one call and leaves the cache alone, so it does not depend on
    // LoadPatternBrushes.
    HRESULT FillRectWithPattern(long key, plat::DeviceContext* dc, const plat::Rect* rect, COLORREF foreground,
                                COLORREF background) override;
    HRESULT GetPatternName(long key, char* buffer, long size) override;
    // Makes the brushes ahead of the first region fill; a patterned fill without this call makes
    // them itself.
    HRESULT LoadPatternBrushes() override;
    HRESULT FillRgnWithPattern(plat::DeviceContext* dc, plat::Region* region, long key, COLORREF foreground,
                               COLORREF background, long originX, long originY) override;
    // IQorBorderPopup
    HRESULT ShowBorderPopup(long left, long top, long right, long bottom, BOOL cornersEnabled, long topLeft,
                            long topRight, long bottomLeft, long bottomRight, long reserved, const plat::Rect* button,
                            plat::HWND parent, plat::HWND notify) override;
    HRESULT GetBorderSides(long* left, long* top, long* right, long* bottom) override;
    HRESULT GetBorderCorners(long* topLeft, long* topRight, long* bottomLeft, long* bottomRight) override;
    // IQorAlignPopup
    HRESULT ShowAlignPopup(long packed, const plat::Rect* button, plat::HWND parent, plat::HWND notify) override;

    // The popup objects, one of each, reused by every call (tests drive them).
    CColorPopupWnd& ColorPopup() { return m_colorPopup; }
    CFillColorPopupWnd& FillColorPopup() { return m_fillColorPopup; }
    CPatternPopupWnd& PatternPopup() { return m_patternPopup; }
    CBorderPopupWnd& BorderPopup() { return m_borderPopup; }
    CAlignPopupWnd& AlignPopup() { return m_alignPopup; }

protected:
    // Gives null for an interface the object does not have.
    void* FindInterface(REFIID iid) override;

private:
    // Private, so outside code can neither delete the component nor put it on the stack; its life
    // ends through the virtual destructor of its base.
    ~CQorUtilityComponent() override;

    CColorPopupWnd m_colorPopup;
    CFillColorPopupWnd m_fillColorPopup;
    CPatternPopupWnd m_patternPopup;
    CBorderPopupWnd m_borderPopup;
    CAlignPopupWnd m_alignPopup;
    // Stays empty until LoadPatternBrushes or the first region fill that needs a pattern, then
    // keeps its brushes until the component is destroyed.
    PatternBrushCache m_brushes;
};
