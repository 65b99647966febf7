// What the form view paints, against golden images in tests/data/paint: frames of every
// side, corner, width and dash, fills, labels of several alignments over the grid and over
// other objects, at three zooms and after scrolling. Each picture is painted twice into the
// same image, so what a paint keeps for the next one is checked as well as the first paint.
// VLX_REGENERATE_GOLDENS=1 writes the images anew (look at them before committing).
#include "designer/view/tests/ViewFixture.h"
#include "objects/api/ITextObject.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/ScrollBar.h"

#include <QImage>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Holds a fixed scene and one image that is kept between paints. Tests change the zoom, the scroll
// position or the objects and call ExpectGolden, which paints and compares; m_labels and m_under
// give access to the objects they alter. The image is as large as the view, 480 by 360.
class ViewPaintGolden : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        plat::MoveWindow(m_view->GetSafeHwnd(), 0, 0, 480, 360, FALSE);
        Doc()->SetGridSettings(50.0 / 1270, 50.0 / 1270, FALSE, FALSE, 0xC0C0C0, TRUE);
        Doc()->AddGuide(2900, TRUE);
        m_view->SetZoom(0, 1.0);
        m_view->OnInitialUpdate();
        BuildScene();
        m_image = QImage(480, 360, QImage::Format_RGB32);
        // Magenta marks pixels that a paint leaves untouched, so a gap shows up in the comparison.
        m_image.fill(0xFF00FF);
    }

    // Returns a copy: a change reaches the object only through SetStyle. Reading first keeps the
    // fields a caller does not set. Both helpers need an object with IRectStyle, as the query's
    // result is not checked.
    RectData Style(CVlxObjectBase* object)
    {
        plat::ComPtr<IRectStyle> style;
        object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        RectData data;
        style->GetRectData(&data);
        return data;
    }
    void SetStyle(CVlxObjectBase* object, const RectData& data)
    {
        plat::ComPtr<IRectStyle> style;
        object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRectData(&data);
    }
    plat::ComPtr<ITextObject> Text(CVlxObjectBase* object)
    {
        plat::ComPtr<ITextObject> text;
        object->Core()->QueryInterface(IID_ITextObject, text.PutVoid());
        return text;
    }

    // A frame variant: sides, rounded corners, width (units), dash style, colour, fill.
    struct Frame {
        uint32_t sides;
        uint32_t corners;
        int32_t width;
        int32_t dash;
        uint32_t colour;
        int32_t background;
    };

    void BuildScene()
    {
        // Sides and corners are bit masks: 15 is all four, 5 is bits 0 and 2, and 0 is none, which
        // leaves only the fill.
        const Frame frames[] = {
            {15, 0, 13, 0, 0x000000, kNoBackground}, {5, 0, 13, 0, 0x000000, kNoBackground},
            {4, 0, 13, 0, 0x0000FF, kNoBackground},  {3, 0, 13, 0, 0x000000, kNoBackground},
            {0, 0, 13, 0, 0x000000, 0x80FF80},       {15, 15, 13, 0, 0x000000, kNoBackground},
            {15, 5, 13, 0, 0x800000, kNoBackground}, {15, 0, 60, 0, 0x0000FF, kNoBackground},
            {15, 0, 13, 1, 0x000000, kNoBackground}, {7, 0, 13, 2, 0x008000, kNoBackground},
            {15, 0, 0, 0, 0x000000, 0xFFE0C0},       {15, 15, 120, 0, 0x404040, 0xC0C0FF},
            {12, 0, 30, 0, 0x000000, kNoBackground}, {15, 0, 13, 5, 0x000000, 0xE0E0E0},
        };
        LONG x = 300;
        LONG y = 300;
        for (const Frame& f : frames) {
            CVlxObjectBase* rect = Make(kKindRect, {x, y, x + 700, y + 500});
            RectData data = Style(rect);
            data.rect.sides = f.sides;
            data.rect.corners = f.corners;
            data.rect.rounding = f.corners != 0;
            data.line.width = f.width;
            data.line.dashStyle = f.dash;
            data.line.colour = f.colour;
            data.fill.background = f.background;
            SetStyle(rect, data);
            x += 850;
            // Six frames fit a row, with x running from 300 to 4550 in steps of 850. The 14 frames
            // make rows of 6, 6 and 2 at y = 300, 950 and 1600, so the labels start at 2300.
            if (x > 5000) {
                x = 300;
                y += 650;
            }
        }
        // Labels: the default one, texts of each alignment, framed and filled, multi-line,
        // one over a filled rectangle and one straddling a frame.
        y += 700;
        Make(kKindStatic, {300, y, 1800, y + 400});
        struct Label {
            plat::Rect rect;
            const char* text;
            int32_t hAlign;
            int32_t vAlign;
            int32_t multiLine;
        } labels[] = {
            {{2000, y, 3500, y + 400}, "Centred", kTextAlignCentre, kTextAlignCentre, 0},
            {{3700, y, 5200, y + 600}, "Right, bottom", kTextAlignRight, kTextAlignBottom, 0},
            {{300, y + 700, 2300, y + 1500}, "Two lines of text that wrap", kTextAlignLeft, kTextAlignTop, 1},
            {{2500, y + 700, 3300, y + 1000}, "Cut off by its own frame", kTextAlignLeft, kTextAlignTop, 0},
        };
        for (const Label& l : labels) {
            CVlxObjectBase* label = Make(kKindStatic, l.rect);
            // The order fixes the indexes tests use: 0 centred, 1 right and bottom, 2 two lines, 3
            // cut off, and 4 the label over the fill added below. The default label above is not
            // in the list.
            m_labels.push_back(label);
            plat::ComPtr<ITextObject> text = Text(label);
            TextFormat format;
            // The format is read first so that only the alignment and the line mode change.
            text->GetTextFormat(&format);
            format.hAlign = l.hAlign;
            format.vAlign = l.vAlign;
            format.multiLine = l.multiLine;
            text->SetTextFormat(&format);
            text->SetText(l.text);
        }
        RectData framed = Style(m_labels[0]);
        framed.rect.sides = 15;
        framed.rect.corners = 15;
        framed.rect.rounding = 1;
        framed.fill.background = 0xC0FFFF;
        SetStyle(m_labels[0], framed);
        // Made before the label that lies on it, so it comes earlier in the layer's object list.
        m_under = Make(kKindRect, {3500, y + 700, 5400, y + 1500});
        RectData under = Style(m_under);
        under.fill.background = 0xFFC0C0;
        SetStyle(m_under, under);
        m_labels.push_back(Make(kKindStatic, {3700, y + 800, 5200, y + 1200}));
        Text(m_labels.back())->SetText("Over a fill");
        // Cells as small as the bench's, labels and frames in turn.
        y += 1700;
        for (int i = 0; i < 60; ++i) {
            // Thirty cells a row: cell 31 is column 1 of row 1, at cx = 405 and cy = y + 148. Each
            // is 85 by 128 units, leaving gaps of 20.
            const LONG cx = 300 + (i % 30) * 105;
            const LONG cy = y + (i / 30) * 148;
            CVlxObjectBase* cell = Make(i % 2 ? kKindStatic : kKindRect, {cx + 10, cy + 10, cx + 95, cy + 138});
            // Indexes with i % 4 == 3 are odd and so are labels, which Text needs; every second
            // label stays without a text of its own.
            if (i % 4 == 3) Text(cell)->SetText("x");
        }
        Make(kKindEllipse, {5200, 300, 6200, 1300});
        Make(kKindLine, {5200, 1500, 6400, 2400});
    }

    // Paints the whole view into the kept image (as a repaint of the screen does).
    const QImage& Paint()
    {
        // The image is not cleared first, so a pixel this paint misses keeps its value from the
        // paint before.
        auto dc = plat::DeviceContext::ForImage(&m_image);
        m_view->PaintView(dc.get(), nullptr);
        return m_image;
    }

    // A failure returns only from this helper, so the test goes on to its next picture.
    void ExpectGolden(const std::string& name)
    {
        const std::string path = vlxtest::TestDataPath("paint/" + name + ".png");
        for (int round = 0; round < 2; ++round) {
            // Copied, because the next round paints into the same image.
            const QImage shot = Paint().copy();
            // Writes the first paint and returns, so a regenerating run compares nothing.
            if (std::getenv("VLX_REGENERATE_GOLDENS")) {
                ASSERT_TRUE(shot.save(QString::fromStdString(path), "PNG")) << path;
                return;
            }
            // A loaded PNG may have another pixel format, and QImage counts images of different
            // formats as unequal.
            const QImage golden = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(golden.isNull()) << path;
            if (shot != golden) {
                shot.save(QString::fromStdString(vlxtest::MakeTempDir() + "/" + name + ".png"), "PNG");
                // "Paint 2" means that the first paint matched and the repaint went wrong, which
                // points at something kept between the two.
                ADD_FAILURE() << name << " differs from its golden image (paint " << round + 1 << ")";
                return;
            }
        }
    }

    // Tests call this after ResetView, so these positions are the last ones set before the paint.
    void ScrollTo(LONG x, LONG y)
    {
        plat::SetScrollPos(m_view->GetSafeHwnd(), plat::SB_HORZ, x, TRUE);
        plat::SetScrollPos(m_view->GetSafeHwnd(), plat::SB_VERT, y, TRUE);
    }

    std::vector<CVlxObjectBase*> m_labels;
    CVlxObjectBase* m_under = nullptr;
    QImage m_image;
};

