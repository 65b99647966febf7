/*
 * Reads small RTF texts into documents that use the twips layout and checks where their lines fall
 * and what RenderRange draws. LaidOutLines supplies the reference geometry in twips; the helpers
 * turn it into line texts or pixel rows, which are compared with an image or with text extracted
 * from a PDF. RenderRange returns the first character it did not fit, so its result is checked
 * along with the ink. Pixels are read only after the context has been flushed or destroyed.
 */
#include "platform/richtext/TwipsLayout.h"

#include "platform/gdi/GdiContext.h"
#include "platform/gdi/tests/GdiTestSupport.h"
#include "platform/richtext/RtfReader.h"

#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace plat;

namespace {

// \fs24 is 12 points. At three inches the first paragraph wraps into several lines, while the
// second fits on one.
constexpr const char* kParagraph =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 "
    "The quick brown fox jumps over the lazy dog while seven wizards box with jugs of liquor, "
    "and every sphinx of black quartz judges the vow.\\par "
    "Second paragraph.}";

// A document in the twips layout holding rtf.
std::unique_ptr<QTextDocument> Document(const char* rtf)
{
    auto document = std::make_unique<QTextDocument>();
    UseTwipsLayout(document.get());
    // An EXPECT, because ASSERT cannot be used in a function that returns a value; after a failed
    // read the caller still gets the document.
    EXPECT_TRUE(ReadRtf(rtf, document.get()).ok);
    return document;
}

// The text of each laid-out line, without the paragraph separators.
QStringList LineTexts(QTextDocument* document)
{
    const std::vector<LaidOutLine> lines = LaidOutLines(document);
    const QString text = document->toPlainText();
    QStringList texts;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int end = i + 1 < lines.size() ? lines[i + 1].firstChar : static_cast<int>(text.size());
        // Trimming drops the space left at a wrap as well as the newline that toPlainText puts
        // between paragraphs.
        texts << text.mid(lines[i].firstChar, end - lines[i].firstChar).trimmed();
    }
    return texts;
}

// The rightmost inked column of each band of rows [top, bottom) given in twips; -1 for none.
std::vector<int> InkRightPerLine(const QImage& image, const std::vector<LaidOutLine>& lines, double dpi)
{
    std::vector<int> rights;
    for (const LaidOutLine& line : lines) {
        // The band is a pixel smaller at both ends, so ink of a neighbouring line on a shared row
        // is not counted. A line from 276 to 552 twips at 96 dpi spans 18.4 to 36.8 pixels, and
        // rows 19 to 34 are searched.
        const int top = static_cast<int>(line.top * dpi / kTwipsPerInch) + 1;
        const int bottom = static_cast<int>((line.top + line.height) * dpi / kTwipsPerInch) - 1;
        int right = -1;
        // Each row is scanned from the right edge only down to the best column so far. The mask
        // leaves alpha out of the comparison with white.
        for (int y = top; y < bottom && y < image.height(); ++y)
            for (int x = image.width() - 1; x > right; --x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) right = x;
        rights.push_back(right);
    }
    return rights;
}

QImage ImageAt(int dpi, int width, int height)
{
    QImage image = gditest::WhiteImage(width, height);
    // QImage keeps whole dots per metre, so the value is rounded: 96 dpi becomes 3780.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    return image;
}

} // namespace

