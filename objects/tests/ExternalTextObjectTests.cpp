// The external text object: its text interfaces are the inner object's, its copy takes the
// text along, and an add-in that is a fill-in field is highlighted inside the text margins
// on screen only.
#include "objects/tests/ExternalRectTestSupport.h"

#include "platform/core/GlobalMemory.h"

#include <gtest/gtest.h>

// The calls go through the host's ITextObject interface, so the values read here are the defaults
// and state of the object inside it.
TEST(ExternalTextObject, TextInterfacesReachTheInnerObject)
{
    auto host = NewObject<CVlxExternalTextObjCo>();
    ITextObject* text = host.Get();
    TextFormat format;
    ASSERT_EQ(text->GetTextFormat(&format), S_OK);
    EXPECT_EQ(format.marginLeft, 25);
    EXPECT_EQ(format.marginBottom, 25);
    EXPECT_EQ(format.lineSpacing, 240u);
    EXPECT_EQ(format.font.lfHeight, 16);
    EXPECT_EQ(format.font.lfWidth, 100);
    EXPECT_EQ(format.font.lfWeight, 400);
    EXPECT_STRNE(format.font.lfFaceName, "");

    ASSERT_EQ(text->SetText("Hello"), S_OK);
    std::string got;
    ASSERT_EQ(text->GetText(&got), S_OK);
    EXPECT_EQ(got, "Hello");

    const plat::Rect r{100, 100, 300, 140};
    host->SetRect(&r);
    plat::Rect textRect;
    ASSERT_EQ(text->GetTextRect(&textRect), S_OK);
    // The width of 200 has room for both side margins, giving 125 and 275. The height of 40 is
    // less than 25 + 25, so top and bottom both become (100 + 140) / 2 = 120 instead of crossing.
    EXPECT_EQ(textRect, (plat::Rect{125, 120, 275, 120})); // margins that do not fit collapse to the centre

    for (const HRESULT result : {text->GetTextFormat(nullptr), text->SetTextFormat(nullptr),
                                 text->GetTextModel(nullptr), text->GetTextRect(nullptr)})
        EXPECT_EQ(result, E_FAIL);
}

TEST(ExternalTextObject, CopyTakesRectangleFormatAndText)
{
    auto source = NewObject<CVlxExternalTextObjCo>();
    const plat::Rect r{10, 20, 300, 400};
    source->SetRect(&r);
    TextFormat format;
    source->GetTextFormat(&format);
    format.marginTop = 61;
    source->SetTextFormat(&format);
    source->SetText("Copied");

    auto copy = NewObject<CVlxExternalTextObjCo>();
    ASSERT_EQ(static_cast<IDrawObject*>(copy.Get())->CopyFrom(static_cast<IDrawObject*>(source.Get()), TRUE), S_OK);
    EXPECT_EQ(RectOf(copy.Get()), r);
    TextFormat copied;
    copy->GetTextFormat(&copied);
    EXPECT_EQ(copied.marginTop, 61);
    std::string text;
    copy->GetText(&text);
    EXPECT_EQ(text, "Copied");
    // The text is equal but each object holds its own handle. With a shared one, changing or
    // freeing the text of one object would affect the other.
    EXPECT_NE(*copy->GetRtfHandle(), *source->GetRtfHandle());
}

TEST(ExternalTextObject, FillInFieldIsHighlightedInsideItsMarginsOnScreenOnly)
{
    const TestAddInFolder folder;
    auto document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    document->highlight = TRUE;
    auto host = NewFrameHost<CVlxExternalTextObjCo>(IID_ITestCaptionAddIn, document.Get());
    ASSERT_NE(host->AddIn(), nullptr);
    // The flag is set on the add-in, not on the host, so the host has to ask its add-in when it
    // draws.
    FrameOf(host.Get())->SetFillInField(TRUE);
    const plat::Rect r{20, 30, 80, 70};
    host->SetRect(&r);
    TextFormat format;
    host->GetTextFormat(&format);
    format.marginLeft = 3;
    format.marginTop = 4;
    format.marginRight = 5;
    format.marginBottom = 6;
    host->SetTextFormat(&format);
    IDrawObject* draw = static_cast<IDrawObject*>(host.Get());

    ShapeCanvas canvas;
    EXPECT_EQ(draw->Draw(canvas.dc.get(), nullptr, 2, 1), S_OK);
    // Must stop the test when it fails, as the next lines index the first entry.
    ASSERT_EQ(document->highlighted.size(), 1u);
    // The drawing offset moves the rectangle, to {22, 31, 82, 71}, but the insets are distances
    // from its edges and stay 3, 4, 5 and 6.
    EXPECT_EQ(document->highlighted[0].first, r.Offsetted(2, 1));
    EXPECT_EQ(document->highlighted[0].second, (plat::Rect{3, 4, 5, 6}));
    EXPECT_EQ(canvas.Pixel(50, 50), 0xFF0000u); // the add-in drew too

    // The canvas now counts as a printer, and Draw is called as before. The highlight count stays
    // at one, so the device decides and not the method used.
    canvas.Clear(true);
    EXPECT_EQ(draw->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_EQ(document->highlighted.size(), 1u);
    EXPECT_EQ(canvas.Pixel(50, 50), 0xFF0000u);

    // Without highlighting, or when the add-in is no fill-in field: the rectangle's drawing.
    for (const bool fillIn : {true, false}) {
        // Each pass switches off exactly one of the two conditions: first the document's
        // highlighting, then the add-in's fill-in flag. The count must not grow in either pass, so
        // both are needed for a highlight.
        document->highlight = fillIn ? FALSE : TRUE;
        FrameOf(host.Get())->SetFillInField(fillIn ? TRUE : FALSE);
        canvas.Clear();
        EXPECT_EQ(draw->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
        EXPECT_EQ(document->highlighted.size(), 1u);
    }
    EXPECT_EQ(draw->RegisterField(), 1);
    EXPECT_EQ(draw->UnregisterField(), 1);
}
