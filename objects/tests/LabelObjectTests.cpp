#include "common/QorClipRect.h"
#include "common/api/testing/RichTextWndTestSupport.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/IStaticObject.h"
#include "objects/api/ITextObject.h"
#include "objects/tests/LegacyModelRecord.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/ShapeTestCanvas.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/Runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using rtftest::BlockOf;
using rtftest::BytesOf;

// A view at zoom 1.0 that maps document units one to one onto pixels.
class LabelDocument : public ShapeTestDocument {
public:
    HRESULT GetZoom(int16_t* fitMode, double* zoom, double* unitsPerPixel) override
    {
        if (fitMode) *fitMode = 0;
        if (zoom) *zoom = 1.0;
        if (unitsPerPixel) *unitsPerPixel = 1.0;
        return S_OK;
    }
    HRESULT GetEditWindow(plat::HWND* out) override
    {
        if (!out) return E_FAIL;
        *out = editWindow;
        return S_OK;
    }
    HRESULT GetFocusField(LONG* id, LONG* second) override
    {
        if (!id || !second) return E_FAIL;
        *id = focus[0];
        *second = focus[1];
        return S_OK;
    }

    plat::HWND editWindow = nullptr;
    LONG focus[2] = {};
};

// Ten-point red bold text followed by twelve-point black plain text.
const std::string kMixedRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}"
    "\\pard\\f0\\fs20\\cf1\\b Red \\fs24\\cf2\\b0 black\\par}";
// Large black text that fills much of a small text rectangle.
const std::string kBlackRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
    "\\pard\\f0\\fs40\\cf1\\b HHHH\\par}";

class Label : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<LabelDocument>::Attach(new LabelDocument());
        label = Create();
    }

    // A label made by the server's runtime, on the document, over bounds.
    plat::ComPtr<ITextObject> Create(const plat::Rect& bounds = {0, 0, 200, 100})
    {
        plat::ComPtr<ITextObject> object;
        EXPECT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxStaticObjCo, IID_ITextObject, object.PutVoid()), S_OK);
        plat::ComPtr<IObjComponent> core;
        object->QueryInterface(IID_IObjComponent, core.PutVoid());
        core->SetId(4);
        core->SetDocument(static_cast<IFileComponent*>(document.Get()));
        plat::ComPtr<IRectStyle> style;
        object->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&bounds);
        return object;
    }

    static plat::ComPtr<IStaticObject> Static(ITextObject* object)
    {
        plat::ComPtr<IStaticObject> result;
        object->QueryInterface(IID_IStaticObject, result.PutVoid());
        return result;
    }
    static plat::ComPtr<IDrawObject> Drawing(ITextObject* object)
    {
        plat::ComPtr<IDrawObject> result;
        object->QueryInterface(IID_IDrawObject, result.PutVoid());
        return result;
    }

    std::string Text(ITextObject* object)
    {
        std::string value;
        EXPECT_EQ(object->GetText(&value), S_OK);
        return value;
    }

    // Where the label's RTF count stands in its record: after the option block at the end
    // of the text object's record.
    size_t CountOffset(const std::vector<uint8_t>& record)
    {
        return record.size() - BytesOf(*label->GetRtfHandle()).size() - 4;
    }

    plat::ComPtr<LabelDocument> document;
    plat::ComPtr<ITextObject> label;
};

// A printing canvas with the forms' mapping: 1,270 units per inch at the image's 96 dots.
void StartPrinting(ShapeCanvas& canvas)
{
    canvas.Clear(true);
    canvas.dc->SetMapMode(plat::MM_ANISOTROPIC);
    canvas.dc->SetWindowExt(1270, 1270);
    canvas.dc->SetViewportExt(96, 96);
}

// The pixels of the canvas that are not white.
std::vector<ExpectedPixel> Ink(ShapeCanvas& canvas)
{
    canvas.Pixel(0, 0); // flushes the drawing
    std::vector<ExpectedPixel> ink;
    for (int y = 0; y < canvas.image.height(); ++y)
        for (int x = 0; x < canvas.image.width(); ++x)
            if (const unsigned rgb = canvas.image.pixel(x, y) & 0xFFFFFF; rgb != 0xFFFFFF) ink.push_back({x, y, rgb});
    return ink;
}

