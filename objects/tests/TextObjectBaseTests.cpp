/*
 * Tests a text object that is created by ProgId and driven through its interfaces: its format
 * block, its RTF block, the record it stores, its in-place editor and its export. The fixture
 * gives each test a new document and a new object bound to it, and the helpers wrap the interface
 * queries the tests share. The text lives in the RTF block until an editor window opens; from then
 * on reads and writes go to the window, and closing it writes the words back. Format fields and
 * RTF are separate state, and the charFormatting field decides which of them answers font queries.
 * The callback log is global, so a test that uses it has to clear it first.
 */
#include "common/RichTextWnd.h"
#include "common/api/testing/RichTextWndTestSupport.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/testing/RecordingExportSinks.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"
#include "platform/com/Runtime.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/Window.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

using rtftest::BlockOf;
using rtftest::BytesOf;

// A document whose view maps document units one to one onto pixels.
class EditDocument : public TestDocument {
public:
    // The inherited view pointer refers to a member of this same object, so it must not be used
    // after the document is gone.
    EditDocument() { view = &viewHost; }
    // Leaving both coordinates untouched is what makes the mapping one to one.
    HRESULT DocToClient(LONG*, LONG*) override { return S_OK; }
    // Each out pointer may be null, so a caller can ask for just the values it needs.
    HRESULT GetZoom(int16_t* fitMode, double* zoom, double* unitsPerPixel) override
    {
        if (fitMode) *fitMode = 0;
        if (zoom) *zoom = 1.0;
        if (unitsPerPixel) *unitsPerPixel = 1.0;
        return S_OK;
    }

    rtftest::Host viewHost{600, 400};
};

// Ten-point red bold text followed by twelve-point black plain text.
const std::string kMixedRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue0;}"
    "\\pard\\f0\\fs20\\cf1\\b Red \\fs24\\cf2\\b0 black\\par}";

// Holds the argument pairs in the order the callbacks ran. It is global because the callbacks are
// plain functions with no object to write to, so entries from one test stay until something resets
// them.
struct CallbackLog {
    std::vector<std::pair<uintptr_t, uintptr_t>> opened;
    std::vector<std::pair<uintptr_t, uintptr_t>> closed;
} g_callbacks;

void OnOpen(uintptr_t first, uintptr_t second) { g_callbacks.opened.emplace_back(first, second); }
void OnClose(uintptr_t first, uintptr_t second) { g_callbacks.closed.emplace_back(first, second); }

class TextObjectBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The document has to exist before Create runs, because Create hands it to the new object.
        document = plat::ComPtr<EditDocument>::Attach(new EditDocument());
        text = Create();
    }

    // A text object made by the server's runtime, on the document, over (0, 0, width, height).
    plat::ComPtr<ITextObject> Create(LONG width = 1000, LONG height = 500)
    {
        plat::ComPtr<ITextObject> object;
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxTextObjCo, IID_ITextObject, object.PutVoid()), S_OK);
        plat::ComPtr<IObjComponent> core;
        object->QueryInterface(IID_IObjComponent, core.PutVoid());
        // The id 7 is what the document later reports in focus[0] when editing begins.
        core->SetId(7);
        core->SetDocument(static_cast<IFileComponent*>(document.Get()));
        SetBounds(object.Get(), {0, 0, width, height});
        return object;
    }

    // Takes any object that offers IRectStyle, so it also serves objects the fixture did not make,
    // such as the label in the export test.
    static void SetBounds(IUnknown* object, const plat::Rect& bounds)
    {
        plat::ComPtr<IRectStyle> style;
        object->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&bounds);
    }

    // Returns a copy of the block; edits to it have no effect until it is passed to SetTextFormat.
    TextFormat Format() const
    {
        TextFormat format;
        text->GetTextFormat(&format);
        return format;
    }

    // Reads the whole format, lets the function edit it and writes it back, so fields it does not
    // touch keep their values. The parameter is a plain function pointer, so a lambda passed here
    // cannot capture. A failed ASSERT leaves this helper but not the calling test.
    void Change(void (*edit)(TextFormat&))
    {
        TextFormat format = Format();
        edit(format);
        ASSERT_EQ(text->SetTextFormat(&format), S_OK);
    }

    // Queries the current text object on every call, so it follows a test that replaces text. The
    // interface is kept in the fixture, which keeps the returned raw pointer valid but also holds
    // a reference to the object.
    ITextEditing* Editing()
    {
        text->QueryInterface(IID_ITextEditing, editing.PutVoid());
        return editing.Get();
    }

    // The editor object can be reached even when no window is open; a null GetSafeHwnd is how the
    // tests recognise that state.
    CRichTextWnd* Editor()
    {
        CRichTextWnd* editor = nullptr;
        text->GetRichTextWnd(&editor);
        return editor;
    }

    std::string Text()
    {
        std::string value;
        EXPECT_EQ(text->GetText(&value), S_OK);
        return value;
    }

    // Members are destroyed in reverse order, so the two interfaces to the object are released
    // before the fixture's reference to the document.
    plat::ComPtr<EditDocument> document;
    plat::ComPtr<ITextObject> text;
    plat::ComPtr<ITextEditing> editing;
};

