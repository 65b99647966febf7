// Pages of text objects in a real form document: painted in the view through DrawPage,
// printed to PDF through PrintPage and read back with poppler's tools (pdftotext for the
// words, pdftoppm for the ink). Checks on the ink rather than stored pictures, which would
// break with every font version.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "common/api/testing/RichTextWndTestSupport.h"
#include "platform/tests/RunTool.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/DCState.h"
#include "document/api/IFileComponent.h"
#include "objects/api/testing/FormObjectPlacing.h"
#include "objects/tests/FormPageDocument.h"
#include "platform/tests/ScrollingView.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/RectBlocks.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/TextFormat.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/gdi/DeviceContext.h"

#include <QImage>
#include <QMarginsF>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace formtest {
namespace {

constexpr int kViewWidth = 900;
constexpr int kViewHeight = 700;
// One inch in the forms' length unit.
constexpr LONG kInch = 1270;

// ANSI RTF (code page 1252): "Grüße €" in bold and plain text after it.
const std::string kGreetingRtf =
    "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}"
    "\\pard\\f0\\fs24\\b Gr\\'fc\\'dfe \\'80\\b0  plain tail\\par}";
const std::string kParagraph =
    "The quick brown fox jumps over the lazy dog and keeps running across the wide green "
    "field until the night falls over the quiet hills.";
// Large bold black text: its stems cover whole pixels.
const std::string kBlackRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
    "\\pard\\f0\\fs40\\cf1\\b Faded Label\\par}";

bool IsInk(QRgb p) { return qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200; }

// Bands of rows with ink, separated by blank rows: each band's ink box.
std::vector<QRect> InkLines(const QImage& image, const QRect& area)
{
    std::vector<QRect> lines;
    QRect current;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRect row;
        for (int x = area.left(); x <= area.right(); ++x)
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

int InkCount(const QImage& image, const QRect& area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ink += IsInk(image.pixel(x, y));
    return ink;
}

// The words of the PDF, each run of white space made one space.
std::string PdfText(const QString& pdf)
{
    return QString::fromUtf8(vlxtest::ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}))
        .simplified()
        .toStdString();
}

// The non-empty lines of the PDF laid out as printed.
std::vector<std::string> PdfLines(const QString& pdf)
{
    std::vector<std::string> lines;
    const QString text = QString::fromUtf8(
        vlxtest::ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.simplified().isEmpty()) lines.push_back(line.simplified().toStdString());
    return lines;
}

// The first page of the PDF as a grey image at 50 dots per inch.
QImage PdfPage(const QString& pdf, const QTemporaryDir& dir)
{
    const QString prefix = dir.filePath(QStringLiteral("page"));
    vlxtest::ToolOutput(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                         QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// A letter-size page of one layer in a view, with the document's database made; text
// objects are added through the document's factory.
class TextPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        FormPageDocument form;
        MakeFormPageDocument(form, view, kViewWidth, kViewHeight, 85 * kInch / 10, 11 * kInch);
        if (HasFatalFailure()) return;
        doc = form.doc;
        structure = form.structure;
        records = form.records;
        layer = form.layer;
        doc->SetZoom(0, 1.0);
    }
    void TearDown() override
    {
        if (!doc) return;
        doc->SetViewWindow(nullptr);
        doc->ClearDocument();
    }

    IObjComponent* Add(LONG kind, const plat::Rect& rect)
    {
        return PlaceObject(doc.Get(), layer, kind, rect, nextId++);
    }
    IObjComponent* AddLabel(const plat::Rect& rect, const std::string& rtf)
    {
        IObjComponent* label = Add(kKindStatic, rect);
        plat::ComPtr<ITextObject> text;
        label->QueryInterface(IID_ITextObject, text.PutVoid());
        text->SetRtfHandle(rtftest::BlockOf(rtf));
        return label;
    }
    // A field whose column is registered now; its value is written by FillIn.
    IObjComponent* AddField(LONG kind, const plat::Rect& rect, const std::string& value)
    {
        IObjComponent* field = Add(kind, rect);
        plat::ComPtr<IDrawObject> draw;
        field->QueryInterface(IID_IDrawObject, draw.PutVoid());
        draw->RegisterField();
        values.emplace_back(field, value);
        return field;
    }
    // Opens the database with one record holding every field's value, and turns to fill-in.
    void FillIn()
    {
        ASSERT_EQ(records->Open(kDBStateOpen), S_OK);
        ASSERT_EQ(records->InsertRecordSet(-1), S_OK);
        ASSERT_EQ(records->InsertRows(0, 1), S_OK);
        for (const auto& [field, value] : values) ASSERT_EQ(doc->SetFieldText(field, 0, value.c_str()), S_OK);
        doc->SetWorkingMode(1);
    }
    void SetSides(IObjComponent* object, uint32_t sides)
    {
        plat::ComPtr<IRectStyle> style;
        object->QueryInterface(IID_IRectStyle, style.PutVoid());
        RectBlock block;
        style->GetRectBlock(&block);
        block.sides = sides;
        style->SetRectBlock(&block);
    }

    // The view's picture of the page's objects on white.
    QImage Paint()
    {
        QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        auto dc = plat::DeviceContext::ForImage(&image);
        DCState saved;
        EXPECT_EQ(doc->PrepareViewDC(dc.get(), &saved), S_OK);
        const plat::Rect clip(-32767, -32767, 32767, 32767);
        EXPECT_EQ(doc->DrawPage(dc.get(), &clip), S_OK);
        doc->RestoreViewDC(dc.get(), &saved);
        dc.reset();
        return image;
    }
    // The document rectangle in view pixels.
    QRect Client(const plat::Rect& rect)
    {
        LONG corners[4] = {rect.left, rect.top, rect.right, rect.bottom};
        doc->DocToClient(&corners[0], &corners[1]);
        doc->DocToClient(&corners[2], &corners[3]);
        return QRect(QPoint(corners[0], corners[1]), QPoint(corners[2], corners[3])) &
               QRect(0, 0, kViewWidth, kViewHeight);
    }
    // Prints the first page into a PDF in the temporary folder and returns its path.
    QString Print(const QString& name)
    {
        const QString path = dir.filePath(name);
        QPdfWriter writer(path);
        writer.setResolution(600);
        auto dc = plat::DeviceContext::ForPrinter(&writer);
        EXPECT_GT(dc->StartDoc("page"), 0);
        EXPECT_GT(dc->StartPage(), 0);
        EXPECT_EQ(doc->PrintPage(dc.get(), 0), S_OK);
        EXPECT_GT(dc->EndPage(), 0);
        EXPECT_GT(dc->EndDoc(), 0);
        return path;
    }

    plat::ComPtr<IFileComponent> doc;
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    ScrollingView view;
    CVlxLayerBase* layer = nullptr;
    LONG nextId = 1;
    std::vector<std::pair<IObjComponent*, std::string>> values;
    QTemporaryDir dir;
};

