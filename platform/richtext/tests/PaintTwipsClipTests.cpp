// Painting a laid-out document narrows the painter's clip only where the text reaches
// outside the painted area and the clip it has reaches outside the area too: on a page
// description every clip change writes the whole clip again.
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TwipsLayout.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace plat;

namespace {

constexpr int kCountingDpi = 600;

// An engine that only counts what reaches it: clip changes and drawn text.
class CountingEngine final : public QPaintEngine {
public:
    CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) ++clipChanges;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override { ++textItems; }
    Type type() const override { return User; }

    int clipChanges = 0;
    int textItems = 0;
};

class CountingDevice final : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    CountingEngine& Engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return 4 * kCountingDpi;
        case PdmWidthMM:
        case PdmHeightMM: return 102;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kCountingDpi;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7FFFFFFF;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    mutable CountingEngine m_engine;
};

} // namespace

TEST(PaintTwips, NarrowsTheClipOnlyWhereTheTextAndTheClipReachOutside)
{
    QTextDocument document;
    UseTwipsLayout(&document);
    ASSERT_TRUE(
        ReadRtf("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 Record 1, column 1\\par}", &document).ok);
    SetLayoutWidth(&document, -1);
    const std::vector<LaidOutLine> lines = LaidOutLines(&document);
    ASSERT_EQ(lines.size(), 1u);
    const std::optional<QRectF> bounds = LineBounds(&document);
    ASSERT_TRUE(bounds && bounds->width() > 200);
    // An area the text fills with room to spare, and one it runs out of on the right.
    const QRectF wide(0, 0, bounds->right() + 100, lines[0].height);
    const QRectF cut(0, 0, bounds->right() - 200, lines[0].height);

    struct Case {
        const char* name;
        QRectF area;                // painted, in twips
        std::optional<QRectF> clip; // the painter's clip before painting, in twips
        bool narrowed;
    };
    const Case cases[] = {
        {"text inside, no clip", wide, std::nullopt, false},
        {"text inside, wider clip", wide, wide.adjusted(-100, -50, 100, 50), false},
        {"text outside, no clip", cut, std::nullopt, true},
        {"text outside, clip inside the area", cut, cut.adjusted(100, 10, -100, -10), false},
        {"text outside, the same rectangle", cut, cut, false},
        {"text outside, wider clip", cut, cut.adjusted(-100, 0, 0, 0), true},
        {"text outside, taller clip", cut, cut.adjusted(0, 0, 0, 50), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingDevice device;
        QPainter painter(&device);
        painter.scale(double(kCountingDpi) / kTwipsPerInch, double(kCountingDpi) / kTwipsPerInch);
        if (c.clip) painter.setClipRect(*c.clip);
        // Drawing hands the clip to the engine; what PaintTwips changes comes after.
        painter.drawLine(QPointF(0, 0), QPointF(1, 1));
        device.Engine().clipChanges = 0;
        PaintTwips(&document, &painter, c.area);
        EXPECT_GT(device.Engine().textItems, 0);
        EXPECT_EQ(device.Engine().clipChanges > 0, c.narrowed);
        painter.end();
    }
}