TEST_F(TextObjectBase, NewObjectHasTheDefaultFormatAndAnEmptyText)
{
    const TextFormat f = Format();
    // Compared with expected by position, so a field added here needs its value at the same place
    // there. For example, the fifth to eighth entries are the four margins, 25 each.
    const int32_t words[] = {f.multiLine,      f.hAlign,    f.vAlign,           f.reserved16,
                             f.marginLeft,     f.marginTop, f.marginRight,      f.marginBottom,
                             f.fontType,       f.charScale, f.paragraphSpacing, f.legacyMultiLine,
                             f.charFormatting, f.rotation,  f.ruledMode,        f.bullet};
    const int32_t expected[] = {0, 1, 0, 0, 25, 25, 25, 25, 4, 100, 10, 1, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(words), std::end(words), std::begin(expected)));
    EXPECT_EQ(f.textColour, 0u);
    EXPECT_EQ(f.ruleThickness, 0u);
    EXPECT_EQ(f.lineSpacing, 240u);
    EXPECT_EQ(f.font.lfHeight, 16);
    EXPECT_EQ(f.font.lfWidth, 100);
    EXPECT_EQ(f.font.lfWeight, 400);
    EXPECT_STREQ(f.font.lfFaceName, "Arial");
    // Comparing raw bytes covers the whole number format, so a field added to it later must also
    // start as zero.
    const std::vector<char> zeros(sizeof(NumberFormat), 0);
    EXPECT_EQ(std::memcmp(&f.number, zeros.data(), zeros.size()), 0);

    EXPECT_EQ(Text(), "");
    ASSERT_NE(*text->GetRtfHandle(), nullptr);
    FaceRecord face;
    LONG size = 0;
    // Starts at a value that is neither TRUE nor FALSE, so the check below shows that the call
    // really wrote it.
    BOOL bold = 3;
    EXPECT_EQ(text->GetFontInfo(&face, &size, &bold, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_STREQ(face.faceName, "Arial");
    EXPECT_EQ(size, 16);
    EXPECT_EQ(bold, FALSE);
    // The editor's default format mirrors the font: 8 points, not bold.
    plat::CharFormat2 defaults;
    Editor()->GetDefaultFormat(&defaults);
    // The format counts half points and yHeight counts twips, 20 to the point: 16 half points are
    // 8 points, or 160 twips.
    EXPECT_EQ(defaults.yHeight, 160);
    EXPECT_EQ(defaults.dwEffects & plat::CFE_BOLD, 0u);
}

// Each new object owns its own block holding what converting the empty text gives.
TEST_F(TextObjectBase, NewObjectsOwnTheRtfOfTheEmptyText)
{
    const plat::ComPtr<ITextObject> second = Create();
    const plat::HGLOBAL first = *text->GetRtfHandle();
    const plat::HGLOBAL other = *second->GetRtfHandle();
    ASSERT_NE(first, other);
    // The converted block belongs to the caller, which is why it is freed once both comparisons
    // are done.
    plat::HGLOBAL converted = Editor()->TextToRtf("", nullptr);
    EXPECT_EQ(BytesOf(first), BytesOf(converted));
    EXPECT_EQ(BytesOf(other), BytesOf(converted));
    plat::GlobalFree(converted);
    // Changing one object and reading the other shows that neither the block nor the text is
    // shared.
    EXPECT_EQ(second->SetText("changed"), S_OK);
    EXPECT_EQ(Text(), "");
}

// The record ends in the format as three blocks of 76, 60 and 336 bytes; loading them
// back gives the same format and the same bytes.
TEST_F(TextObjectBase, FormatIsStoredAsThreeBlocksAndRoundTripsByteForByte)
{
    Change([](TextFormat& f) {
        f.textColour = 0x123456;
        f.reserved16 = -5;
        f.hAlign = 7; // out of range: kept and stored
        f.vAlign = 5;
        f.font.lfWidth = 77;
        std::strcpy(f.number.prefix, "EUR ");
        f.number.numericFlag = 1;
        std::strcpy(f.number.outputPicture, "###,##0.00");
    });
    // Taken back from the object, so the expected bytes include whatever SetTextFormat made of the
    // input.
    const TextFormat stored = Format();
    const std::vector<uint8_t> record = StoreRecord(text.Get());

    std::vector<uint8_t> tail;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&stored);
    size_t offset = 0;
    // The blocks cut the format at offsets 0, 76 and 136, and each follows its own 4-byte length.
    // That makes 472 bytes of format and 12 of lengths, a tail of 484 bytes. Changing the layout
    // of TextFormat would move these cuts and break stored records.
    for (uint32_t length : {76u, 60u, 336u}) {
        const auto* prefix = reinterpret_cast<const uint8_t*>(&length);
        tail.insert(tail.end(), prefix, prefix + 4);
        tail.insert(tail.end(), bytes + offset, bytes + offset + length);
        offset += length;
    }
    // Stops the test if the record is shorter than the tail; otherwise the iterator below would
    // point before its beginning.
    ASSERT_GE(record.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), record.end() - static_cast<long>(tail.size())));

    // The target starts with different bounds yet must store an identical record at the end, so
    // none of its earlier state may show through.
    auto loaded = Create(10, 10);
    // The result is the number of bytes consumed; equality means that the load stops exactly at
    // the end of the record.
    EXPECT_EQ(LoadRecord(loaded.Get(), record), record.size());
    TextFormat copy;
    loaded->GetTextFormat(&copy);
    EXPECT_EQ(std::memcmp(&copy, &stored, sizeof copy), 0);
    EXPECT_EQ(StoreRecord(loaded.Get()), record);
}