TEST_F(Label, NewLabelBreaksLinesKeepsCharacterFormatsAndHasNoFrame)
{
    TextFormat format;
    ASSERT_EQ(label->GetTextFormat(&format), S_OK);
    EXPECT_EQ(format.multiLine, 1);
    EXPECT_EQ(format.legacyMultiLine, 1);
    EXPECT_EQ(format.charFormatting, 1);
    plat::ComPtr<IRectStyle> style;
    label->QueryInterface(IID_IRectStyle, style.PutVoid());
    RectBlock rect;
    style->GetRectBlock(&rect);
    EXPECT_EQ(rect.sides, 0u);

    auto label2 = Static(label.Get());
    ASSERT_TRUE(label2);
    LONG option = -1;
    EXPECT_EQ(label2->GetLabelOption(&option), S_OK);
    EXPECT_EQ(option, 0);
    EXPECT_EQ(label2->GetLabelOption(nullptr), E_FAIL);
    EXPECT_EQ(label2->SetLabelOption(nullptr), E_FAIL);
    void* model = nullptr;
    label->GetTextModel(&model);
    EXPECT_EQ(*static_cast<void**>(model), nullptr);
}

// The record ends in the option block and the RTF as its byte count and bytes; loading it
// gives the same label and the font summary of the loaded text.
TEST_F(Label, RecordStoresTheOptionAndTheRtfAndRoundTripsByteForByte)
{
    const LONG option = 0x1234;
    Static(label.Get())->SetLabelOption(&option);
    label->SetRtfHandle(BlockOf(kMixedRtf));
    const std::vector<uint8_t> record = StoreRecord(label.Get());

    const size_t at = record.size() - kMixedRtf.size() - 4 - 8;
    ASSERT_LT(at, record.size());
    EXPECT_EQ(WordAt(record, at), 4u);
    EXPECT_EQ(WordAt(record, at + 4), 0x1234u);
    EXPECT_EQ(WordAt(record, at + 8), kMixedRtf.size());
    EXPECT_EQ(std::string(record.end() - static_cast<long>(kMixedRtf.size()), record.end()), kMixedRtf);

    auto loaded = Create({5, 5, 10, 10});
    EXPECT_EQ(LoadRecord(loaded.Get(), record), record.size());
    EXPECT_EQ(BytesOf(*loaded->GetRtfHandle()), kMixedRtf);
    LONG loadedOption = 0;
    Static(loaded.Get())->GetLabelOption(&loadedOption);
    EXPECT_EQ(loadedOption, 0x1234);
    LONG size = -1;
    BOOL bold = -1;
    COLORREF colour = 0;
    ASSERT_EQ(loaded->GetFontInfo(nullptr, &size, &bold, nullptr, nullptr, nullptr, &colour), S_OK);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(bold, 2);
    EXPECT_EQ(colour, 0xFFFFFFFFu);
    EXPECT_EQ(StoreRecord(loaded.Get()), record);

    // A copy takes the option with the text.
    auto copy = Create();
    ASSERT_EQ(Drawing(copy.Get())->CopyFrom(loaded.Get(), FALSE), S_OK);
    LONG copiedOption = 0;
    Static(copy.Get())->GetLabelOption(&copiedOption);
    EXPECT_EQ(copiedOption, 0x1234);
    EXPECT_EQ(BytesOf(*copy->GetRtfHandle()), kMixedRtf);
}

// Damaged RTF shows what could be read and is saved back as it was stored.
TEST_F(Label, DamagedRtfIsKeptByteForByte)
{
    const std::string damaged = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Readable part \\'zz\\bin9999";
    label->SetRtfHandle(BlockOf(damaged));
    const std::vector<uint8_t> record = StoreRecord(label.Get());
    auto loaded = Create();
    LoadRecord(loaded.Get(), record);
    EXPECT_NE(Text(loaded.Get()).find("Readable part"), std::string::npos);
    EXPECT_EQ(StoreRecord(loaded.Get()), record);
}

TEST_F(Label, EmptyTextIsStoredAsTheRtfOfTheEmptyText)
{
    ASSERT_EQ(label->SetText(""), S_OK);
    const std::vector<uint8_t> record = StoreRecord(label.Get());
    const size_t at = CountOffset(record);
    const std::string rtf = BytesOf(*label->GetRtfHandle());
    EXPECT_GT(WordAt(record, at), 0u);
    EXPECT_EQ(WordAt(record, at), rtf.size());
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);

    auto loaded = Create();
    loaded->SetText("before");
    LoadRecord(loaded.Get(), record);
    EXPECT_EQ(Text(loaded.Get()), "");
}