TEST(TwipsLayout, LinesWrapAtTheWidthAndCountParagraphBreaksAsOnePosition)
{
    auto document = Document(kParagraph);
    SetLayoutWidth(document.get(), 3 * kTwipsPerInch);
    EXPECT_EQ(LayoutWidth(document.get()), 3 * kTwipsPerInch);
    const std::vector<LaidOutLine> lines = LaidOutLines(document.get());
    // Must stop the test here, since the checks below index the lines and call back().
    ASSERT_GE(lines.size(), 4u);
    const QString text = document->toPlainText();
    // toPlainText has one newline for the paragraph break, so the two positions agree only if the
    // layout counts the break as one as well.
    EXPECT_EQ(lines.back().firstChar, text.indexOf("Second"));
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_GT(lines[i].firstChar, lines[i - 1].firstChar);
        EXPECT_NEAR(lines[i].top, lines[i - 1].top + lines[i - 1].height, 1e-6);
        // 12-point Liberation Sans: 13.8 points a line.
        EXPECT_NEAR(lines[i].height, 276, 1);
    }
    const QSizeF size = LayoutSize(document.get());
    EXPECT_LE(size.width(), 3 * kTwipsPerInch);
    EXPECT_NEAR(size.height(), lines.back().top + lines.back().height, 1e-6);

    // A width of -1 turns wrapping off: one line for each paragraph, the first longer than six
    // inches.
    SetLayoutWidth(document.get(), -1);
    EXPECT_EQ(LayoutWidth(document.get()), -1);
    EXPECT_EQ(LaidOutLines(document.get()).size(), 2u);
    EXPECT_GT(LayoutSize(document.get()).width(), 6 * kTwipsPerInch);

    // An empty document still has a line with the height of its font but no width.
    QTextDocument empty;
    UseTwipsLayout(&empty);
    SetLayoutWidth(&empty, 1000);
    EXPECT_EQ(LaidOutLines(&empty).size(), 1u);
    EXPECT_GT(LayoutSize(&empty).height(), 100);
    EXPECT_EQ(LayoutSize(&empty).width(), 0);
}

// The same text breaks at the same characters at 96 and 192 dpi and in a PDF, and a
// rectangle too short for all lines stops at the first line that does not fit.
TEST(TwipsLayout, RenderRangeBreaksAlikeOnEveryDevice)
{
    auto document = Document(kParagraph);
    const QRectF rect(0, 0, 3 * kTwipsPerInch, 4 * kTwipsPerInch);
    // The reference lines are measured at the rectangle's width, then the width goes back to -1.
    // RenderRange must therefore wrap to the rectangle by itself and afterwards put -1 back.
    SetLayoutWidth(document.get(), rect.width());
    const std::vector<LaidOutLine> lines = LaidOutLines(document.get());
    const QStringList texts = LineTexts(document.get());
    SetLayoutWidth(document.get(), -1);
    // characterCount includes the final paragraph separator; without it this is the position
    // returned when all the text fits.
    const long end = document->characterCount() - 1;

    std::vector<int> rightsAt96;
    for (int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        // Four inches wide for a three-inch rectangle, so ink running past the right side would
        // still land in the image and be noticed.
        QImage image = ImageAt(dpi, 4 * dpi, 4 * dpi);
        auto dc = GdiContext::ForImage(&image);
        EXPECT_EQ(RenderRange(document.get(), dc.get(), rect, 0, -1, false, true), end);
        dc->Flush();
        EXPECT_EQ(LayoutWidth(document.get()), -1) << "the document's width is restored";
        const std::vector<int> rights = InkRightPerLine(image, lines, dpi);
        // The pass at 96 dpi sets the reference and must come first; the pass at 192 expects each
        // line to end at twice its column, so 250 allows 497 to 503.
        if (rightsAt96.empty()) {
            rightsAt96 = rights;
            for (int right : rights) EXPECT_GT(right, 0);
            EXPECT_LE(*std::max_element(rights.begin(), rights.end()), 3 * dpi);
        } else {
            ASSERT_EQ(rights.size(), rightsAt96.size());
            for (size_t i = 0; i < rights.size(); ++i) EXPECT_NEAR(rights[i], 2 * rightsAt96[i], 3) << i;
        }
    }

    // Two lines fit; the third line's first character is the first not drawn.
    const double twoLines = lines[1].top + lines[1].height + 10;
    // The image has room for the third line too, so its absence comes from the rectangle and not
    // from the image's edge. With lines of about 276 twips the rectangle is some 562 high, and a
    // third line would need 828.
    QImage image = ImageAt(96, 400, 400);
    auto dc = GdiContext::ForImage(&image);
    EXPECT_EQ(RenderRange(document.get(), dc.get(), QRectF(0, 0, rect.width(), twoLines), 0, -1, false, true),
              lines[2].firstChar);
    dc->Flush();
    EXPECT_EQ(InkRightPerLine(image, {lines[2]}, 96).front(), -1) << "nothing below the lines that fit";
    // From the third line on, a range that ends inside the fourth line all fits.
    EXPECT_EQ(RenderRange(document.get(), nullptr, QRectF(0, 0, rect.width(), twoLines), lines[2].firstChar,
                          lines[3].firstChar + 2, false, false),
              lines[3].firstChar + 2);
    // Nothing fits: the first character is returned.
    EXPECT_EQ(RenderRange(document.get(), nullptr, QRectF(0, 0, rect.width(), 100), 5, -1, false, false), 5);

    // Only the PDF part needs the tool, so the skip comes after the image checks have run.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("range.pdf");
    {
        // The inner scope destroys the context and then the writer, so the file is complete before
        // pdftotext opens it.
        QPdfWriter writer(path);
        writer.setResolution(600);
        auto pdf = GdiContext::ForPagedDevice(&writer);
        ASSERT_GT(pdf->StartDoc("range"), 0);
        ASSERT_GT(pdf->StartPage(), 0);
        EXPECT_EQ(RenderRange(document.get(), pdf.get(), rect, 0, -1, false, true), end);
        ASSERT_GT(pdf->EndPage(), 0);
        ASSERT_GT(pdf->EndDoc(), 0);
    }
    QProcess process;
    // "-layout" keeps the lines as they stand on the page, and the last "-" sends the text to
    // standard output.
    process.start(pdftotext, {"-layout", path, "-"});
    ASSERT_TRUE(process.waitForFinished(60000));
    QStringList pdfLines;
    // Blank lines, and the form feed that ends a page, are dropped; simplified() removes the
    // padding that "-layout" may add, so the lines can equal the trimmed ones in texts.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (!line.trimmed().isEmpty()) pdfLines << line.simplified();
    EXPECT_EQ(pdfLines, texts);
}

