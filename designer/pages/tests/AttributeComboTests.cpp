// The owner-drawn line-width combo: its item texts and the fraction glyphs of the resource
// library, drawn in the colours of the item's state.
#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"
#include "common/ResourceBitmaps.h"
#include "designer/model/tests/ModelTestDocument.h"

#include <QComboBox>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(LineWidthCombo, ShowsHairlineFractionsAndPoints)
{
    RecordingWindow page;
    ASSERT_TRUE(page.Create("page", plat::WS_VISIBLE, plat::Rect(0, 0, 200, 100), nullptr));
    CLineWidthCombo combo;
    QComboBox* box = combo.CreateCombo(page.GetWidget(), 1123);
    combo.Fill();
    ASSERT_EQ(box->count(), 28);

    const QImage strip = LoadVlxBitmap(402);
    ASSERT_FALSE(strip.isNull());
    const QPalette palette = box->palette();
    const QImage normal =
        MapBitmapColors(strip, {{0x000000, palette.color(QPalette::Text)}, {0xC0C0C0, palette.color(QPalette::Base)}});
    for (int item = 1; item <= 3; ++item) {
        QImage drawn(100, 15, QImage::Format_ARGB32);
        drawn.fill(Qt::magenta);
        {
            QPainter painter(&drawn);
            combo.DrawItem(painter, drawn.rect(), item, {});
        }
        // The glyph sits 2 pixels from the left, vertically centred (row 3 of 15).
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(drawn.pixel(2 + x, 3 + y), normal.pixel((item - 1) * 7 + x, y))
                    << item << " " << x << "," << y;
    }
    page.DestroyWindow();
}

} // namespace

namespace {

TEST(AlignmentPicker, DrawsThreeLinesOfTheAlignmentInItsSquare)
{
    RecordingWindow page;
    ASSERT_TRUE(page.Create("page", plat::WS_VISIBLE, plat::Rect(0, 0, 200, 100), nullptr));
    CPickerButton picker;
    ASSERT_TRUE(picker.CreateButton(page.GetWidget(), 1104));
    QWidget* button = picker.GetWidget();
    button->setFixedSize(60, 22);
    const QRgb line = button->palette().color(QPalette::Shadow).rgb();
    const QRgb white = QColor(Qt::white).rgb();
    // Left and top: lines from 2 to 8, 2 to 7 and 2 to 8 pixels into the 14-pixel square
    // centred over the value area (x 15, y 4), two pixels apart from y 6.
    picker.m_hAlign = 1;
    picker.m_vAlign = 1;
    QImage drawn(60, 22, QImage::Format_ARGB32);
    button->render(&drawn);
    const int lefts[3] = {17, 17, 17};
    const int rights[3] = {23, 22, 23};
    for (int i = 0; i < 3; ++i) {
        const int y = 6 + 2 * i;
        EXPECT_EQ(drawn.pixel(lefts[i], y), line) << i;
        EXPECT_EQ(drawn.pixel(rights[i], y), line) << i;
        EXPECT_EQ(drawn.pixel(rights[i] + 1, y), white) << i;
        EXPECT_EQ(drawn.pixel(lefts[i] - 1, y), white) << i;
    }
    // Several alignments: no glyph.
    picker.m_vAlign = -1;
    button->render(&drawn);
    EXPECT_NE(drawn.pixel(17, 6), line);
    page.DestroyWindow();
}

} // namespace