// Files before 0x20003 stored whole points; the doubling saturates instead of overflowing.
TEST_F(TextObjectBase, LoadingDoublesTheSizeOfOlderDocumentsOnly)
{
    struct Case {
        LONG version;
        int32_t stored;
        int32_t loaded;
    };
    // The limit itself is not doubled: 9 stored under 0x20002 loads as 18, while 18 stored under
    // 0x20003 stays 18. Doubling INT_MAX or INT_MIN would overflow, so each stays at its limit.
    const Case cases[] = {{0x20002, 9, 18},
                          {0x20003, 18, 18},
                          {0x25000, 18, 18},
                          {0x10000, INT_MAX, INT_MAX},
                          {0x20001, INT_MIN, INT_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TextFormat format = Format();
        format.font.lfHeight = c.stored;
        text->SetTextFormat(&format);
        const std::vector<uint8_t> record = StoreRecord(text.Get());
        // The version is lowered only around the load, since it is the document that tells the
        // object how old the record is. It goes back to 0x25000 before the next case stores its
        // record.
        document->docVersion = c.version;
        auto loaded = Create();
        LoadRecord(loaded.Get(), record);
        document->docVersion = 0x25000;
        TextFormat result;
        loaded->GetTextFormat(&result);
        EXPECT_EQ(result.font.lfHeight, c.loaded);
    }
}

TEST_F(TextObjectBase, LoadedFaceIsTerminatedInsideItsBytes)
{
    TextFormat format = Format();
    // Fills the array to its last byte and leaves no terminator. The load must give up the last
    // character for one, so 31 of the 32 letters remain.
    std::memset(format.font.lfFaceName, 'A', sizeof format.font.lfFaceName);
    text->SetTextFormat(&format);
    auto loaded = Create();
    LoadRecord(loaded.Get(), StoreRecord(text.Get()));
    TextFormat result;
    loaded->GetTextFormat(&result);
    EXPECT_EQ(std::string(result.font.lfFaceName), std::string(31, 'A'));
}

// Margins that do not fit collapse the side pair to its centre.
TEST_F(TextObjectBase, TextRectangleIsTheRectangleLessItsMargins)
{
    struct Case {
        plat::Rect bounds;
        plat::Rect expected;
    };
    // With margins of 25, a width of 40 cannot hold 50, so left and right meet at the centre, 20.
    // In the third case a width of 50 leaves nothing and both sides land on 125, while a height of
    // 51 leaves one unit, 25 to 26. Each axis is handled on its own.
    const Case cases[] = {{{0, 0, 1000, 500}, {25, 25, 975, 475}},
                          {{0, 0, 40, 500}, {20, 25, 20, 475}},
                          {{100, 0, 150, 51}, {125, 25, 125, 26}},
                          {{0, 0, 300, 50}, {25, 25, 275, 25}}};
    for (const Case& c : cases) {
        SetBounds(text.Get(), c.bounds);
        plat::Rect rect;
        ASSERT_EQ(text->GetTextRect(&rect), S_OK);
        EXPECT_EQ(rect, c.expected);
    }
    EXPECT_EQ(text->GetTextRect(nullptr), E_FAIL);
}

TEST_F(TextObjectBase, EmptyTextRectangleOpensNoEditor)
{
    text = Create(40, 500);
    plat::Rect rect;
    text->GetTextRect(&rect);
    EXPECT_EQ(rect, plat::Rect(20, 25, 20, 475));
    // Having no room for text is not an error for BeginEdit, which succeeds without a window;
    // CreateEditor reports E_FAIL for the same rectangle.
    EXPECT_EQ(Editing()->BeginEdit(), S_OK);
    EXPECT_EQ(Editor()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(document->editWindow, nullptr);
    // Starts as a valid pointer so that the reset to null on failure can be seen.
    plat::Window* out = &document->viewHost;
    EXPECT_EQ(Editing()->CreateEditor(3, &rect, nullptr, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(Editor()->GetSafeHwnd(), nullptr);
}

// The editor is a child of the view registered as the edit window; it shows the live text,
// writes it back when it closes and runs each callback once with its two arguments.
TEST_F(TextObjectBase, BeginEditOpensTheEditorOverTheViewAndWritesBackOnClose)
{
    // Clears what earlier tests may have left, since the sizes checked at the end count every
    // entry.
    g_callbacks = {};
    // All three settings must be made before BeginEdit, which runs the first callback itself.
    // SetEditCallbackData takes the function run on closing, and the two codes are the arguments
    // passed to both functions.
    Editing()->SetEditCallback(&OnOpen);
    Editing()->SetEditCallbackData(&OnClose);
    Editing()->SetEditCallbackCodes(11, 22);
    ASSERT_EQ(Editing()->BeginEdit(), S_OK);
    CRichTextWnd* editor = Editor();
    ASSERT_NE(editor->GetSafeHwnd(), nullptr);
    EXPECT_EQ(plat::GetParent(editor->GetSafeHwnd()), document->viewHost.GetSafeHwnd());
    EXPECT_EQ(document->editWindow, editor->GetSafeHwnd());
    // The document is told which object has the focus by the id that Create assigned.
    EXPECT_EQ(document->focus[0], 7);
    EXPECT_EQ(document->focus[1], 0);
    EXPECT_EQ(g_callbacks.opened, (std::vector<std::pair<uintptr_t, uintptr_t>>{{11, 22}}));

    const std::string before = BytesOf(*text->GetRtfHandle());
    // While the window is open, SetText and GetText work on the window, so the block keeps its old
    // bytes until the editor closes.
    ASSERT_EQ(text->SetText("typed"), S_OK);
    EXPECT_EQ(Text(), "typed");
    EXPECT_EQ(BytesOf(*text->GetRtfHandle()), before);

    // Destroying the window is what ends the edit: it stores the words in the block and runs the
    // closing callback.
    editor->DestroyWindow();
    EXPECT_EQ(g_callbacks.closed, (std::vector<std::pair<uintptr_t, uintptr_t>>{{11, 22}}));
    EXPECT_EQ(Text(), "typed");
    EXPECT_NE(BytesOf(*text->GetRtfHandle()), before);

    // The callbacks were one-shot: the next editor runs none.
    ASSERT_EQ(Editing()->BeginEdit(), S_OK);
    text->SetText("again");
    Editor()->DestroyWindow();
    EXPECT_EQ(g_callbacks.opened.size(), 1u);
    EXPECT_EQ(g_callbacks.closed.size(), 1u);
}

// A label exported while its editor is open sends PDF the editor's words, which are newer
// than its block; its lines still come from the block.
TEST_F(TextObjectBase, LabelExportedWhileEditedSendsPdfTheEditorsWords)
{
    plat::ComPtr<ITextObject> label;
    // Create is not used because it makes a different class, so the set-up is repeated here with
    // the static kind.
    ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxStaticObjCo, IID_ITextObject, label.PutVoid()), S_OK);
    plat::ComPtr<IObjComponent> core;
    label->QueryInterface(IID_IObjComponent, core.PutVoid());
    core->SetKind(kKindStatic);
    core->SetDocument(static_cast<IFileComponent*>(document.Get()));
    SetBounds(label.Get(), {0, 0, 1000, 500});
    TextFormat format;
    label->GetTextFormat(&format);
    format.multiLine = 1;
    label->SetTextFormat(&format);
    ASSERT_EQ(label->SetText("stored"), S_OK);
    // Editing and Editor act on the fixture's text, so the label has to take its place.
    text = label;
    ASSERT_EQ(Editing()->BeginEdit(), S_OK);
    // From here the two sources differ: the block still holds "stored" and the window holds
    // "typed", so each exported property shows where it was read from.
    ASSERT_EQ(label->SetText("typed"), S_OK);

    auto sinks = exporttest::RecordingExportSinks::Create({.html = false, .rtf = false, .pdf = true});
    sinks->AlsoRead({DISPID_EOD_TEXTSTRING, DISPID_EOD_TEXTRTFSTRING});
    plat::ComPtr<IDrawObject> draw;
    label->QueryInterface(IID_IDrawObject, draw.PutVoid());
    draw->Export(static_cast<IUnknown*>(sinks.Get()), 0, 0, 0);
    const auto& calls = sinks->Calls();
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) EXPECT_EQ(call.properties.at(DISPID_EOD_TEXTSTRING).AsStr(), "typed");
    // The RTF property is read from the block, so it still carries the older word.
    EXPECT_NE(calls[1].properties.at(DISPID_EOD_TEXTRTFSTRING).AsStr().find("stored"), std::string::npos);
    Editor()->DestroyWindow();
}

// The editor's background: a plain fill's background, a solid fill's colour or a pattern of
// one colour; anything else (no background, two colours) is the control's own colour.
TEST_F(TextObjectBase, EditorBackgroundFollowsTheFill)
{
    const COLORREF window = plat::GetSysColor(plat::COLOR_WINDOW);
    struct Case {
        LONG fill[3]; // foreground, background, pattern
        COLORREF expected;
    };
    // Pattern 16 takes the background, unless that is -2, which means none. Pattern 0 takes the
    // foreground, so its background of -2 does not matter. Pattern 5 mixes both colours and gives
    // a usable one only when they are equal, as with 0x445566 twice.
    const Case cases[] = {{{0x808080, 0x00FFFF, 16}, 0x00FFFF},
                          {{0x808080, -2, 16}, window},
                          {{0x112233, -2, 0}, 0x112233},
                          {{0x445566, 0x445566, 5}, 0x445566},
                          {{0x445566, 0x000000, 5}, window}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill[2]);
        plat::ComPtr<ILineFill> fill;
        text->QueryInterface(IID_ILineFill, fill.PutVoid());
        fill->SetFill(c.fill);
        ASSERT_EQ(Editing()->BeginEdit(), S_OK);
        ASSERT_NE(Editor()->GetControl(), nullptr);
        // Setting a colour answers the one the editor was given.
        EXPECT_EQ(Editor()->GetControl()->SetBackgroundColor(true, 0), c.expected);
        // Closing the window lets the next case open a new one, which picks up the next fill.
        Editor()->DestroyWindow();
    }
}