TEST_F(Label, StoredCountOfZeroKeepsTheCurrentText)
{
    label->SetText("stored");
    std::vector<uint8_t> record = StoreRecord(label.Get());
    const size_t at = CountOffset(record);
    record.resize(at);
    record.insert(record.end(), 4, 0);

    auto loaded = Create();
    loaded->SetRtfHandle(BlockOf(kMixedRtf));
    EXPECT_EQ(LoadRecord(loaded.Get(), record), record.size());
    EXPECT_EQ(BytesOf(*loaded->GetRtfHandle()), kMixedRtf);
    LONG size = -1;
    loaded->GetFontInfo(nullptr, &size, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(size, 0);
}

// A count beyond the file fails at the count, before anything is allocated, and leaves the
// label as it was.
TEST_F(Label, CountBeyondTheFileFailsTheLoadAtItsOffset)
{
    const LONG option = 9;
    Static(label.Get())->SetLabelOption(&option);
    label->SetText("stored");
    std::vector<uint8_t> record = StoreRecord(label.Get());
    const size_t at = CountOffset(record);
    for (uint32_t count : {static_cast<uint32_t>(WordAt(record, at)) + 1, 0xFFFFFFFFu}) {
        SCOPED_TRACE(count);
        std::memcpy(record.data() + at, &count, sizeof count);
        auto loaded = Create();
        loaded->SetText("kept");
        try {
            LoadRecord(loaded.Get(), record);
            ADD_FAILURE() << "loaded";
        } catch (const plat::ArchiveException& e) {
            EXPECT_EQ(e.Offset(), at);
            EXPECT_NE(std::string(e.what()).find(std::to_string(count)), std::string::npos) << e.what();
        }
        EXPECT_EQ(Text(loaded.Get()), "kept");
        LONG loadedOption = -1;
        Static(loaded.Get())->GetLabelOption(&loadedOption);
        EXPECT_EQ(loadedOption, 0);
    }
}

// Older documents carry the text as a paragraph model in place of the RTF count; the label
// keeps the model and shows it as RTF at once.
TEST_F(Label, RecordOfAnOlderVersionConvertsItsParagraphModel)
{
    std::vector<uint8_t> record = StoreRecord(label.Get());
    const size_t countAt = CountOffset(record);
    record.resize(countAt);
    const std::vector<uint8_t> model = LegacyModelRecord();
    record.insert(record.end(), model.begin(), model.end());
    document->docVersion = 0x20001;

    auto loaded = Create();
    EXPECT_EQ(LoadRecord(loaded.Get(), record), record.size());
    EXPECT_EQ(Text(loaded.Get()), "Old text");
    const std::string rtf = BytesOf(*loaded->GetRtfHandle());
    EXPECT_NE(rtf.find("\\fs24"), std::string::npos) << rtf;
    LONG size = -1;
    BOOL bold = -1;
    COLORREF colour = 0;
    ASSERT_EQ(loaded->GetFontInfo(nullptr, &size, &bold, nullptr, nullptr, nullptr, &colour), S_OK);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(bold, 2);
    EXPECT_EQ(colour, 0xFFFFFFFFu);
    void* holder = nullptr;
    loaded->GetTextModel(&holder);
    const auto* paragraph = *static_cast<TextParagraph**>(holder);
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->text, "Old text");

    // Saved again, the text is RTF with its count.
    document->docVersion = 0x20003;
    const std::vector<uint8_t> saved = StoreRecord(loaded.Get());
    EXPECT_EQ(WordAt(saved, countAt), rtf.size());
}

// A damaged model fails the load at its offset and leaves the label as it was.
TEST_F(Label, DamagedParagraphModelFailsAtItsOffset)
{
    std::vector<uint8_t> record = StoreRecord(label.Get());
    record.resize(CountOffset(record));
    const size_t at = record.size();
    const std::vector<uint8_t> model = LegacyModelRecord();
    record.insert(record.end(), model.begin(), model.begin() + 20); // cut inside the first run
    document->docVersion = 0x20001;
    auto loaded = Create();
    loaded->SetText("kept");
    try {
        LoadRecord(loaded.Get(), record);
        ADD_FAILURE() << "loaded";
    } catch (const plat::ArchiveException& e) {
        EXPECT_GE(e.Offset(), at);
    }
    EXPECT_EQ(Text(loaded.Get()), "kept");
    void* holder = nullptr;
    loaded->GetTextModel(&holder);
    EXPECT_EQ(*static_cast<void**>(holder), nullptr);
}