// Alignment works inside rectangles far wider than the device, and the text follows the
// device position of the logical origin.
TEST(TwipsLayout, DrawnLinesLeaveTheContextsOwnClipAndMapping)
{
    // Text narrowed to its first two lines inside a context clip, then a band the context
    // fills across the page: the band follows the context's clip and mapping, not the
    // text's, just as when a fresh context fills it.
    auto document = Document(kParagraph);
    SetLayoutWidth(document.get(), 3 * kTwipsPerInch);
    const std::vector<LaidOutLine> lines = LaidOutLines(document.get());
    const QRectF twoLines(0, 0, 3 * kTwipsPerInch, lines[1].top + lines[1].height + 10);
    Brush black(RGB(0, 0, 0));
    const auto clipped = [](GdiContext* dc) { dc->IntersectClipRect(0, 0, 150, 400); };
    // The band lies far below the two text lines, which end near row 37. A clip left over from the
    // text would cut it off, and a mapping left in twips would move row 300 to about row 20.
    const auto band = [&black](GdiContext* dc) { dc->FillRect(Rect(0, 300, 400, 320), &black); };

    QImage image = ImageAt(96, 400, 400);
    {
        auto dc = GdiContext::ForImage(&image);
        clipped(dc.get());
        RenderRange(document.get(), dc.get(), twoLines, 0, -1, false, true);
        band(dc.get());
    }
    // The expected image gets its text and its band from two separate contexts, so nothing set
    // while drawing the text can reach the band.
    QImage expected = ImageAt(96, 400, 400);
    {
        auto dc = GdiContext::ForImage(&expected);
        clipped(dc.get());
        RenderRange(document.get(), dc.get(), twoLines, 0, -1, false, true);
    }
    {
        auto dc = GdiContext::ForImage(&expected);
        clipped(dc.get());
        band(dc.get());
    }
    // Comparing the images alone would pass if the band were missing from both. Column 100 is
    // inside the context's clip and must be black; column 200 is beyond its edge at 150 and must
    // stay white.
    EXPECT_EQ(image.pixel(100, 310) & 0xFFFFFF, 0u);
    EXPECT_EQ(image.pixel(200, 310) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image, expected);
}

