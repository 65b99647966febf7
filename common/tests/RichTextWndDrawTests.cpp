// Rendering checks on the ink itself (where coloured pixels fall, how many lines of ink
// there are and how wide they run) rather than stored reference pictures, which would
// break with every font version.
#include "common/api/testing/RichTextWndTestSupport.h"
#include "common/RichTextStream.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/tests/CountingPaintDevice.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace rtftest;

namespace {

using PixelTest = std::function<bool(QRgb)>;

bool IsInk(QRgb p) { return qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200; }
bool IsRed(QRgb p) { return qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90; }
bool IsGreen(QRgb p) { return qGreen(p) > 70 && qRed(p) < 60 && qBlue(p) < 60; }
bool IsBlue(QRgb p) { return qBlue(p) > 160 && qRed(p) < 90 && qGreen(p) < 90; }

// The box of the pixels that pass; empty when none does.
QRect InkBox(const QImage& image, const PixelTest& test)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// Rows of ink separated by blank rows: each band's ink box.
std::vector<QRect> InkLines(const QImage& image)
{
    std::vector<QRect> lines;
    QRect current;
    for (int y = 0; y < image.height(); ++y) {
        QRect row;
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y))) row |= QRect(x, y, 1, 1);
        if (row.isEmpty()) {
            if (!current.isEmpty()) lines.push_back(current);
            current = QRect();
        } else {
            current |= row;
        }
    }
    if (!current.isEmpty()) lines.push_back(current);
    return lines;
}

QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A hidden render-only window over the rectangle, loaded from nothing: each Draw brings
// its own block, as the text objects' renderers do.
struct Renderer {
    // withoutSource: made as the kept renderers are, with no block to load at all; settings
    // changes the creation's paragraph settings.
    Renderer(const Host& host, int width, int height, int multiLine, double zoom, bool withoutSource = false,
             const std::function<void(RichTextCreateInfo&)>& settings = {})
    {
        window.SetZoom(zoom);
        RichTextCreateInfo info = EditorInfo(host, withoutSource ? nullptr : &empty, nullptr, width, height);
        if (settings) settings(info);
        info.renderOnly = 1;
        info.multiLine = multiLine;
        created = window.CreateFromRtf(info);
    }
    // The text of each line the control laid out.
    std::vector<std::string> Lines()
    {
        CRichTextCtrl& control = *window.GetControl();
        const std::string text = control.GetText();
        std::vector<std::string> lines;
        for (int line = 0; line < control.GetLineCount(); ++line) {
            const int first = control.LineIndex(line);
            const int next = control.LineIndex(line + 1);
            std::string part = text.substr(static_cast<size_t>(first),
                                           next < 0 ? std::string::npos : static_cast<size_t>(next - first));
            while (!part.empty() && (part.back() == ' ' || part.back() == '\r' || part.back() == '\n')) part.pop_back();
            lines.push_back(part);
        }
        return lines;
    }
    plat::HGLOBAL empty = nullptr;
    CRichTextWnd window;
    bool created = false;
};

const std::string kParagraph =
    "The quick brown fox jumps over the lazy dog and keeps running across the wide green "
    "field until the night falls over the quiet hills.";

} // namespace

TEST(RichTextWndDraw, AOneLineTextWiderThanItsTargetShowsTheEndItsAlignmentNames)
{
    Host host;
    Block block(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;"
        "\\red0\\green0\\blue255;}\\f0\\fs40\\b\\cf1 AAA\\cf2 BBBBBBBBBB\\cf3 CCC\\par}");
    const QRect target(20, 10, 100, 40);
    struct Case {
        long hAlign;
        bool red, green, blue;
    };
    for (const Case& c : {Case{1, true, true, false}, Case{2, false, true, true}, Case{0, false, true, false}}) {
        SCOPED_TRACE(c.hAlign);
        Renderer renderer(host, target.width(), target.height(), 0, 1.0);
        ASSERT_TRUE(renderer.created);
        QImage image = WhiteImage(140, 60);
        auto dc = plat::DeviceContext::ForImage(&image);
        renderer.window.Draw(dc.get(), target.left(), target.top(), target.right() + 1, target.bottom() + 1,
                             block.handle, 1, c.hAlign, 0, 0);
        dc.reset();
        const QRect ink = InkBox(image, IsInk);
        ASSERT_FALSE(ink.isEmpty());
        // The clip takes in the rectangle's right and bottom rows.
        EXPECT_TRUE(target.adjusted(0, 0, 1, 1).contains(ink)) << ink.x() << "," << ink.right();
        EXPECT_EQ(!InkBox(image, IsRed).isEmpty(), c.red);
        EXPECT_EQ(!InkBox(image, IsGreen).isEmpty(), c.green);
        EXPECT_EQ(!InkBox(image, IsBlue).isEmpty(), c.blue);
        // The shown end meets its edge of the target.
        if (c.hAlign == 1) {
            EXPECT_LE(InkBox(image, IsRed).left() - target.left(), 4);
        } else if (c.hAlign == 2) {
            EXPECT_LE(target.right() - InkBox(image, IsBlue).right(), 4);
        }
    }
}