// Labels (one in bold with characters outside ASCII), filled edit fields and combo boxes
// printed in fill-in mode: every text reaches the PDF as text, the bold one in the bold face.
TEST_F(TextPage, PrintedPageCarriesEveryText)
{
    AddLabel({kInch, kInch, 6 * kInch, 2 * kInch}, kGreetingRtf);
    AddLabel({kInch, 2 * kInch, 6 * kInch, 3 * kInch}, rtftest::Rtf("Second label line"));
    AddField(kKindEdit, {kInch, 4 * kInch, 6 * kInch, 5 * kInch}, "Filled value 42");
    AddField(kKindEdit, {kInch, 5 * kInch, 6 * kInch, 6 * kInch}, "Zweiter Wert ä");
    AddField(kKindCombo, {kInch, 6 * kInch, 6 * kInch, 7 * kInch}, "Chosen item");
    AddField(kKindCombo, {kInch, 7 * kInch, 6 * kInch, 8 * kInch}, "Gewählt Ö");
    FillIn();

    const QString pdf = Print(QStringLiteral("page.pdf"));
    const std::string text = PdfText(pdf);
    for (const char* expected : {"Grüße €", "plain tail", "Second label line", "Filled value 42", "Zweiter Wert ä",
                                 "Chosen item", "Gewählt Ö"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in: " << text;
    const QString fonts = QString::fromUtf8(vlxtest::ToolOutput(QStringLiteral("pdffonts"), {pdf}));
    EXPECT_TRUE(fonts.contains(QStringLiteral("Bold"))) << fonts.toStdString();
}

// A multi-line label breaks at the same words at zoom 1.0 and 2.0: as many lines of ink,
// each twice as wide at twice the zoom, and as many printed lines.
TEST_F(TextPage, MultiLineLabelBreaksAtTheSameWordsAtEveryZoom)
{
    const plat::Rect bounds{kInch / 2, kInch / 2, kInch / 2 + 2 * kInch, kInch / 2 + 2 * kInch};
    AddLabel(bounds, rtftest::Rtf(kParagraph));

    std::vector<QRect> lines[2];
    for (const int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        doc->SetZoom(0, zoom);
        const QRect area = Client(bounds);
        ASSERT_FALSE(area.isEmpty());
        lines[zoom - 1] = InkLines(Paint(), area);
        for (QRect& line : lines[zoom - 1]) line.translate(-area.topLeft());
    }
    ASSERT_GE(lines[0].size(), 4u);
    ASSERT_EQ(lines[1].size(), lines[0].size());
    for (size_t i = 0; i < lines[0].size(); ++i) {
        EXPECT_NEAR(lines[1][i].right(), 2 * lines[0][i].right(), 6) << i;
        EXPECT_NEAR(lines[1][i].top(), 2 * lines[0][i].top(), 6) << i;
    }

    const std::vector<std::string> printed = PdfLines(Print(QStringLiteral("paragraph.pdf")));
    EXPECT_EQ(printed.size(), lines[0].size());
    std::string joined;
    for (const std::string& line : printed) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, kParagraph);
}

// Fill-out mode: the label's black text shows as 0xC0C0C0 on screen and stays off paper
// while its frame prints; in fill-in mode nothing of the label prints. The field's value
// prints throughout.
TEST_F(TextPage, FillOutModeFadesLabelsOnScreenAndLeavesThemOffPaper)
{
    const plat::Rect labelBounds{kInch, kInch, 6 * kInch, 2 * kInch};
    IObjComponent* label = AddLabel(labelBounds, kBlackRtf);
    SetSides(label, 15);
    AddField(kKindEdit, {kInch, 8 * kInch, 6 * kInch, 9 * kInch}, "Value on paper");
    doc->SetFillOutMode(TRUE);

    const QImage screen = Paint();
    const QRect area = Client(labelBounds).adjusted(2, 2, -2, -2);
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(screen.pixel(x, y)) < qGray(darkest)) darkest = screen.pixel(x, y);
    EXPECT_EQ(darkest & 0xFFFFFF, 0xC0C0C0u);

    // The label lies in the page's upper half, the field in its lower half.
    const auto halves = [&](const QString& pdf) {
        const QImage page = PdfPage(pdf, dir);
        EXPECT_FALSE(page.isNull());
        const int middle = page.height() / 2;
        return std::pair{InkCount(page, QRect(0, 0, page.width(), middle)),
                         InkCount(page, QRect(0, middle, page.width(), page.height() - middle))};
    };
    struct Case {
        int16_t mode;
        bool framePrinted;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.mode);
        if (c.mode == 1) FillIn();
        const QString pdf = Print(QStringLiteral("fill-out%1.pdf").arg(c.mode));
        const std::string text = PdfText(pdf);
        EXPECT_EQ(text.find("Faded"), std::string::npos) << text;
        const auto [upper, lower] = halves(pdf);
        EXPECT_EQ(upper > 0, c.framePrinted) << upper;
        if (c.mode == 1) {
            EXPECT_NE(text.find("Value on paper"), std::string::npos) << text;
            EXPECT_GT(lower, 0);
        }
    }

    // Without fill-out mode the label's text prints.
    doc->SetFillOutMode(FALSE);
    EXPECT_NE(PdfText(Print(QStringLiteral("plain.pdf"))).find("Faded Label"), std::string::npos);
}

