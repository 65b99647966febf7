#pragma once
// Scoped guards that select a drawing object into a device context and select back what
// was there before when they go out of scope, like CQorClipRect does for clipping.
// Header-only, so libraries that do not link the common code can use them too.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

// Selects a pen, brush, font or bitmap; restores the previous one of its kind. Nothing is
// restored when the selection took no effect (no previous object came back).
template <class T>
class CQorSelectObject {
public:
    CQorSelectObject(plat::DeviceContext* dc, T* object) : dc_(dc), previous_(dc->SelectObject(object)) {}
    ~CQorSelectObject()
    {
        if (previous_) dc_->SelectObject(previous_);
    }
    CQorSelectObject(const CQorSelectObject&) = delete;
    CQorSelectObject& operator=(const CQorSelectObject&) = delete;

private:
    plat::DeviceContext* dc_;
    T* previous_;
};

// Selects a stock object (HOLLOW_BRUSH, NULL_BRUSH, ...); restores the previous object of
// its kind.
class CQorSelectStockObject {
public:
    CQorSelectStockObject(plat::DeviceContext* dc, int index) : dc_(dc), previous_(dc->SelectStockObject(index)) {}
    ~CQorSelectStockObject()
    {
        if (previous_) dc_->SelectGdiObject(previous_);
    }
    CQorSelectStockObject(const CQorSelectStockObject&) = delete;
    CQorSelectStockObject& operator=(const CQorSelectStockObject&) = delete;

private:
    plat::DeviceContext* dc_;
    plat::GdiObject* previous_;
};