TEST_F(ViewPaintGolden, ZoomsAndScrollsPaintTheirImages)
{
    ExpectGolden("zoom100");
    plat::Point anchor(200, 200);
    m_view->PanBy(&anchor, {163, 147}); // the hand tool's path: 37 and 53 pixels on
    ExpectGolden("zoom100-scrolled");
    m_view->SetZoom(0, 4.0);
    m_view->ResetView(true, true);
    ScrollTo(1000, 850);
    ExpectGolden("zoom400");
    ScrollTo(97, 1203);
    ExpectGolden("zoom400-scrolled");
    m_view->SetZoom(0, 0.5);
    m_view->ResetView(true, true);
    ScrollTo(0, 0);
    ExpectGolden("zoom50");
    // Back to the starting zoom and position, which must give the first image again: nothing from
    // the other zooms or scroll positions may remain.
    m_view->SetZoom(0, 1.0);
    m_view->ResetView(true, true);
    ScrollTo(0, 0);
    ExpectGolden("zoom100");
}

TEST_F(ViewPaintGolden, AnUpdateRectanglePaintsOnlyWithinIt)
{
    // A full paint comes first, so the partial one meets whatever the view keeps from it; the fill
    // then makes every pixel painted afterwards recognisable.
    Paint();
    m_image.fill(0xFF00FF);
    // Through labels, frames and the small cells.
    const plat::Rect update(57, 101, 333, 297);
    {
        // The inner block ends the device context before the pixels are read.
        auto dc = plat::DeviceContext::ForImage(&m_image);
        dc->IntersectClipRect(update);
        m_view->PaintView(dc.get(), &update);
    }
    const QImage golden = QImage(QString::fromStdString(vlxtest::TestDataPath("paint/zoom100.png")))
                              .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull());
    for (int y = 0; y < m_image.height(); ++y)
        for (int x = 0; x < m_image.width(); ++x) {
            // The right and bottom edges lie outside: x runs from 57 to 332 and y from 101 to 296.
            // Inside, the partial paint must equal the same part of the full picture; outside, the
            // magenta must be intact.
            const bool inside = update.PtInRect({x, y});
            ASSERT_EQ(m_image.pixel(x, y), inside ? golden.pixel(x, y) : 0xFFFF00FFu) << x << ", " << y;
        }
}