// Renderers are kept between paints. Every change to what an object shows reaches the next
// paint exactly as an object painted for the first time shows it: a label's new RTF, new
// field values, then a new alignment and a new zoom; and the next print shows the new value.
TEST_F(TextPage, RepaintShowsEveryChangeAsAFirstPaintDoes)
{
    // Cells a whole number of pixels apart at zoom 1 and 2, so that crops compare exactly,
    // and all inside the view at zoom 2.
    const auto cell = [](int row, int column) {
        const LONG left = kInch / 2 + column * 2 * kInch;
        const LONG top = kInch / 2 + row * kInch;
        return plat::Rect{left, top, left + 3 * kInch / 2, top + kInch / 2};
    };
    IObjComponent* label = AddLabel(cell(0, 0), rtftest::Rtf("Label before"));
    IObjComponent* edit = AddField(kKindEdit, cell(1, 0), "Edit before");
    IObjComponent* combo = AddField(kKindCombo, cell(2, 0), "Combo before");
    // Twins without a value draw no text (and make no renderer) until they get one.
    IObjComponent* editTwin = AddField(kKindEdit, cell(1, 1), "");
    IObjComponent* comboTwin = AddField(kKindCombo, cell(2, 1), "");
    FillIn();
    const QImage before = Paint();

    plat::ComPtr<ITextObject> labelText;
    label->QueryInterface(IID_ITextObject, labelText.PutVoid());
    labelText->SetRtfHandle(rtftest::BlockOf(rtftest::Rtf("Label after the change")));
    IObjComponent* labelTwin = AddLabel(cell(0, 1), rtftest::Rtf("Label after the change"));
    for (IObjComponent* field : {edit, editTwin}) ASSERT_EQ(doc->SetFieldText(field, 0, "Edit after"), S_OK);
    for (IObjComponent* field : {combo, comboTwin}) ASSERT_EQ(doc->SetFieldText(field, 0, "Combo after"), S_OK);

    const auto expectTwinsAlike = [&](const QImage& image, const char* step) {
        for (int row = 0; row < 3; ++row) {
            const QRect changed = Client(cell(row, 0));
            const QRect twin = Client(cell(row, 1));
            ASSERT_EQ(changed.size(), twin.size()) << step << " row " << row;
            EXPECT_GT(InkCount(image, changed), 0) << step << " row " << row;
            EXPECT_TRUE(image.copy(changed) == image.copy(twin)) << step << " row " << row;
        }
    };
    const QImage after = Paint();
    expectTwinsAlike(after, "new texts");
    EXPECT_FALSE(after.copy(Client(cell(1, 0))) == before.copy(Client(cell(1, 0))));

    // Right alignment on the changed objects and their twins alike.
    for (IObjComponent* object : {label, labelTwin, edit, editTwin, combo, comboTwin}) {
        plat::ComPtr<ITextObject> text;
        object->QueryInterface(IID_ITextObject, text.PutVoid());
        TextFormat format;
        ASSERT_EQ(text->GetTextFormat(&format), S_OK);
        format.hAlign = kTextAlignRight;
        ASSERT_EQ(text->SetTextFormat(&format), S_OK);
    }
    const QImage right = Paint();
    expectTwinsAlike(right, "right alignment");
    EXPECT_FALSE(right.copy(Client(cell(0, 0))) == after.copy(Client(cell(0, 0))));
    doc->SetZoom(0, 2.0);
    expectTwinsAlike(Paint(), "zoom 2");

    const std::string first = PdfText(Print(QStringLiteral("first.pdf")));
    ASSERT_EQ(doc->SetFieldText(edit, 0, "Printed again"), S_OK);
    const std::string second = PdfText(Print(QStringLiteral("second.pdf")));
    EXPECT_NE(first.find("Edit after"), std::string::npos) << first;
    EXPECT_NE(second.find("Printed again"), std::string::npos) << second;
}