TEST(RichTextWndDraw, AParagraphBreaksAtTheSameCharactersAtEveryZoom)
{
    Host host;
    Block block(Rtf(kParagraph, 20));
    Renderer normal(host, 150, 200, 1, 1.0);
    Renderer doubled(host, 300, 400, 1, 2.0);
    ASSERT_TRUE(normal.created && doubled.created);
    QImage small = WhiteImage(150, 200);
    QImage large = WhiteImage(300, 400);
    auto smallDc = plat::DeviceContext::ForImage(&small);
    auto largeDc = plat::DeviceContext::ForImage(&large);
    normal.window.Draw(smallDc.get(), 0, 0, 150, 200, block.handle, 1, 1, 0, 0);
    doubled.window.Draw(largeDc.get(), 0, 0, 300, 400, block.handle, 1, 1, 0, 0);
    smallDc.reset();
    largeDc.reset();

    const std::vector<std::string> lines = normal.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(doubled.Lines(), lines);
    // The drawn text breaks where the control does: as many lines of ink, each twice as
    // wide at twice the zoom.
    const std::vector<QRect> smallInk = InkLines(small);
    const std::vector<QRect> largeInk = InkLines(large);
    ASSERT_EQ(smallInk.size(), lines.size());
    ASSERT_EQ(largeInk.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NEAR(largeInk[i].right(), 2 * smallInk[i].right(), 6) << i;
}

TEST(RichTextWndDraw, APrintedParagraphBreaksWhereTheScreenDoes)
{
    Host host;
    Block block(Rtf(kParagraph, 20));
    Renderer screen(host, 150, 200, 1, 1.0);
    ASSERT_TRUE(screen.created);
    QImage image = WhiteImage(150, 200);
    auto screenDc = plat::DeviceContext::ForImage(&image);
    screen.window.Draw(screenDc.get(), 0, 0, 150, 200, block.handle, 1, 1, 0, 0);
    const std::vector<std::string> expected = screen.Lines();
    ASSERT_GE(expected.size(), 4u);

    // The printer's renderer measures at the printer's pixels: 150 screen pixels at 96 dpi
    // are 1,875 at 1,200 dpi.
    constexpr int kDpi = 1200;
    constexpr double kScale = kDpi / 96.0;
    const int width = 1875;
    const int height = 2500;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("paragraph.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(kDpi);
        auto dc = plat::DeviceContext::ForPrinter(&writer);
        ASSERT_GT(dc->StartDoc("paragraph"), 0);
        ASSERT_GT(dc->StartPage(), 0);
        // The forms' mapping: 1,270 units per inch.
        dc->SetMapMode(plat::MM_ANISOTROPIC);
        dc->SetWindowExt(1270, 1270);
        dc->SetViewportExt(kDpi, kDpi);
        Renderer printer(host, width, height, 1, kScale);
        ASSERT_TRUE(printer.created);
        printer.window.DrawWithSelection(dc.get(), 600, 600, 600 + width - 1, 600 + height, block.handle, 1, 1, 0, 0);
        ASSERT_GT(dc->EndPage(), 0);
        ASSERT_GT(dc->EndDoc(), 0);
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    std::vector<std::string> printed;
    for (QString line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        line = line.simplified();
        if (!line.isEmpty()) printed.push_back(line.toStdString());
    }
    EXPECT_EQ(printed, expected);
}

namespace {

// What a printed character looks like in the control: its size, colour and effects, and
// its paragraph's alignment, numbering and spacing.
struct PrintedCharacter {
    LONG height = 0;
    COLORREF colour = 0;
    DWORD effects = 0;
    plat::WORD alignment = 0;
    plat::WORD numbering = 0;
    plat::BYTE spacingRule = 0;
    LONG spacing = 0;
    LONG before = 0;
    LONG after = 0;
    bool operator==(const PrintedCharacter&) const = default;
};

// Prints block through a renderer at zoom into a PDF page of the forms' mapping and reads
// back, character by character, what the renderer drew.
std::vector<PrintedCharacter> PrintedAt(const Host& host, plat::HGLOBAL block, double zoom, uint32_t lineSpacing,
                                        long bullet, const QString& path)
{
    constexpr int kDpi = 600;
    QPdfWriter writer(path);
    writer.setResolution(kDpi);
    auto dc = plat::DeviceContext::ForPrinter(&writer);
    dc->StartDoc("sizes");
    dc->StartPage();
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    dc->SetWindowExt(1270, 1270);
    dc->SetViewportExt(kDpi, kDpi);
    Renderer printer(host, 1200, 900, 1, zoom);
    EXPECT_TRUE(printer.created);
    printer.window.DrawWithSelection(dc.get(), 100, 100, 1300, 1000, block, 1, 2, bullet, lineSpacing);
    dc->EndPage();
    dc->EndDoc();
    CRichTextCtrl& control = *printer.window.GetControl();
    std::vector<PrintedCharacter> characters;
    for (long i = 0; i < control.GetTextLength(); ++i) {
        control.SetSel(i, i + 1);
        plat::CharFormat2 format;
        control.GetSelectionCharFormat(format);
        plat::ParaFormat2 paragraph;
        control.GetParaFormat(paragraph);
        characters.push_back({format.yHeight, format.crTextColor, format.dwEffects, paragraph.wAlignment,
                              paragraph.wNumbering, paragraph.bLineSpacingRule, paragraph.dyLineSpacing,
                              paragraph.dySpaceBefore, paragraph.dySpaceAfter});
    }
    return characters;
}

} // namespace

// The printer renderer measures the text at the zoom and prints it at the block's own sizes,
// spacing and colours: whatever the zoom, it prints what a renderer at 100 % prints.
TEST(RichTextWndDraw, PrintingAtAnyZoomPrintsTheBlocksOwnFormats)
{
    const std::string head =
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}";
    const std::vector<std::string> rtfs = {
        head + "\\pard\\f0\\fs20 Uniform ten points\\par}",
        head + "\\pard\\f0\\fs19 Odd \\fs21 sizes \\fs7 tiny \\b\\fs95 huge\\b0\\par}",
        head + "\\pard\\sl-400\\slmult0\\f1\\fs31 Exact \\cf1 red\\cf0\\par\\pard\\sa120\\fs23 Second\\par}",
        head + "\\pard\\qc\\fs3 x\\fs1 y\\fs255 z\\par}",
    };
    // Zooms where truncating height x zoom and rounding back would miss by one; one below 1.
    const std::vector<double> zooms = {1.03, 1.25, 6.25, 12.5, 0.75};
    const std::vector<uint32_t> spacings = {0, 0x04000000 | 300, 0x05000000 | 27};
    Host host;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sizes.pdf"));
    for (const std::string& rtf : rtfs) {
        Block block(rtf);
        for (uint32_t spacing : spacings) {
            for (long bullet : {0L, 1L}) {
                const std::vector<PrintedCharacter> expected =
                    PrintedAt(host, block.handle, 1.0, spacing, bullet, path);
                ASSERT_FALSE(expected.empty());
                for (double zoom : zooms)
                    EXPECT_EQ(PrintedAt(host, block.handle, zoom, spacing, bullet, path), expected)
                        << rtf << " zoom " << zoom << " spacing " << spacing << " bullet " << bullet;
            }
        }
    }
}

namespace {

constexpr int kRecordingDpi = 600;

// An engine that writes down every call a drawing makes that shows on paper: text with its
// place and font, shapes, and the state they are drawn in.
class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        QString line = QStringLiteral("state");
        if (state.state() & DirtyTransform) {
            const QTransform t = state.transform();
            line += QStringLiteral(" transform %1 %2 %3 %4 %5 %6")
                        .arg(t.m11())
                        .arg(t.m12())
                        .arg(t.m21())
                        .arg(t.m22())
                        .arg(t.dx())
                        .arg(t.dy());
        }
        if (state.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
            const QRectF clip = state.painter()->clipBoundingRect();
            line += QStringLiteral(" clip %1 %2 %3 %4 %5")
                        .arg(state.isClipEnabled())
                        .arg(clip.x())
                        .arg(clip.y())
                        .arg(clip.width())
                        .arg(clip.height());
        }
        if (state.state() & DirtyPen) line += QStringLiteral(" pen ") + state.pen().color().name();
        calls << line;
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override
    {
        calls << QStringLiteral("pixmap %1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    void drawPath(const QPainterPath& path) override
    {
        const QRectF r = path.boundingRect();
        calls << QStringLiteral("path %1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        QString line = QStringLiteral("polygon");
        for (int i = 0; i < count; ++i) line += QStringLiteral(" %1,%2").arg(points[i].x()).arg(points[i].y());
        calls << line;
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        calls << QStringLiteral("text %1,%2 %3 %4 %5 weight %6 italic %7")
                     .arg(at.x())
                     .arg(at.y())
                     .arg(item.text(), item.font().family())
                     .arg(item.font().pointSizeF())
                     .arg(item.font().weight())
                     .arg(item.font().italic());
    }
    Type type() const override { return User; }

    QStringList calls;
};

// What a drawing hands the painter of a 600-dpi device in the forms' mapping (1,270 units
// per inch).
QStringList PainterCalls(const std::function<void(plat::DeviceContext*)>& draw)
{
    vlxtest::EnginePaintDevice<RecordingEngine> device(4 * kRecordingDpi, kRecordingDpi);
    {
        auto dc = plat::DeviceContext::ForPaintDevice(&device);
        dc->SetMapMode(plat::MM_ANISOTROPIC);
        dc->SetWindowExt(1270, 1270);
        dc->SetViewportExt(kRecordingDpi, kRecordingDpi);
        draw(dc.get());
    }
    return device.Engine().calls;
}

// Lines of text drawn.
qsizetype TextCalls(const QStringList& calls)
{
    return calls.filter(QRegularExpression(QStringLiteral("^text "))).size();
}

} // namespace

// A printer renderer of several lines is left wrapping at the width it drew at rather than
// laid out again at its window's: what it draws first, again and after a reload is what a
// renderer laid out at its window's width between drawings draws.
TEST(RichTextWndDraw, AKeptMultiLinePrinterRendererDrawsWhatOneLaidOutAtItsWindowWidthDraws)
{
    const std::vector<std::string> rtfs = {
        Rtf(kParagraph, 20),
        Rtf(kParagraph, 23, "\\qc\\cf1"),
        Rtf(kParagraph + "\\par " + kParagraph, 19, "\\qr\\sa120"),
        Rtf(kParagraph, 21, "\\qj\\sl-300\\slmult0"),
    };
    const std::string other = Rtf("Another text of a few words that wraps onto a second line at least", 28);
    struct Case {
        double zoom;
        long vAlign, hAlign, bullet;
        uint32_t lineSpacing;
    };
    // The printer's zoom is its dpi over the screen's; the others draw as a preview would.
    const Case cases[] = {{6.25, 0, 1, 0, 0},
                          {6.25, 2, 0, 1, 0},
                          {6.25, 1, 2, 0, 0x04000000 | 300},
                          {1.25, 0, 1, 0, 0},
                          {0.75, 2, 1, 0, 0}};
    // The text's rectangle on the 600-dpi device.
    const plat::Rect device(600, 600, 600 + 700, 600 + 1100);
    Host host;
    for (const std::string& rtf : rtfs) {
        Block block(rtf);
        Block reloaded(other);
        for (const Case& c : cases) {
            SCOPED_TRACE(rtf + " zoom " + std::to_string(c.zoom) + " vAlign " + std::to_string(c.vAlign));
            const auto draw = [&](Renderer& renderer, plat::HGLOBAL text) {
                return PainterCalls([&](plat::DeviceContext* dc) {
                    renderer.window.DrawWithSelection(dc, device.left, device.top, device.right, device.bottom, text,
                                                      c.vAlign, c.hAlign, c.bullet, static_cast<long>(c.lineSpacing));
                });
            };
            // As the renderers of the old drawing were left: laid out at the window's width,
            // with the height measured at the zoom kept.
            const auto layOutAtWindowWidth = [](Renderer& renderer) {
                CRichTextCtrl& control = *renderer.window.GetControl();
                const DWORD mask = control.GetEventMask();
                control.SetEventMask(mask & ~plat::ENM_REQUESTRESIZE);
                control.SetTargetDevice(nullptr, 0);
                control.SetEventMask(mask);
            };
            const int width = static_cast<int>(device.Width() * c.zoom / 6.25);
            const int height = static_cast<int>(device.Height() * c.zoom / 6.25);
            Renderer kept(host, width, height, 1, c.zoom);
            Renderer atWindowWidth(host, width, height, 1, c.zoom);
            ASSERT_TRUE(kept.created && atWindowWidth.created);
            const QStringList first = draw(kept, block.handle);
            const QStringList again = draw(kept, nullptr);
            draw(atWindowWidth, block.handle);
            layOutAtWindowWidth(atWindowWidth);
            const QStringList expected = draw(atWindowWidth, nullptr);
            ASSERT_GE(TextCalls(expected), 2);
            EXPECT_EQ(first, expected);
            EXPECT_EQ(again, expected);

            // Another text in the kept renderer is measured at the window's width again.
            const QStringList next = draw(kept, reloaded.handle);
            Renderer fresh(host, width, height, 1, c.zoom);
            ASSERT_TRUE(fresh.created);
            draw(fresh, reloaded.handle);
            layOutAtWindowWidth(fresh);
            const QStringList expectedNext = draw(fresh, nullptr);
            ASSERT_GE(TextCalls(expectedNext), 2);
            EXPECT_EQ(next, expectedNext);
        }
    }
}

// A renderer made without a source lays nothing out until its first drawing brings the
// text, and gives the empty text's paragraphs its creation settings only when that text is
// not replaced: what it draws, first with a block, without one or with one that is not RTF,
// and after another text, is what a renderer whose empty text took its settings and was laid
// out and placed at its creation draws.
TEST(RichTextWndDraw, ARendererMadeWithoutASourceDrawsWhatOneLaidOutEmptyFirstDraws)
{
    const std::vector<std::string> rtfs = {
        Rtf(kParagraph, 20),
        Rtf(kParagraph + "\\par " + kParagraph, 23, "\\qr\\sa120\\cf1"),
        Rtf("Short", 24, "\\qc"),
    };
    const std::string other = Rtf("Another text of a few words that wraps onto a second line at least", 28);
    Block notRtf("plain words that are not RTF");
    // Centred, right-aligned, bulleted and exactly spaced: none of it what the drawings ask.
    const auto settings = [](RichTextCreateInfo& info) {
        info.vAlign = 0;
        info.hAlign = 2;
        info.bullet = 1;
        info.lineSpacing = 0x04000000 | 300;
    };
    struct Case {
        bool printing;
        int multiLine;
        double zoom;
        long vAlign, hAlign;
        uint32_t lineSpacing = 0;
    };
    // An alignment of 7 and a spacing word from 0x06000000 up are ignored by the drawing, so
    // whatever the creation set stays.
    const Case cases[] = {{true, 1, 6.25, 0, 1},
                          {true, 0, 6.25, 2, 2},
                          {true, 1, 6.25, 2, 0},
                          {false, 1, 1.0, 0, 1},
                          {false, 0, 2.0, 1, 2},
                          {false, 1, 0.75, 2, 0},
                          {true, 1, 6.25, 1, 7, 0x06000000},
                          {false, 1, 1.0, 1, 7, 0x06000000}};
    const plat::Rect device(600, 600, 600 + 700, 600 + 1100);
    Host host;
    for (const std::string& rtf : rtfs) {
        Block block(rtf);
        Block reloaded(other);
        for (const Case& c : cases) {
            SCOPED_TRACE(rtf + (c.printing ? " printing" : " drawing") + " lines " + std::to_string(c.multiLine) +
                         " zoom " + std::to_string(c.zoom) + " align " + std::to_string(c.hAlign));
            const int width = static_cast<int>(device.Width() * c.zoom / 6.25);
            const int height = static_cast<int>(device.Height() * c.zoom / 6.25);
            // Printing: the painter calls on the 600-dpi device; on screen: the rows of ink
            // of an image drawn at the window's size.
            const auto draw = [&](Renderer& renderer, plat::HGLOBAL text) {
                if (c.printing)
                    return PainterCalls([&](plat::DeviceContext* dc) {
                        renderer.window.DrawWithSelection(dc, device.left, device.top, device.right, device.bottom,
                                                          text, c.vAlign, c.hAlign, 0,
                                                          static_cast<long>(c.lineSpacing));
                    });
                QImage image = WhiteImage(width + 20, height + 20);
                renderer.window.Draw(plat::DeviceContext::ForImage(&image).get(), 10, 10, 10 + width, 10 + height, text,
                                     c.vAlign, c.hAlign, 0, static_cast<long>(c.lineSpacing));
                QStringList rows;
                for (int y = 0; y < image.height(); ++y) {
                    const auto* row = reinterpret_cast<const char*>(image.constScanLine(y));
                    if (InkBox(image.copy(0, y, image.width(), 1), IsInk).isEmpty()) continue;
                    rows << QStringLiteral("text row %1 %2")
                                .arg(y)
                                .arg(qHashBits(row, static_cast<size_t>(image.bytesPerLine())));
                }
                return rows;
            };
            // Taking the control ends the creation hold: the empty text is laid out and the
            // control placed by its size report, as every renderer once was.
            const auto madeEager = [&] {
                auto renderer = std::make_unique<Renderer>(host, width, height, c.multiLine, c.zoom, true, settings);
                CRichTextCtrl* control = renderer->window.GetControl();
                EXPECT_TRUE(renderer->created && control);
                if (control) {
                    plat::ParaFormat2 paragraph;
                    control->GetParaFormat(paragraph);
                    EXPECT_EQ(paragraph.wAlignment, plat::PFA_RIGHT);
                    EXPECT_EQ(paragraph.wNumbering, plat::PFN_BULLET);
                }
                return renderer;
            };
            Renderer loadedFirst(host, width, height, c.multiLine, c.zoom, true, settings);
            Renderer drawnEmptyFirst(host, width, height, c.multiLine, c.zoom, true, settings);
            Renderer notRtfFirst(host, width, height, c.multiLine, c.zoom, true, settings);
            ASSERT_TRUE(loadedFirst.created && drawnEmptyFirst.created && notRtfFirst.created);
            const auto eager = madeEager();
            const auto eagerEmpty = madeEager();
            const auto eagerNotRtf = madeEager();

            const QStringList expected = draw(*eager, block.handle);
            ASSERT_GE(TextCalls(expected), 1);
            EXPECT_EQ(draw(loadedFirst, block.handle), expected);
            EXPECT_EQ(draw(loadedFirst, reloaded.handle), draw(*eager, reloaded.handle));

            const QStringList expectedEmpty = draw(*eagerEmpty, nullptr);
            EXPECT_EQ(draw(drawnEmptyFirst, nullptr), expectedEmpty);
            EXPECT_EQ(draw(drawnEmptyFirst, block.handle), draw(*eagerEmpty, block.handle));

            EXPECT_EQ(draw(notRtfFirst, notRtf.handle), draw(*eagerNotRtf, notRtf.handle));
            EXPECT_EQ(draw(notRtfFirst, block.handle), draw(*eagerNotRtf, block.handle));
        }
    }
}

// A one-line printer renderer whose text measures as an earlier line of its format did
// takes that height without laying the text out at the zoom: it draws what a renderer that
// measured the same text draws. Each case has a size no other test uses, so the first
// renderer measures.
TEST(RichTextWndDraw, AOneLinePrinterRendererTakingAnEarlierLinesHeightDrawsWhatOneMeasuringDraws)
{
    struct Case {
        long vAlign, hAlign;
        std::string controls;
    };
    const Case cases[] = {
        {0, 1, ""}, {2, 0, "\\b\\cf1"}, {1, 2, "\\i"}, {2, 2, "\\sb200\\sa100"}, {0, 0, "\\sl-600\\slmult0"}};
    const std::vector<std::string> texts = {"Value 12 with words", "x", "Wide text past its box"};
    const plat::Rect device(600, 600, 600 + 700, 600 + 800);
    Host host;
    int halfPoints = 23;
    for (const Case& c : cases)
        for (const std::string& text : texts) {
            halfPoints += 2;
            SCOPED_TRACE(std::to_string(halfPoints) + " " + text);
            Block block(Rtf(text, halfPoints, c.controls));
            const auto draw = [&](Renderer& renderer) {
                return PainterCalls([&](plat::DeviceContext* dc) {
                    renderer.window.DrawWithSelection(dc, device.left, device.top, device.right, device.bottom,
                                                      block.handle, c.vAlign, c.hAlign, 0, 0);
                });
            };
            Renderer measuring(host, 112, 48, 0, 6.25, true);
            Renderer taking(host, 112, 48, 0, 6.25, true);
            ASSERT_TRUE(measuring.created && taking.created);
            const QStringList expected = draw(measuring);
            EXPECT_EQ(TextCalls(expected), 1);
            EXPECT_EQ(draw(taking), expected);
            // Drawn again from what it holds.
            EXPECT_EQ(PainterCalls([&](plat::DeviceContext* dc) {
                          taking.window.DrawWithSelection(dc, device.left, device.top, device.right, device.bottom,
                                                          nullptr, c.vAlign, c.hAlign, 0, 0);
                      }),
                      expected);
        }
}

// A one-line text prints its line at every size, with leading spaces too: the line the
// printer lays out may come out a fraction of a dot taller than the height measured at the
// zoom, and the screen shows it all the same.
TEST(RichTextWndDraw, AOneLinePrinterRendererPrintsItsLineAtEverySize)
{
    const std::vector<std::string> texts = {"Plain value", "    Leading spaces"};
    const plat::Rect device(600, 600, 600 + 700, 600 + 800);
    Host host;
    for (const std::string& text : texts)
        for (int halfPoints = 16; halfPoints <= 60; ++halfPoints)
            for (long vAlign : {0L, 1L, 2L}) {
                SCOPED_TRACE(std::to_string(halfPoints) + " " + std::to_string(vAlign) + " " + text);
                Block block(Rtf(text, halfPoints));
                Renderer renderer(host, 112, 48, 0, 6.25, true);
                ASSERT_TRUE(renderer.created);
                EXPECT_EQ(TextCalls(PainterCalls([&](plat::DeviceContext* dc) {
                              renderer.window.DrawWithSelection(dc, device.left, device.top, device.right,
                                                                device.bottom, block.handle, vAlign, 0, 0, 0);
                          })),
                          1);
            }
}

// A bound field prints one value per record set through its kept printer renderer, each
// value put into the block of the one before: a value that takes the place of the text the
// renderer holds prints, and reads back, as the same block loaded by a new renderer; the
// last value, in place too, comes with another alignment.
TEST(RichTextWndDraw, APrinterRendererTakingTheNextValueInPlaceDrawsWhatOneLoadingItDraws)
{
    struct Case {
        int multiLine;
        long vAlign, hAlign;
        uint32_t lineSpacing;
        std::string controls;
    };
    const Case cases[] = {{0, 1, 1, 0, ""},
                          {1, 0, 2, 0x04000000 | 300, "\\b\\cf1\\qc"},
                          {1, 2, 0, 0, "\\i\\ul\\sb200\\sa100"},
                          {0, 2, 2, 0, "\\cf3\\fs30\\strike"}};
    // A value that is not printable ASCII is loaded, and the next one taken in place again.
    const std::vector<std::string> values = {"First value",
                                             "Second, longer value that wraps past the width of its box",
                                             "x",
                                             "Gr\xc3\xbc\xc3\x9f"
                                             "e",
                                             "Two\r\nlines",
                                             "Last"};
    const plat::Rect device(600, 600, 600 + 700, 600 + 800);
    Host host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controls + " lines " + std::to_string(c.multiLine));
        CRichTextWnd converter;
        Renderer kept(host, 112, 48, c.multiLine, 6.25, true);
        ASSERT_TRUE(kept.created);
        long hAlign = c.hAlign;
        const auto draw = [&](Renderer& renderer, plat::HGLOBAL block, const std::string* text) {
            return PainterCalls([&](plat::DeviceContext* dc) {
                renderer.window.DrawWithSelection(dc, device.left, device.top, device.right, device.bottom, block,
                                                  c.vAlign, hAlign, 0, static_cast<long>(c.lineSpacing), text);
            });
        };
        const auto heldRtf = [](Renderer& renderer) {
            const std::optional<RichTextMemoryFile> file = StreamOut(*renderer.window.GetControl());
            return file ? std::string(reinterpret_cast<const char*>(file->Data()), file->Length()) : std::string();
        };
        Block previous(Rtf("Design text", 24, c.controls));
        for (size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(values[i]);
            if (i + 1 == values.size()) hAlign = (c.hAlign + 1) % 3;
            Block block;
            block.handle = converter.SetTextKeepFormat(previous.handle, values[i].c_str(), c.multiLine);
            ASSERT_NE(block.handle, nullptr);
            const QStringList drawn = draw(kept, block.handle, i == 0 ? nullptr : &values[i]);
            Renderer fresh(host, 112, 48, c.multiLine, 6.25, true);
            ASSERT_TRUE(fresh.created);
            const QStringList expected = draw(fresh, block.handle, nullptr);
            EXPECT_GE(TextCalls(expected), 1);
            EXPECT_EQ(drawn, expected);
            EXPECT_EQ(heldRtf(kept), heldRtf(fresh));
            std::swap(previous.handle, block.handle);
        }
    }
}

// A bound field prints value after value through its kept printer renderer. A value that is
// one run of characters, in any alphabet, goes straight into the held text, and prints and
// reads back as the same block loaded by a new renderer, in every alignment, on one line or
// several; a value with breaks or tabs, an empty one, and an exact line spacing (which scales
// with the zoom measured at) load the block as before. A single-spaced, left-aligned value
// laid out on one line, taken or loaded, prints straight from its characters, leaving the
// held text's layout held, as the held text would print, and again from what it holds.
TEST(RichTextWndDraw, APrintedRunOfCharactersGoesStraightIntoTheHeldTextAndPrintsAsLoaded)
{
    struct Value {
        std::string text;
        bool direct; // taken into the held text
        // Printed as a line of its own where the settings allow, by a renderer of one line
        // (which takes the first paragraph) and by one of several where it lies on one line.
        bool line;
    };
    const std::vector<Value> values = {
        {"Member 1", false, true}, // the first value loads its block
        {"M\xc3\xbcller Stra\xc3\x9f"
         "e 12",
         true, true},
        {"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2", true, true},           // Cyrillic
        {"\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e 3", true, true},                     // Chinese: the font lacks it
        {"\xd9\x85\xd8\xad\xd9\x85\xd8\xaf \xd8\xb9\xd9\x84\xd9\x8a", true, false}, // Arabic: right to left
        {"A long value that runs well past the width of its box and wraps where lines do", true, true},
        {"  Spaces around  ", true, true},
        {"Tab\tbetween", false, true},
        {"Two\r\nlines", false, true},
        {"", false, false},
        {"After nothing", false, true}, // the held text is empty: nothing to take the format of
        {"Back {to} \\ plain", true, true},
        {"\xf0\x9f\x98\x80 smile", true, true},
    };
    struct Setting {
        uint32_t lineSpacing;
        bool direct;
        bool line;
    };
    const Setting spacings[] = {{240, true, true}, {0x01000000, true, false}, {0x04000000 | 300, false, false}};
    const plat::Rect device(600, 600, 600 + 700, 600 + 800);
    Host host;
    for (int multiLine : {0, 1})
        for (long hAlign : {0L, 1L, 2L, 3L})
            for (long vAlign : {0L, 1L, 2L})
                for (const Setting& spacing : spacings) {
                    SCOPED_TRACE(std::to_string(multiLine) + " " + std::to_string(hAlign) + " " +
                                 std::to_string(vAlign) + " " + std::to_string(spacing.lineSpacing));
                    CRichTextWnd converter;
                    Renderer kept(host, 112, 48, multiLine, 6.25, true);
                    ASSERT_TRUE(kept.created);
                    const auto draw = [&](Renderer& renderer, plat::HGLOBAL block, const std::string* text) {
                        return PainterCalls([&](plat::DeviceContext* dc) {
                            renderer.window.DrawWithSelection(dc, device.left, device.top, device.right, device.bottom,
                                                              block, vAlign, hAlign, 0,
                                                              static_cast<long>(spacing.lineSpacing), text);
                        });
                    };
                    const auto heldRtf = [](Renderer& renderer) {
                        const std::optional<RichTextMemoryFile> file = StreamOut(*renderer.window.GetControl());
                        return file ? std::string(reinterpret_cast<const char*>(file->Data()), file->Length())
                                    : std::string();
                    };
                    const bool lineSettings = spacing.line && hAlign == 1;
                    Block previous(Rtf("Design text", 24, "\\b\\cf1"));
                    for (size_t i = 0; i < values.size(); ++i) {
                        const Value& value = values[i];
                        SCOPED_TRACE(value.text);
                        Block block;
                        block.handle = converter.SetTextKeepFormat(previous.handle, value.text.c_str(), multiLine);
                        ASSERT_NE(block.handle, nullptr);
                        const QStringList drawn = draw(kept, block.handle, &value.text);
                        EXPECT_EQ(kept.window.TookTextDirectly(), value.direct && spacing.direct);
                        const bool printedLine = kept.window.PrintedLineDirectly();
                        Renderer fresh(host, 112, 48, multiLine, 6.25, true);
                        ASSERT_TRUE(fresh.created);
                        const QStringList expected = draw(fresh, block.handle, nullptr);
                        EXPECT_EQ(drawn, expected);
                        EXPECT_EQ(printedLine,
                                  value.line && lineSettings && (multiLine == 0 || fresh.Lines().size() == 1));
                        // Every other value is drawn again from what the renderer holds.
                        if (i % 2 == 1) {
                            EXPECT_EQ(draw(kept, nullptr, nullptr), expected);
                        }
                        EXPECT_EQ(heldRtf(kept), heldRtf(fresh));
                        std::swap(previous.handle, block.handle);
                    }
                }
}

// A label prints the same text on every page of a merge through its kept printer renderer,
// loaded on the first page and drawn from what it holds on the others. A left-aligned text
// laid out on one bare line prints from its characters; every page prints what a new
// renderer loading the text prints, and what the kept one prints once anything has taken
// its control (which ends the line).
TEST(RichTextWndDraw, AKeptLabelPrintsEveryPageAsItsLaidOutTextDoes)
{
    struct Case {
        std::string text, controls;
        int multiLine;
        long vAlign, hAlign;
        uint32_t lineSpacing;
        bool line;
    };
    const Case cases[] = {
        {"Member number", "", 1, 1, 1, 0, true},
        {"Member number", "\\b\\cf1", 0, 0, 1, 0, true},
        {"Renewal date", "\\i\\fs30", 1, 2, 1, 240, true},
        {kParagraph, "", 1, 0, 1, 0, false}, // wraps onto several lines
        {kParagraph, "", 0, 0, 1, 0, true},  // one line, cut by the box
        {"Amount due", "", 1, 1, 2, 0, false},
        {"Amount due", "\\ul", 1, 1, 1, 0, false},
        {"Street \\b City", "", 1, 1, 1, 0, false},
        {"One\\par Two", "", 1, 1, 1, 0, false},
        {"Name", "", 1, 1, 1, 0x01000000, false}, // one and a half lines
        // Hebrew, in the left-to-right paragraph loading gives it: the line orders it alike.
        {"\xd7\xa9\xd7\x9d \xd7\x97\xd7\x91\xd7\xa8", "", 1, 1, 1, 0, true},
    };
    // Wide enough for every short text on one line.
    const plat::Rect device(600, 600, 600 + 2000, 600 + 800);
    Host host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controls + " " + c.text + " lines " + std::to_string(c.multiLine) + " " +
                     std::to_string(c.vAlign) + " " + std::to_string(c.hAlign));
        const Block block(Rtf(c.text, 24, c.controls));
        Renderer kept(host, 320, 48, c.multiLine, 6.25, true);
        Renderer fresh(host, 320, 48, c.multiLine, 6.25, true);
        ASSERT_TRUE(kept.created && fresh.created);
        const auto draw = [&](Renderer& renderer, plat::HGLOBAL from) {
            return PainterCalls([&](plat::DeviceContext* dc) {
                renderer.window.DrawWithSelection(dc, device.left, device.top, device.right, device.bottom, from,
                                                  c.vAlign, c.hAlign, 0, static_cast<long>(c.lineSpacing));
            });
        };
        const QStringList expected = draw(fresh, block.handle);
        EXPECT_GE(TextCalls(expected), 1);
        for (int page = 1; page <= 3; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(draw(kept, page == 1 ? block.handle : nullptr), expected);
            EXPECT_EQ(kept.window.PrintedLineDirectly(), c.line);
        }
        ASSERT_NE(kept.window.GetControl(), nullptr);
        EXPECT_FALSE(kept.window.PrintedLineDirectly());
        EXPECT_EQ(draw(kept, nullptr), expected);
    }
}

