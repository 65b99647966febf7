// Painting a laid-out document narrows the painter's clip only where the text reaches
// outside the painted area and the clip it has reaches outside the area too: on a page
// description every clip change writes the whole clip again.
#include "platform/richtext/RtfReader.h"
#include "platform/tests/CountingPaintDevice.h"
#include "platform/richtext/TwipsLayout.h"

#include <QPainter>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace plat;

namespace {

constexpr int kCountingDpi = 600;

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
        vlxtest::CountingPaintDevice device(4 * kCountingDpi, kCountingDpi);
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