TEST_F(TextObjectBase, CreateEditorPlacesTheEditorInTheGivenWindowWithoutRegisteringIt)
{
    rtftest::Host parent;
    const plat::Rect rect{10, 10, 200, 40};
    plat::Window* out = nullptr;
    ASSERT_EQ(Editing()->CreateEditor(5, &rect, &parent, &out), S_OK);
    EXPECT_EQ(out, Editor());
    EXPECT_EQ(plat::GetParent(Editor()->GetSafeHwnd()), parent.GetSafeHwnd());
    // BeginEdit records its window in the document; CreateEditor leaves that to the caller, so the
    // document does not know about this editor.
    EXPECT_EQ(document->editWindow, nullptr);
    Editor()->DestroyWindow();
}

TEST_F(TextObjectBase, AnObjectReleasedWithItsEditorOpenClosesTheEditorFirst)
{
    rtftest::Host parent;
    const plat::Rect rect{10, 10, 200, 40};
    plat::Window* out = nullptr;
    ASSERT_EQ(Editing()->CreateEditor(5, &rect, &parent, &out), S_OK);
    ASSERT_NE(out, nullptr);
    // The handle is saved now because out points to the object's own editor, which must not be
    // used once the object is released.
    const plat::HWND window = out->GetSafeHwnd();
    // Both pointers refer to the same object, so it is destroyed only after both are cleared.
    editing = nullptr;
    text = nullptr;
    EXPECT_FALSE(plat::IsWindow(window));
}