namespace {

// A bound field's values printed one a page through one kept printer renderer each.
struct ValueRun {
    std::string text;
    bool deferred; // printed without the control taking it
};

// The values of a merge: after the first two, a line of printable ASCII like the held one
// prints without the control; a value in another alphabet, right to left or of two lines
// goes through the control, and the line after it too.
const std::vector<ValueRun> kMergedValues = {
    {"Member 1", false}, // loads its block
    {"Member 2", false}, // taken into the control and held as a line
    {"12 Harbour Street", true},
    {"  Spaced  out  ", true},
    {"Back {to} \\ plain", true},
    {"M\xc3\xbcller", false},                  // beyond ASCII: measured through the control
    {"Town 5", false},                         // its height was not kept
    {"Town 6", true},
    {"\xd9\x85\xd8\xad\xd9\x85\xd8\xaf", false}, // right to left: no line
    {"After 1", false},
    {"After 2", true},
    {"Two\r\nlines", false},
    {"After 3", false},
    {"After 4", true},
};

} // namespace

// The value a line like the held one prints with is what a renderer loading its block and
// one taking it into the control print: the same text at the same place in the same font,
// pen and clip; drawn again from what it holds, the control has taken it. Underlined (no
// line of its own) or centred, a value never goes without the control.
TEST(RichTextWndDraw, AnAsciiValueLikeTheHeldLinePrintsWithoutTheControlAsLoaded)
{
    struct Case {
        long vAlign, hAlign;
        DWORD effects;
        LONG twips;
        COLORREF colour;
        bool lines; // values print as lines
    };
    const Case cases[] = {{0, 1, 0, 200, 0, true},
                          {1, 1, plat::CFE_BOLD, 310, 0x0000FF, true},
                          {2, 1, plat::CFE_ITALIC, 150, 0x008000, true},
                          {1, 1, plat::CFE_UNDERLINE, 200, 0, false},
                          {1, 0, 0, 200, 0, false}};
    const plat::Rect device(600, 600, 600 + 700, 600 + 800);
    Host host;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.effects) + " " + std::to_string(c.twips) + " " + std::to_string(c.vAlign) + " " +
                     std::to_string(c.hAlign));
        // Values take the character format the converter's default gives them.
        CRichTextWnd converter;
        plat::CharFormat2 format;
        converter.GetDefaultFormat(&format);
        format.dwMask |= plat::CFM_BOLD | plat::CFM_ITALIC | plat::CFM_UNDERLINE | plat::CFM_COLOR | plat::CFM_SIZE;
        format.dwEffects = c.effects;
        format.yHeight = c.twips;
        format.crTextColor = c.colour;
        converter.SetDefaultFormat(&format);
        Renderer kept(host, 112, 48, 0, 6.25, true);
        Renderer throughControl(host, 112, 48, 0, 6.25, true);
        ASSERT_TRUE(kept.created && throughControl.created);
        const auto draw = [&](Renderer& renderer, plat::HGLOBAL block, const std::string* text) {
            return PainterCalls([&](plat::DeviceContext* dc) {
                renderer.window.DrawWithSelection(dc, device.left, device.top, device.right, device.bottom, block,
                                                  c.vAlign, c.hAlign, 0, 0, text);
            });
        };
        Block previous(Rtf("Design", 24));
        QStringList expected;
        for (const ValueRun& value : kMergedValues) {
            SCOPED_TRACE(value.text);
            Block block;
            block.handle = converter.SetTextKeepFormat(previous.handle, value.text.c_str(), 0);
            ASSERT_NE(block.handle, nullptr);
            const QStringList drawn = draw(kept, block.handle, &value.text);
            EXPECT_EQ(kept.window.DeferredPrintedText(), value.deferred && c.lines);
            // Taking the control ends its line: each value goes into its text.
            const QStringList taken = draw(throughControl, block.handle, &value.text);
            ASSERT_NE(throughControl.window.GetControl(), nullptr);
            Renderer fresh(host, 112, 48, 0, 6.25, true);
            ASSERT_TRUE(fresh.created);
            expected = draw(fresh, block.handle, nullptr);
            EXPECT_EQ(TextCalls(expected), 1);
            EXPECT_EQ(drawn, expected);
            EXPECT_EQ(taken, expected);

            std::swap(previous.handle, block.handle);
        }
        EXPECT_EQ(draw(kept, nullptr, nullptr), expected);
        ASSERT_NE(kept.window.GetControl(), nullptr);
        EXPECT_EQ(kept.window.GetControl()->GetText(), kMergedValues.back().text);
        EXPECT_FALSE(kept.window.DeferredPrintedText());
    }
}