TEST(TwipsLayout, AlignsInsideVeryWideRectangles)
{
    constexpr int kWidthPixels = 300;
    // 300 pixels are 4500 twips; multiplying before dividing keeps the integer result exact.
    constexpr int kWidthTwips = kWidthPixels * kTwipsPerInch / 96;
    struct Case {
        const char* align;
        QRectF rect;
        int originX;
        double expectedCentre; // -1: check the right edge instead
        int expectedRight;
    };
    // In the first case the right edge at 4499 twips falls in pixel 299. In the second, the middle
    // of -28268 and 32767 is 2249.5 twips, about pixel 150. In the third, 2250 twips is pixel 150,
    // moved to 190 by the origin.
    const Case cases[] = {
        {"\\qr", QRectF(QPointF(-32767, 0), QPointF(kWidthTwips - 1, 1440)), 0, -1, kWidthPixels - 1},
        {"\\qc", QRectF(QPointF(kWidthTwips - 32768, 0), QPointF(32767, 1440)), 0, kWidthPixels / 2.0, 0},
        {"\\qr", QRectF(QPointF(-32767, 0), QPointF(kWidthTwips / 2, 1440)), 40, -1, kWidthPixels / 2 + 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.align) + " origin " + std::to_string(c.originX));
        // The space before HIH only ends the alignment word and is not text, hence the three
        // characters RenderRange returns below.
        const std::string rtf = std::string("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24") + c.align + " HIH}";
        auto document = Document(rtf.c_str());
        QImage image = ImageAt(96, kWidthPixels, 60);
        auto dc = GdiContext::ForImage(&image);
        dc->SetViewportOrg(c.originX, 0);
        EXPECT_EQ(RenderRange(document.get(), dc.get(), c.rect, 0, -1, false, true), 3);
        dc->Flush();
        const QRect ink = gditest::InkBox(image);
        // The edges of an invalid box mean nothing, so a blank image stops the test here.
        ASSERT_TRUE(ink.isValid());
        // QRect::right() is the last column inside the box, so one is added for the centre:
        // columns 130 to 169 give 150.
        if (c.expectedCentre >= 0) EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, c.expectedCentre, 2);
        else EXPECT_NEAR(ink.right(), c.expectedRight, 3);
    }
}

// Paragraph lengths read from RTF are twips in the layout.
TEST(TwipsLayout, ParagraphLengthsFromRtfLayOutInTwips)
{
    auto document = Document(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\\li720 first\\par"
        "\\pard\\sb300\\sl-480\\slmult0 second\\par\\pard third}");
    const std::vector<LaidOutLine> lines = LaidOutLines(document.get());
    // One line for each paragraph, so the indexes below stand for first, second and third.
    ASSERT_EQ(lines.size(), 3u);
    const QTextLine first = document->begin().layout()->lineAt(0);
    EXPECT_NEAR(first.x(), 720, 1e-6);
    // \sb300 adds 300 twips between the bottom of the first line and the top of the second.
    EXPECT_NEAR(lines[1].top, lines[0].top + lines[0].height + 300, 1);
    // A negative \sl sets an exact line height, here 480 twips in place of the font's own. \pard
    // clears the spacing again, so nothing is added above the third paragraph.
    EXPECT_NEAR(lines[2].top, lines[1].top + 480, 1);
}
