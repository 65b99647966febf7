#pragma once
// Paint devices for tests that look at what reaches the paint engine; the counting one's
// engine draws nothing and counts clip changes (on a page description each writes the whole
// clip again), shapes and text items.

#include <QPaintDevice>
#include <QPaintEngine>

namespace vlxtest {

class CountingPaintEngine final : public QPaintEngine {
public:
    CountingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) ++clipChanges;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override { ++drawings; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++drawings; }
    void drawRects(const QRectF*, int count) override { drawings += count; }
    void drawTextItem(const QPointF&, const QTextItem&) override { ++textItems; }
    Type type() const override { return User; }

    int clipChanges = 0;
    int drawings = 0;
    int textItems = 0;
};

// A square device of pixels on a side at dpi that hands its drawing to a paint engine of the
// test's own.
template <typename PaintEngine>
class EnginePaintDevice final : public QPaintDevice {
public:
    EnginePaintDevice(int pixels, int dpi) : m_pixels(pixels), m_dpi(dpi) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    PaintEngine& Engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return m_pixels;
        case PdmWidthMM:
        case PdmHeightMM: return static_cast<int>(m_pixels * 25.4 / m_dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7FFFFFFF;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int m_pixels;
    int m_dpi;
    mutable PaintEngine m_engine;
};

using CountingPaintDevice = EnginePaintDevice<CountingPaintEngine>;

} // namespace vlxtest