namespace {

// The words of a PDF with their boxes, page by page.
QStringList PdfWords(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000)) return {};
    const QStringList lines = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n'));
    return lines.filter(QRegularExpression(QStringLiteral("^\\s*<(page|word) ")));
}

// Prints the merged values, one a page, through a kept renderer into a PDF file; after each
// page settle(renderer) runs. Returns whether every value printed.
bool PrintMerge(const Host& host, const std::string& design, const QString& path,
                const std::function<void(Renderer&)>& settle)
{
    constexpr int kDpi = 600;
    QPdfWriter writer(path);
    writer.setResolution(kDpi);
    auto dc = plat::DeviceContext::ForPrinter(&writer);
    if (dc->StartDoc("merge") <= 0) return false;
    CRichTextWnd converter;
    Renderer kept(host, 112, 48, 0, kDpi / 96.0, true);
    if (!kept.created) return false;
    Block previous(Rtf("", 24, design));
    for (const ValueRun& value : kMergedValues) {
        Block block;
        block.handle = converter.SetTextKeepFormat(previous.handle, value.text.c_str(), 0);
        if (!block.handle || dc->StartPage() <= 0) return false;
        dc->SetMapMode(plat::MM_ANISOTROPIC);
        dc->SetWindowExt(1270, 1270);
        dc->SetViewportExt(kDpi, kDpi);
        kept.window.DrawWithSelection(dc.get(), 600, 600, 600 + 700, 600 + 120, block.handle, 1, 1, 0, 0, &value.text);
        settle(kept);
        if (dc->EndPage() <= 0) return false;
        std::swap(previous.handle, block.handle);
    }
    return dc->EndDoc() > 0;
}

} // namespace

// Printed to PDF, the merged values read back as the same words in the same boxes whether
// lines like the held one print without the control or every value goes into it.
TEST(RichTextWndDraw, AMergePrintedWithoutTheControlReadsBackAsOneThroughIt)
{
    Host host;
    QTemporaryDir dir;
    for (const std::string& design : {std::string(" Design"), std::string("\\b\\cf1\\fs30 Design")}) {
        SCOPED_TRACE(design);
        const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
        const QString through = dir.filePath(QStringLiteral("through.pdf"));
        int deferred = 0;
        ASSERT_TRUE(PrintMerge(host, design, direct,
                               [&](Renderer& renderer) { deferred += renderer.window.DeferredPrintedText(); }));
        ASSERT_TRUE(PrintMerge(host, design, through, [](Renderer& renderer) { renderer.window.GetControl(); }));
        EXPECT_EQ(deferred, 6);
        const QStringList words = PdfWords(direct);
        EXPECT_EQ(words.filter(QStringLiteral("<page ")).size(), static_cast<qsizetype>(kMergedValues.size()));
        EXPECT_TRUE(words.filter(QStringLiteral(">Harbour<")).size() == 1) << words.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(words, PdfWords(through));
    }
}