TEST_F(TextObjectBase, EditorThatCannotBeCreatedFailsAndRegistersNothing)
{
    rtftest::ScopedNoRichEdit noRichEdit;
    // Unlike an empty text rectangle, a control that cannot be created makes BeginEdit fail.
    EXPECT_EQ(Editing()->BeginEdit(), E_FAIL);
    EXPECT_EQ(document->editWindow, nullptr);
    const plat::Rect rect{10, 10, 200, 40};
    plat::Window* out = &document->viewHost;
    EXPECT_EQ(Editing()->CreateEditor(5, &rect, nullptr, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
}

// A taken block is kept byte for byte; the font summary reports what the text mixes.
TEST_F(TextObjectBase, RtfBlockIsKeptAsGivenAndSummarisedForTheToolBar)
{
    // With this field set, GetFontInfo describes the RTF; without it, the answers would come from
    // the format block.
    Change([](TextFormat& f) { f.charFormatting = 1; });
    ASSERT_EQ(text->SetRtfHandle(BlockOf(kMixedRtf)), S_OK);
    EXPECT_EQ(BytesOf(*text->GetRtfHandle()), kMixedRtf);
    EXPECT_EQ(Text(), "Red black");

    LONG size = -1;
    BOOL bold = -1;
    COLORREF colour = 0;
    FaceRecord face;
    EXPECT_EQ(text->GetFontInfo(&face, &size, &bold, nullptr, nullptr, nullptr, &colour), S_OK);
    // The runs are 20 and 24 half points, one bold and one not, one red and one black. A mixed
    // size reads as 0, mixed bold as 2 and a mixed colour as all bits set. The face is the same
    // throughout, so it keeps its name.
    EXPECT_EQ(size, 0);
    EXPECT_EQ(bold, 2);
    EXPECT_EQ(colour, 0xFFFFFFFFu);
    EXPECT_STREQ(face.faceName, "Arial");

    // New text keeps the paragraph and is a new block; no block leaves no text and keeps the summary.
    ASSERT_EQ(text->SetText("plain"), S_OK);
    EXPECT_EQ(Text(), "plain");
    ASSERT_EQ(text->SetRtfHandle(nullptr), S_OK);
    std::string value = "x";
    EXPECT_EQ(text->GetText(&value), E_FAIL);
    size = -1;
    // Any result that is not wanted may be passed as null.
    text->GetFontInfo(nullptr, &size, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(TextObjectBase, FontInfoComesFromTheFormatWithoutCharacterFormatting)
{
    Change([](TextFormat& f) {
        f.font.lfWeight = 600;
        f.font.lfItalic = 1;
        f.font.lfCharSet = 238;
        f.font.lfPitchAndFamily = 0x22;
        f.textColour = 0x0000FF;
    });
    // The RTF mixes sizes and colours, yet the answers below are single values, because
    // charFormatting is still 0 and the format block answers.
    text->SetRtfHandle(BlockOf(kMixedRtf));
    FaceRecord face;
    face.fontType = 99;
    LONG size = 0;
    BOOL bold = 0;
    uint8_t italic = 0;
    COLORREF colour = 0;
    text->GetFontInfo(&face, &size, &bold, &italic, nullptr, nullptr, &colour);
    EXPECT_STREQ(face.faceName, "Arial");
    EXPECT_EQ(face.charSet, 238);
    EXPECT_EQ(face.pitchAndFamily, 0x22);
    // GetFontInfo fills the name, character set and pitch but leaves fontType as the caller set
    // it.
    EXPECT_EQ(face.fontType, 99);
    EXPECT_EQ(size, 16);
    // A weight of 600 already counts as bold; 700 is not required.
    EXPECT_EQ(bold, TRUE);
    EXPECT_EQ(italic, 1);
    EXPECT_EQ(colour, 0x0000FFu);
}

// Each flag rewrites one attribute of the whole text from the format block.
TEST_F(TextObjectBase, ApplyFormatRewritesEachFlaggedAttribute)
{
    struct Case {
        LONG flag;
        const char* what;
    };
    const Case cases[] = {{kApplyFace, "face"},     {kApplySize, "size"},           {kApplyBold, "bold"},
                          {kApplyItalic, "italic"}, {kApplyUnderline, "underline"}, {kApplyStrikeout, "strikeout"},
                          {kApplyColour, "colour"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each flag keeps one case's change from showing up in the next.
        text = Create();
        // The format differs from the text in all seven attributes at once, so a flag that rewrote
        // more than its own attribute would fail one of the checks below.
        Change([](TextFormat& f) {
            f.charFormatting = 1;
            std::strcpy(f.font.lfFaceName, "Courier New");
            f.font.lfHeight = 28;
            f.font.lfWeight = 700;
            f.font.lfItalic = f.font.lfUnderline = f.font.lfStrikeOut = 1;
            f.textColour = 0x00FF00;
        });
        text->SetRtfHandle(BlockOf(rtftest::Rtf("Hello", 20)));
        ASSERT_EQ(text->ApplyFormat(c.flag), S_OK);
        FaceRecord face;
        LONG size = 0;
        BOOL bold = 0;
        uint8_t italic = 0, underline = 0, strikeout = 0;
        COLORREF colour = 0;
        text->GetFontInfo(&face, &size, &bold, &italic, &underline, &strikeout, &colour);
        // Compares two truth values: the face must change when its flag is given and must stay
        // unchanged for every other flag.
        EXPECT_EQ(std::string(face.faceName) == "Courier New", c.flag == kApplyFace);
        EXPECT_EQ(size, c.flag == kApplySize ? 28 : 20);
        EXPECT_EQ(bold, c.flag == kApplyBold ? 1 : 0);
        EXPECT_EQ(italic, c.flag == kApplyItalic ? 1 : 0);
        EXPECT_EQ(underline, c.flag == kApplyUnderline ? 1 : 0);
        EXPECT_EQ(strikeout, c.flag == kApplyStrikeout ? 1 : 0);
        EXPECT_EQ(colour == 0x00FF00u, c.flag == kApplyColour);
        EXPECT_EQ(Text(), "Hello");
    }
}

// One-point steps: larger, smaller, and never below one point.
TEST_F(TextObjectBase, ApplyFormatStepsEveryRunByOnePointNeverBelowOne)
{
    struct Case {
        int halfPoints;
        LONG flag;
        LONG expected;
    };
    // Sizes are in half points, so a step is 2: 20 becomes 22 or 18. From 3 a full step would give
    // 1, which is raised to the minimum of 2, and 2 stays where it is.
    const Case cases[] = {
        {20, kApplyLarger, 22}, {20, kApplySmaller, 18}, {3, kApplySmaller, 2}, {2, kApplySmaller, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfPoints);
        text = Create();
        Change([](TextFormat& f) { f.charFormatting = 1; });
        text->SetRtfHandle(BlockOf(rtftest::Rtf("Hello", c.halfPoints)));
        text->ApplyFormat(c.flag);
        LONG size = 0;
        text->GetFontInfo(nullptr, &size, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(size, c.expected);
    }
}

// Without character formatting, or for the colour -1, the RTF is left as it is; the
// editor's default format follows the block in every case.
TEST_F(TextObjectBase, ApplyFormatLeavesTheRtfWhenThereIsNothingToApply)
{
    text->SetRtfHandle(BlockOf(kMixedRtf));
    Change([](TextFormat& f) {
        f.font.lfHeight = 28;
        f.font.lfWeight = 600;
    });
    // Having nothing to apply still counts as success; only the unchanged bytes show that the RTF
    // was skipped.
    ASSERT_EQ(text->ApplyFormat(kApplySize | kApplyBold), S_OK);
    EXPECT_EQ(BytesOf(*text->GetRtfHandle()), kMixedRtf);
    plat::CharFormat2 defaults;
    Editor()->GetDefaultFormat(&defaults);
    // 28 half points are 14 points, or 280 twips, so the default format followed the block even
    // though the text did not.
    EXPECT_EQ(defaults.yHeight, 280);
    EXPECT_NE(defaults.dwEffects & plat::CFE_BOLD, 0u);

    // Character formatting is now on, so the colour value alone has to keep the RTF from being
    // rewritten.
    Change([](TextFormat& f) {
        f.charFormatting = 1;
        f.textColour = 0xFFFFFFFF;
    });
    ASSERT_EQ(text->ApplyFormat(kApplyColour | 0x200), S_OK);
    EXPECT_EQ(BytesOf(*text->GetRtfHandle()), kMixedRtf);
}

TEST_F(TextObjectBase, CopyTakesTheFormatAndACopyOfTheText)
{
    // Differs from the default of 25, so the target can only have it from the copy.
    Change([](TextFormat& f) { f.marginLeft = 3; });
    text->SetRtfHandle(BlockOf(kMixedRtf));
    auto target = Create();
    plat::ComPtr<IDrawObject> draw;
    target->QueryInterface(IID_IDrawObject, draw.PutVoid());
    ASSERT_EQ(draw->CopyFrom(text.Get(), FALSE), S_OK);
    TextFormat copied;
    target->GetTextFormat(&copied);
    EXPECT_EQ(copied.marginLeft, 3);
    // Different handles with equal bytes mean the target owns its own block, and changing or
    // freeing one leaves the other intact.
    EXPECT_NE(*target->GetRtfHandle(), *text->GetRtfHandle());
    EXPECT_EQ(BytesOf(*target->GetRtfHandle()), kMixedRtf);

    // A source without text leaves the target's own.
    text->SetRtfHandle(nullptr);
    ASSERT_EQ(draw->CopyFrom(text.Get(), FALSE), S_OK);
    EXPECT_EQ(BytesOf(*target->GetRtfHandle()), kMixedRtf);
}

} // namespace