TEST_F(Label, DrawnTextFallsInsideTheTextRectangle)
{
    label->SetRtfHandle(BlockOf(kBlackRtf));
    ShapeCanvas canvas(240, 140);
    ASSERT_EQ(Drawing(label.Get())->Draw(canvas.dc.get(), nullptr, 10, 10), S_OK);
    const std::vector<ExpectedPixel> ink = Ink(canvas);
    ASSERT_FALSE(ink.empty());
    unsigned darkest = 0xFFFFFF;
    for (const ExpectedPixel& p : ink) {
        // The text rectangle (25, 25, 175, 75) moved by (10, 10), right and bottom inclusive.
        EXPECT_TRUE(p.x >= 35 && p.x <= 185 && p.y >= 35 && p.y <= 85) << p.x << "," << p.y;
        darkest = std::min(darkest, p.rgb & 0xFF);
    }
    EXPECT_LT(darkest, 0x40u);

    // Margins that leave no room draw no text.
    auto narrow = Create({0, 0, 40, 100});
    narrow->SetRtfHandle(BlockOf(kBlackRtf));
    canvas.Clear();
    EXPECT_EQ(Drawing(narrow.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_TRUE(canvas.Blank());
}

// A label keeps its renderer between draws and draws its laid-out text again without
// measuring it: each draw must match a new label's first draw, after every change too.
TEST_F(Label, RepeatedDrawsMatchANewLabelAfterEachChange)
{
    const auto drawn = [this](ITextObject* object, LONG dx, LONG dy) {
        ShapeCanvas canvas(260, 160);
        EXPECT_EQ(Drawing(object)->Draw(canvas.dc.get(), nullptr, dx, dy), S_OK);
        canvas.Pixel(0, 0); // flushes the drawing
        return canvas.image.copy();
    };
    struct Step {
        plat::Rect bounds;
        const std::string* rtf;
        LONG dx;
        LONG dy;
    };
    // Text of the same length that differs only inside.
    std::string sameLength = kMixedRtf;
    sameLength.replace(sameLength.find("Red"), 3, "Rod");
    const Step steps[] = {
        {{0, 0, 200, 100}, &kMixedRtf, 0, 0},   {{0, 0, 200, 100}, &kMixedRtf, 37, 21}, // moved
        {{0, 0, 200, 100}, &kBlackRtf, 37, 21},                                         // other text
        {{0, 0, 150, 80}, &kBlackRtf, 5, 40},                                           // smaller
        {{0, 0, 120, 60}, &kMixedRtf, 60, 0},                                           // both
        {{0, 0, 120, 60}, &sameLength, 60, 0},
    };
    plat::ComPtr<IRectStyle> style;
    label->QueryInterface(IID_IRectStyle, style.PutVoid());
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.bounds.right) + " " + std::to_string(step.dx));
        style->SetRect(&step.bounds);
        label->SetRtfHandle(BlockOf(*step.rtf));
        auto fresh = Create(step.bounds);
        fresh->SetRtfHandle(BlockOf(*step.rtf));
        const QImage expected = drawn(fresh.Get(), step.dx, step.dy);
        EXPECT_TRUE(drawn(label.Get(), step.dx, step.dy) == expected);
        EXPECT_TRUE(drawn(label.Get(), step.dx, step.dy) == expected) << "drawn again";
    }
}