// Paper leaves out a clip that would cut nothing: a label whose lines run past its box is
// still cut at the box, one that fits shows whole, and a label changed between two pages of
// one job prints its new text on the second.
TEST_F(TextPage, PrintedLabelsKeepToTheirBoxesAndFollowEachChangeAcrossPages)
{
    const plat::Rect narrow{kInch, kInch, 2 * kInch, 3 * kInch / 2};
    AddLabel(narrow, rtftest::Rtf(kParagraph));
    IObjComponent* changing = AddLabel({kInch, 3 * kInch, 6 * kInch, 4 * kInch}, rtftest::Rtf("Before the change"));
    plat::ComPtr<ITextObject> changingText;
    changing->QueryInterface(IID_ITextObject, changingText.PutVoid());

    const QString path = dir.filePath(QStringLiteral("two-pages.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageMargins(QMarginsF());
        auto dc = plat::DeviceContext::ForPrinter(&writer);
        ASSERT_GT(dc->StartDoc("pages"), 0);
        for (const char* text : {"Before the change", "After the change"}) {
            changingText->SetRtfHandle(rtftest::BlockOf(rtftest::Rtf(text)));
            ASSERT_GT(dc->StartPage(), 0);
            ASSERT_EQ(doc->PrintPage(dc.get(), 0), S_OK);
            ASSERT_GT(dc->EndPage(), 0);
        }
        ASSERT_GT(dc->EndDoc(), 0);
    }
    const auto pageText = [&path](int page) {
        const QString number = QString::number(page);
        return QString::fromUtf8(
                   vlxtest::ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"),
                                                                     number, path, QStringLiteral("-")}))
            .simplified()
            .toStdString();
    };
    const std::string first = pageText(1);
    const std::string second = pageText(2);
    EXPECT_NE(first.find("Before the change"), std::string::npos) << first;
    EXPECT_EQ(first.find("After the change"), std::string::npos) << first;
    EXPECT_NE(second.find("After the change"), std::string::npos) << second;
    EXPECT_EQ(second.find("Before the change"), std::string::npos) << second;
    EXPECT_NE(second.find("quick"), std::string::npos) << second;

    // At 50 dots per inch the narrow box is (50, 50) to (100, 75): ink inside, none below.
    const QImage page = PdfPage(path, dir);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(InkCount(page, QRect(QPoint(50, 50), QPoint(99, 74))), 0);
    EXPECT_EQ(InkCount(page, QRect(QPoint(40, 77), QPoint(110, 140))), 0);
    EXPECT_EQ(InkCount(page, QRect(QPoint(102, 45), QPoint(140, 80))), 0);
}

} // namespace
} // namespace formtest
