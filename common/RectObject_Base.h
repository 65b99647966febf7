#pragma once
// Object proxy of the rectangle (kind 3) and base of the rectangle-based kinds.

#include "common/VlxObjectBase.h"
#include "objects/api/IRectMove.h"
#include "objects/api/IRectStyle.h"

class CRectObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CRectObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Inside the rectangle grown by half the border width (at least 40 units in
    // design mode).
    BOOL HitTest(LONG x, LONG y) override;

    IRectStyle* RectStyle() const { return m_rectStyle.Get(); }
    IRectStyle* KeptRectStyle() const override { return m_rectStyle.Get(); }
    IRectMove* KeptRectMove() const override { return m_rectMove.Get(); }
    ILineFill* LineFill() const { return m_lineFill.Get(); }

protected:
    // The rectangle hit test; marginInBothModes keeps the 40-unit minimum in fill-in
    // mode too.
    BOOL HitTestRect(LONG x, LONG y, bool marginInBothModes);
    // The rectangle grown by the hit margin, normalised.
    plat::Rect HitRect(bool marginInBothModes);

private:
    plat::ComPtr<IRectStyle> m_rectStyle;
    plat::ComPtr<IRectMove> m_rectMove;
    plat::ComPtr<ILineFill> m_lineFill;
};