// On the screen a label leaves out the clip to its shape when its text cannot reach past
// the shape; text that can (margins outside the shape, rounded corners) is still clipped.
// Drawing with the shape's clip applied beforehand must give the same pixels.
TEST_F(Label, TextShowsOnlyInsideItsShape)
{
    struct Case {
        const char* name;
        int32_t margin;
        int32_t rounding;
    };
    const Case cases[] = {{"inside", 25, 0}, {"margins outside the shape", -30, 0}, {"rounded corners", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = Create({30, 20, 170, 100});
        object->SetRtfHandle(BlockOf(kBlackRtf));
        TextFormat format;
        object->GetTextFormat(&format);
        format.marginLeft = format.marginRight = format.marginTop = format.marginBottom = c.margin;
        object->SetTextFormat(&format);
        plat::ComPtr<IRectStyle> style;
        object->QueryInterface(IID_IRectStyle, style.PutVoid());
        RectBlock block;
        style->GetRectBlock(&block);
        block.rounding = c.rounding;
        block.corners = c.rounding ? 0x0F : 0;
        block.radiusX = block.radiusY = 20;
        style->SetRectBlock(&block);

        ShapeCanvas canvas(200, 110);
        ASSERT_EQ(Drawing(object.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
        canvas.Pixel(0, 0); // flushes the drawing
        const QImage drawn = canvas.image.copy();
        canvas.Clear();
        {
            const CQorClipRect shape(canvas.dc.get(), 30, 20, 170, 100, block.sides, block.corners, block.rounding,
                                     block.radiusX, block.radiusY);
            ASSERT_EQ(Drawing(object.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
        }
        canvas.Pixel(0, 0);
        EXPECT_TRUE(drawn == canvas.image);
    }
}

// Fill-out mode: black text is shown 75 % towards white on screen and not printed; in
// fill-in working mode the label is not printed at all.
TEST_F(Label, FillOutModeFadesTheTextOnScreenAndLeavesItOffPaper)
{
    label->SetRtfHandle(BlockOf(kBlackRtf));
    // Two inches by one on paper.
    auto printed = Create({0, 0, 2540, 1270});
    printed->SetRtfHandle(BlockOf(kBlackRtf));
    ShapeCanvas canvas(240, 140);
    StartPrinting(canvas);
    ASSERT_EQ(Drawing(printed.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_FALSE(Ink(canvas).empty()) << "printed without fill-out mode";

    document->fillOutMode = TRUE;
    canvas.Clear();
    ASSERT_EQ(Drawing(label.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    const std::vector<ExpectedPixel> ink = Ink(canvas);
    ASSERT_FALSE(ink.empty());
    unsigned darkest = 0xFFFFFF;
    for (const ExpectedPixel& p : ink) darkest = std::min(darkest, p.rgb);
    EXPECT_EQ(darkest, 0xC0C0C0u);

    StartPrinting(canvas);
    EXPECT_EQ(Drawing(printed.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_TRUE(canvas.Blank());

    document->workingMode = 1;
    StartPrinting(canvas);
    EXPECT_EQ(Drawing(printed.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_TRUE(canvas.Blank());
}

// Print lays the whole label out at the print scale, with no drawing gate.
TEST_F(Label, PrintDrawsTheTextInsideTheTextRectangleOnPaper)
{
    auto printed = Create({0, 0, 2540, 1270});
    printed->SetRtfHandle(BlockOf(kBlackRtf));
    ShapeCanvas canvas(240, 140);
    StartPrinting(canvas);
    EXPECT_EQ(Drawing(printed.Get())->Print(nullptr, nullptr, 0, 0), E_FAIL);
    ASSERT_EQ(Drawing(printed.Get())->Print(canvas.dc.get(), nullptr, 0, 0), S_OK);
    const std::vector<ExpectedPixel> ink = Ink(canvas);
    ASSERT_FALSE(ink.empty());
    // The text rectangle (25, 25, 2515, 1245) is (2, 2, 190, 94) in the image's pixels.
    for (const ExpectedPixel& p : ink)
        EXPECT_TRUE(p.x >= 1 && p.x <= 191 && p.y >= 1 && p.y <= 95) << p.x << "," << p.y;
}

// In design mode the text of the label being edited in place is the editor's; the frame
// and background are still drawn.
TEST_F(Label, LabelEditedInPlaceLeavesItsTextToTheEditor)
{
    label->SetRtfHandle(BlockOf(kBlackRtf));
    plat::Window editor;
    ASSERT_TRUE(editor.Create("editor", plat::WS_OVERLAPPED, plat::Rect(0, 0, 10, 10), nullptr, 4));
    document->editWindow = editor.GetSafeHwnd();
    document->focus[0] = 4;
    ShapeCanvas canvas(240, 140);
    EXPECT_EQ(Drawing(label.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_TRUE(canvas.Blank());

    // The same identifier with a cell's second value is another label's editor.
    document->focus[1] = 9;
    EXPECT_EQ(Drawing(label.Get())->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_FALSE(canvas.Blank());
    editor.DestroyWindow();
}

TEST_F(Label, MoveHandleDrawsTheTextOfTheMovedRectangleAndLeavesTheLabel)
{
    label->SetRtfHandle(BlockOf(kBlackRtf));
    auto label2 = Static(label.Get());
    ShapeCanvas canvas(320, 140);
    struct Bad {
        LONG handle;
        LONG reserved;
    };
    for (const Bad& bad : {Bad{9, 0}, Bad{-1, 0}, Bad{0, 1}}) {
        EXPECT_EQ(label2->MoveHandle(canvas.dc.get(), bad.handle, 0, 0, bad.reserved), E_FAIL) << bad.handle;
        EXPECT_TRUE(canvas.Blank());
    }

    // Handle 8 dragged left of the left edge: the rectangle becomes (-100, 0, 0, 100) moved
    // to the canvas by the document offset below.
    plat::ComPtr<IRectStyle> style;
    label->QueryInterface(IID_IRectStyle, style.PutVoid());
    const plat::Rect bounds{200, 0, 300, 100};
    style->SetRect(&bounds);
    ASSERT_EQ(label2->MoveHandle(canvas.dc.get(), 8, 20, 50, 0), S_OK);
    const std::vector<ExpectedPixel> ink = Ink(canvas);
    ASSERT_FALSE(ink.empty());
    for (const ExpectedPixel& p : ink) EXPECT_TRUE(p.x >= 45 && p.x <= 175) << p.x;
    plat::Rect after;
    style->GetRect(&after);
    EXPECT_EQ(after, bounds);
}

// What the text tool bar reads of a label.
struct FontInfo {
    std::string face;
    LONG size = -1;
    BOOL bold = -1;
    uint8_t italic = 9;
    COLORREF colour = 1;
    bool operator==(const FontInfo&) const = default;
};

FontInfo FontOf(ITextObject* object)
{
    FaceRecord face;
    FontInfo info;
    EXPECT_EQ(object->GetFontInfo(&face, &info.size, &info.bold, &info.italic, nullptr, nullptr, &info.colour), S_OK);
    info.face = face.faceName;
    return info;
}

// A copy takes its source's text without reading its font or making its windows until
// something needs them; a copy of such a copy, then reading, drawing, storing and editing
// it, gives what a label that was given the same text directly gives.
TEST_F(Label, CopiesOfCopiesReadDrawStoreAndEditLikeTheirSource)
{
    for (const std::string& rtf : {kMixedRtf, kBlackRtf}) {
        SCOPED_TRACE(rtf);
        auto direct = Create();
        direct->SetRtfHandle(BlockOf(rtf));
        auto copy = Create();
        ASSERT_EQ(Drawing(copy.Get())->CopyFrom(direct.Get(), FALSE), S_OK);
        auto copyOfCopy = Create();
        ASSERT_EQ(Drawing(copyOfCopy.Get())->CopyFrom(copy.Get(), FALSE), S_OK);

        EXPECT_EQ(StoreRecord(copyOfCopy.Get()), StoreRecord(direct.Get()));
        EXPECT_EQ(Text(copyOfCopy.Get()), Text(direct.Get()));
        EXPECT_EQ(FontOf(copyOfCopy.Get()), FontOf(direct.Get()));
        ShapeCanvas directCanvas(240, 140);
        ShapeCanvas copyCanvas(240, 140);
        ASSERT_EQ(Drawing(direct.Get())->Draw(directCanvas.dc.get(), nullptr, 10, 10), S_OK);
        ASSERT_EQ(Drawing(copyOfCopy.Get())->Draw(copyCanvas.dc.get(), nullptr, 10, 10), S_OK);
        directCanvas.Pixel(0, 0); // flushes the drawing
        copyCanvas.Pixel(0, 0);
        EXPECT_TRUE(copyCanvas.image == directCanvas.image);
        EXPECT_FALSE(directCanvas.Blank());

        // A block replaced through the handle before the font was read leaves the font of
        // the copied text, as it does for the label given that text.
        auto replaced = Create();
        ASSERT_EQ(Drawing(replaced.Get())->CopyFrom(copy.Get(), FALSE), S_OK);
        for (ITextObject* object : {direct.Get(), replaced.Get()}) {
            plat::HGLOBAL* handle = object->GetRtfHandle();
            plat::GlobalFree(*handle);
            *handle = BlockOf(kBlackRtf == rtf ? kMixedRtf : kBlackRtf);
        }
        EXPECT_EQ(FontOf(replaced.Get()), FontOf(direct.Get()));

        // Plain text and one format step applied to an unread copy.
        auto edited = Create();
        ASSERT_EQ(Drawing(edited.Get())->CopyFrom(copy.Get(), FALSE), S_OK);
        auto reference = Create();
        reference->SetRtfHandle(BlockOf(rtf));
        for (ITextObject* object : {reference.Get(), edited.Get()}) {
            ASSERT_EQ(object->SetText("new text"), S_OK);
            ASSERT_EQ(object->ApplyFormat(kApplyLarger), S_OK);
        }
        EXPECT_EQ(BytesOf(*edited->GetRtfHandle()), BytesOf(*reference->GetRtfHandle()));
        EXPECT_EQ(FontOf(edited.Get()), FontOf(reference.Get()));
    }
}

} // namespace
