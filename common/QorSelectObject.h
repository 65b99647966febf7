#pragma once
// A scoped guard that selects a drawing object into a device context and selects back
// what was there before when it goes out of scope, like CQorClipRect does for clipping.
// Header-only, so libraries that do not link the common code can use it too.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <type_traits>

// Selects a pen, brush, font or bitmap, or a stock object by its index (HOLLOW_BRUSH,
// NULL_BRUSH, ...); restores the previous object of its kind. Nothing is restored when
// the selection took no effect (no previous object came back).
template <class T>
class CQorSelectObject {
public:
    CQorSelectObject(plat::DeviceContext* dc, T* object) : m_dc(dc), m_previous(Select(dc, object)) {}
    CQorSelectObject(plat::DeviceContext* dc, int stockIndex) requires std::is_same_v<T, plat::GdiObject>
        : m_dc(dc), m_previous(dc->SelectStockObject(stockIndex))
    {
    }
    ~CQorSelectObject()
    {
        if (m_previous) Select(m_dc, m_previous);
    }
    CQorSelectObject(const CQorSelectObject&) = delete;
    CQorSelectObject& operator=(const CQorSelectObject&) = delete;

private:
    static T* Select(plat::DeviceContext* dc, T* object)
    {
        if constexpr (std::is_same_v<T, plat::GdiObject>) return dc->SelectGdiObject(object);
        else return dc->SelectObject(object);
    }

    plat::DeviceContext* m_dc;
    T* m_previous;
};

CQorSelectObject(plat::DeviceContext*, int)->CQorSelectObject<plat::GdiObject>;
