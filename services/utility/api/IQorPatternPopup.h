#pragma once
// The pattern picker of the utility component and the painting of fill patterns.
// Pattern keys: 16 no pattern (the background colour, or nothing over a background of
// -2), 0 solid foreground, 20 to 54 the other patterns.

#include "services/utility/api/QorUtility.h"

namespace plat {
class DeviceContext;
class Region;
} // namespace plat

inline const IID IID_IQorPatternPopup = GuidFromString("{5C9D0380-F5C6-11D3-9239-0080C846FE20}");

struct IQorPatternPopup : IUnknown {
    // Opens the picker at the button (screen pixels); the chosen key (16 for "Clear")
    // arrives as PKN_RESULT posted to notify. E_FAIL when it cannot be opened.
    virtual HRESULT ShowPatternPopup(long currentKey, const char* topCaption, const plat::Rect* button,
                                     plat::HWND parent, plat::HWND notify) = 0;
    // Paints the pattern into a rectangle (logical units) with a brush made for the call;
    // key 16 paints nothing; E_FAIL for an unknown key.
    virtual HRESULT FillRectWithPattern(long key, plat::DeviceContext* dc, const plat::Rect* rect, COLORREF foreground,
                                        COLORREF background) = 0;
    // The pattern's name, cut to size - 1 bytes; E_FAIL and "" for an unknown key.
    virtual HRESULT GetPatternName(long key, char* buffer, long size) = 0;
    // Makes the brushes FillRgnWithPattern uses, once.
    virtual HRESULT LoadPatternBrushes() = 0;
    // Fills a region (device units) with the pattern, brush origin (originX, originY)
    // reduced modulo 8; key 16 fills with the background colour; background -2 paints
    // only the pattern's foreground pixels; an unknown key draws nothing. S_OK.
    virtual HRESULT FillRgnWithPattern(plat::DeviceContext* dc, plat::Region* region, long key, COLORREF foreground,
                                       COLORREF background, long originX, long originY) = 0;
};