TEST_F(ViewPaintGolden, ChangesBetweenPaintsAreShown)
{
    // Painted before the changes, so that anything the view keeps is filled with the old state and
    // would show if it were used again.
    Paint();
    Paint();
    // New text, the block's bytes changed in place (same length), a new block, a fill
    // behind a label and a moved label.
    Text(m_labels[0])->SetText("Changed");
    // This is the object's own block. Writing into it calls no setter and keeps handle and size,
    // so only the bytes tell that the text changed.
    plat::HGLOBAL* handle = Text(m_labels[1])->GetRtfHandle();
    ASSERT_TRUE(handle && *handle);
    auto* bytes = static_cast<char*>(plat::GlobalLock(*handle));
    const std::string rtf(bytes, plat::GlobalSize(*handle));
    // The search runs on a copy, but the offset is the same in the block; "Right" and "Wrong" are
    // both five bytes long.
    const size_t at = rtf.find("Right");
    ASSERT_NE(at, std::string::npos);
    std::memcpy(bytes + at, "Wrong", 5);
    plat::GlobalUnlock(*handle);
    std::string other(static_cast<const char*>(plat::GlobalLock(*Text(m_labels[2])->GetRtfHandle())),
                      plat::GlobalSize(*Text(m_labels[2])->GetRtfHandle()));
    plat::GlobalUnlock(*Text(m_labels[2])->GetRtfHandle());
    const size_t two = other.find("Two");
    ASSERT_NE(two, std::string::npos);
    other.replace(two, 3, "Six");
    // The opposite case: the size stays the same, as "Six" is as long as "Two", but the text
    // arrives in a new block through the setter.
    const plat::HGLOBAL copy = plat::GlobalAlloc(plat::GMEM_MOVEABLE, other.size());
    std::memcpy(plat::GlobalLock(copy), other.data(), other.size());
    plat::GlobalUnlock(copy);
    ASSERT_EQ(Text(m_labels[2])->SetRtfHandle(copy), S_OK);
    RectData under = Style(m_under);
    under.fill.background = 0x80C0FF;
    SetStyle(m_under, under);
    plat::Rect moved = Position(m_labels[4]);
    // The label moves from (3700, 3100) to (3830, 3170) and still lies wholly on m_under, so both
    // its old and its new place must show the new fill.
    moved.Offset(130, 70);
    plat::ComPtr<IRectStyle> style;
    m_labels[4]->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
    style->SetRect(&moved);
    // Style and core each hold the rectangle, so both are moved, as in Make.
    m_labels[4]->Core()->SetPosition(moved.left, moved.top, moved.right, moved.bottom);
    ExpectGolden("changed");
}

} // namespace
