// The comb's cells without a host: the creation layout, re-fitting and separator drags,
// the stored record, and the value as the cells count it.
#include "addins/oddments/comb/CombColours.h"
#include "addins/oddments/comb/CombFillEditor.h"
#include "addins/oddments/comb/CombLayout.h"
#include "addins/oddments/comb/CombRecord.h"
#include "addins/oddments/comb/CombValueText.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

using Spans = std::vector<std::pair<int, int>>;

// Runs the comb's layout, record, value text, fill editor and colour code directly, with no host
// object. Layout tests build cells from left and right edges, change them and reduce them to edges
// again, so a case reads as a list of spans. Record tests store cells to bytes, check or change
// fixed offsets and load them back. Editor tests use cells of which only the length and the
// prefill mark matter, press keys in order and compare the text, current cell and caret, so a step
// depends on where the one before left the caret.
Spans SpansOf(const CombCells& cells)
{
    Spans spans;
    for (const CombCell& cell : cells) spans.emplace_back(cell.cellBlock.left, cell.cellBlock.right);
    return spans;
}

CombCells CellsOver(const Spans& spans, int top = 0, int bottom = 500)
{
    CombCells cells(spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        RectBlock& block = cells[i].cellBlock;
        block.left = spans[i].first;
        block.right = spans[i].second;
        block.top = top;
        block.bottom = bottom;
    }
    return cells;
}

// Cells of the given lengths; a negative length marks a prefill cell of that many bytes.
CombCells CellsOfLengths(std::initializer_list<int> lengths)
{
    CombCells cells;
    for (int length : lengths) {
        CombCell cell;
        cell.prefill = length < 0;
        cell.length = length < 0 ? -length : length;
        cells.push_back(cell);
    }
    return cells;
}

std::vector<uint8_t> Stored(const CombHostBlocks& host, const CombCells& cells)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    WriteCombRecord(ar, host, cells);
    ar.Flush();
    return stream.Bytes();
}

CombStoredRecord Loaded(const std::vector<uint8_t>& bytes)
{
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    return ReadCombRecord(ar);
}

int32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

} // namespace

TEST(CombLayout, CreationMakesCellsOfAboutFourHundredUnits)
{
    // The expected count is the width divided by 400, rounded down but at least one for a width
    // above 0, and the last cell takes what the division leaves: 1201 / 400 = 3 cells of 1201 / 3
    // = 400, the last one 401 wide, while 799 still gives one cell.
    const std::pair<int, Spans> cases[] = {
        {799, {{0, 799}}},
        {800, {{0, 400}, {400, 800}}},
        {1000, {{0, 500}, {500, 1000}}},
        {1201, {{0, 400}, {400, 800}, {800, 1201}}},
        {59, {{0, 59}}},
        {0, {}},
    };
    for (const auto& [width, spans] : cases) {
        const CombCells cells = CombCreationLayout({0, 100, width, 600});
        EXPECT_EQ(SpansOf(cells), spans) << width;
        for (const CombCell& cell : cells) {
            EXPECT_EQ(cell.cellBlock.top, 100);
            EXPECT_EQ(cell.cellBlock.bottom, 600);
        }
    }
    // A rectangle drawn from right to left is laid out the same.
    EXPECT_EQ(SpansOf(CombCreationLayout({1000, 600, 0, 100})), (Spans{{0, 500}, {500, 1000}}));
    EXPECT_EQ(CombCreationSeparators({0, 0, 1201, 10}), (std::vector<int>{400, 800}));
}

TEST(CombLayout, ANewCellHoldsTheInitialValues)
{
    const CombCell cell;
    // The defaults are checked by byte offset because a cell is stored as its 136 raw bytes:
    // moving a field would change the stored format, even if code that uses the names still
    // compiled.
    std::vector<uint8_t> bytes(sizeof(cell));
    std::memcpy(bytes.data(), &cell, sizeof(cell));
    const std::pair<size_t, int32_t> words[] = {
        {0, 0},  {40, 1},  {44, 7}, {48, 0x808080}, {52, 0xFFFFFF}, {56, 16},   {60, 13}, {64, 0},       {68, 0},
        {72, 3}, {92, 15}, {96, 1}, {100, 0},       {104, 254},     {108, 254}, {128, 0}, {132, 0x40000}};
    for (const auto& [offset, value] : words) EXPECT_EQ(WordAt(bytes, offset), value) << offset;
}

TEST(CombLayout, ResizingKeepsProportionsAndTheLastCellTakesTheRest)
{
    CombCells cells = CellsOver({{0, 500}, {500, 1000}});
    FitCombCells(cells, {0, 0, 1000, 500}, {0, 100, 1500, 700});
    EXPECT_EQ(SpansOf(cells), (Spans{{0, 750}, {750, 1500}}));
    EXPECT_TRUE(CombCellsAbut(cells));
    EXPECT_EQ(cells[1].cellBlock.top, 100);
    EXPECT_EQ(cells[1].cellBlock.bottom, 700);

    cells = CellsOver({{0, 333}, {333, 666}, {666, 1000}});
    // 333 * 700 / 1000 is 233, so the edges fall at 10 + 233 = 243 and 243 + 233 = 476; the last
    // cell ends at 710 and gets the odd unit, 234.
    FitCombCells(cells, {0, 0, 1000, 500}, {10, 0, 710, 500});
    EXPECT_EQ(SpansOf(cells), (Spans{{10, 243}, {243, 476}, {476, 710}}));
    // No width on either side changes nothing.
    const CombCells before = cells;
    FitCombCells(cells, {0, 0, 0, 500}, {0, 0, 100, 500});
    EXPECT_EQ(SpansOf(cells), SpansOf(before));
}

TEST(CombLayout, SeparatorDragsKeepEveryCellAHundredWide)
{
    const Spans three{{0, 400}, {400, 800}, {800, 1200}};
    // The cells to the right of the dragged edge share the rest evenly: at 650 they get (1200 -
    // 650) / 2 = 275 each. The edge is held where the cells keep 100: 1100 becomes 1200 - 2 * 100
    // = 1000, and edge 1 at 300 becomes 400 + 100 = 500. Cells further left stay put.
    const std::tuple<int, int, HRESULT, Spans> cases[] = {
        {0, 650, S_OK, {{0, 650}, {650, 925}, {925, 1200}}},
        {0, 1100, S_OK, {{0, 1000}, {1000, 1100}, {1100, 1200}}},
        {1, 300, S_OK, {{0, 400}, {400, 500}, {500, 1200}}},
        {0, 350, S_OK, {{0, 350}, {350, 775}, {775, 1200}}},
    };
    for (const auto& [index, x, result, spans] : cases) {
        CombCells cells = CellsOver(three);
        EXPECT_EQ(DropCombSeparator(cells, index, x), result) << index << " " << x;
        EXPECT_EQ(SpansOf(cells), spans) << index << " " << x;
        EXPECT_TRUE(CombCellsAbut(cells));
    }
    // No room: the cell on the left or the cells on the right are at the minimum already.
    CombCells narrow = CellsOver({{0, 100}, {100, 600}});
    EXPECT_EQ(DropCombSeparator(narrow, 0, 50), E_FAIL);
    CombCells full = CellsOver({{0, 500}, {500, 600}});
    EXPECT_EQ(DropCombSeparator(full, 0, 550), E_FAIL);
    EXPECT_EQ(SpansOf(full), (Spans{{0, 500}, {500, 600}}));
}

TEST(CombRecord, StoresTheHostBlocksThenTheCellsAtFixedOffsets)
{
    CombHostBlocks host;
    host.textFormat.textColour = 0x123456;
    CombCells cells = CellsOver({{0, 400}, {400, 800}});
    std::strcpy(cells[1].prefillText, "AB");
    const std::vector<uint8_t> bytes = Stored(host, cells);
    ASSERT_EQ(bytes.size(), 580u + 2 * 136);
    // Each block follows its own length: 4 + 16 = 20, then 20 + 4 + 12 = 36, 36 + 4 + 56 = 96 and
    // 96 + 4 + 472 = 572, where the cell count and cell size stand. The cells start at 580.
    for (const auto& [offset, value] :
         {std::pair<size_t, int32_t>{0, 16}, {20, 12}, {36, 56}, {96, 472}, {100, 0x123456}, {572, 2}, {576, 136}})
        EXPECT_EQ(WordAt(bytes, offset), value) << offset;
    EXPECT_EQ(std::memcmp(bytes.data() + 580 + 136, &cells[1], 136), 0);

    const CombStoredRecord back = Loaded(bytes);
    EXPECT_EQ(back.host.textFormat.textColour, 0x123456u);
    ASSERT_EQ(back.cells.size(), 2u);
    EXPECT_EQ(std::memcmp(&back.cells[1], &cells[1], 136), 0);
}

TEST(CombRecord, OtherCellSizesTakeWhatFitsAndSkipTheRest)
{
    CombHostBlocks host;
    CombCell stored;
    stored.length = 5;
    stored.toothHeight = 2;
    stored.lineWeight = 9;         // offset 72: inside 100 bytes
    stored.cellBlock.radiusX = 77; // offset 108: beyond 100 bytes
    stored.cellReserved = 0x1234;
    for (const int32_t size : {100, 200}) {
        std::vector<uint8_t> bytes = Stored(host, {});
        // Cuts off the count and size that an empty comb writes, so that the test can add its own.
        bytes.resize(572);
        auto put = [&](int32_t value) {
            const auto* raw = reinterpret_cast<const uint8_t*>(&value);
            bytes.insert(bytes.end(), raw, raw + 4);
        };
        put(2);
        put(size);
        for (int i = 0; i < 2; ++i) {
            std::vector<uint8_t> record(static_cast<size_t>(size), 0xAB);
            // At size 200 the 64 bytes past a cell's own 136 stay 0xAB and must be skipped; at
            // size 100 the record ends before the radius at 108.
            std::memcpy(record.data(), &stored, std::min<size_t>(136, record.size()));
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        put(0x5A5A5A5A); // what follows the record stays in place
        plat::MemoryStream stream(bytes);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        const CombStoredRecord back = ReadCombRecord(ar);
        EXPECT_EQ(ar.ReadInt32(), 0x5A5A5A5A) << size;
        ASSERT_EQ(back.cells.size(), 2u);
        EXPECT_EQ(back.cells[1].length, 5);
        EXPECT_EQ(back.cells[1].lineWeight, 9);
        // What a short record lacks keeps the initial value of a new cell, 254 and 0x40000.
        EXPECT_EQ(back.cells[1].cellBlock.radiusX, size == 100 ? 254 : 77);
        EXPECT_EQ(back.cells[1].cellReserved, size == 100 ? 0x40000 : 0x1234);
    }
}

TEST(CombRecord, ImpossibleCountsFailAtTheirOffsetBeforeAnythingIsMade)
{
    std::vector<uint8_t> bytes = Stored({}, {});
    // No cell bytes follow the header, so a positive count with a positive size asks for more than
    // there is; the other pairs have a negative count or a size of 0.
    for (const auto& [count, size] : {std::pair{0x7FFFFFFF, 136}, {-1, 136}, {3, 0}, {1, 137}}) {
        std::memcpy(bytes.data() + 572, &count, 4);
        std::memcpy(bytes.data() + 576, &size, 4);
        try {
            Loaded(bytes);
            ADD_FAILURE() << count << " " << size;
        } catch (const plat::ArchiveException& error) {
            EXPECT_GE(error.Offset(), 572u) << count << " " << size;
        }
    }
}

TEST(CombValueText, CountsCodePageBytesAndNeverSplitsACharacter)
{
    // "日" is two bytes in 932, "ä" one in 1252 and two in 932 (not in it), "€" absent from 932.
    const CombValueText western("Aä€B", 1252);
    EXPECT_EQ(western.Length(), 4);
    EXPECT_EQ(western.Slice(1, 2), "ä€");
    const CombValueText japanese("A日本B", 932);
    // A takes byte 0, 日 bytes 1 and 2, 本 bytes 3 and 4, B byte 5. Slice takes a start and a length
    // and gives the characters that start within them.
    EXPECT_EQ(japanese.Length(), 6);
    EXPECT_EQ(japanese.Slice(0, 2), "A日"); // 日 starts inside the cell: shown whole
    EXPECT_EQ(japanese.Slice(2, 1), "");    // position 2 is inside 日
    EXPECT_EQ(japanese.Slice(2, 2), "本");
    EXPECT_EQ(japanese.Slice(3, 2), "本");
    EXPECT_EQ(japanese.CutTo(4), "A日"); // 本 would straddle the capacity
    EXPECT_EQ(japanese.CutTo(5), "A日本");
    // Erase takes a start and an end, unlike Slice: 2 to 3 covers only the second byte of 日, and a
    // character touched in part goes whole. Read as a length, 3 would reach into 本 as well.
    EXPECT_EQ(japanese.Erase(2, 3), "A本B"); // the whole of 日
    EXPECT_EQ(CombValueText::MeasureUtf8("€", 932), 2);
}

TEST(CombFillEditor, TypingFlowsOverTheCellsAndSkipsPrefillCells)
{
    CombFillEditor editor(CellsOfLengths({2, -3, 2}), "", 1252);
    // The prefill cell's 3 bytes do not count: 2 + 2 = 4.
    ASSERT_EQ(editor.Capacity(), 4);
    editor.OpenAt(editor.FindEndCell());
    for (const char* key : {"A", "B", "C", "D"}) EXPECT_TRUE(editor.TypeCharacter(key)) << key;
    EXPECT_FALSE(editor.TypeCharacter("E"));
    EXPECT_EQ(editor.Text(), "ABCD");
    EXPECT_EQ(editor.GetCellText(0), "AB");
    EXPECT_EQ(editor.GetCellText(2), "CD");

    // Backspace at the start of cell 2 removes B and goes back to cell 0.
    ASSERT_TRUE(editor.Left());
    ASSERT_TRUE(editor.Left());
    EXPECT_EQ(std::pair(editor.CurrentCell(), editor.CaretPos()), std::pair(2, 0));
    // C moves up into the freed byte of cell 0, over the prefill cell, and only D is left in cell
    // 2.
    EXPECT_TRUE(editor.Backspace());
    EXPECT_EQ(editor.Text(), "ACD");
    EXPECT_EQ(std::pair(editor.CurrentCell(), editor.CaretPos()), std::pair(0, 1));
}

TEST(CombFillEditor, CaretMovesAndDeletesOverCellBoundaries)
{
    CombFillEditor editor(CellsOfLengths({2, 2, 2}), "ABCDE", 1252);
    EXPECT_EQ(editor.FindEndCell(), 2);
    editor.OpenAt(2);
    EXPECT_EQ(editor.CaretPos(), 1);
    EXPECT_TRUE(editor.Left());
    EXPECT_TRUE(editor.Left()); // to the end of cell 1: the same place
    EXPECT_EQ(std::pair(editor.CurrentCell(), editor.CaretPos()), std::pair(1, 2));
    EXPECT_TRUE(editor.Left());
    EXPECT_EQ(editor.CaretPos(), 1);
    // Delete in the middle pulls every later character back.
    EXPECT_TRUE(editor.Delete());
    EXPECT_EQ(editor.Text(), "ABCE");
    EXPECT_EQ(editor.GetCellText(1), "CE");
    EXPECT_TRUE(editor.Right());
    EXPECT_TRUE(editor.Right());
    EXPECT_EQ(std::pair(editor.CurrentCell(), editor.CaretPos()), std::pair(2, 0));
    EXPECT_FALSE(editor.Right()); // the value ends here
    // A click beyond the value's end does nothing; one inside it puts the caret at its start.
    CombFillEditor clicks(CellsOfLengths({2, -1, 2, 2}), "AB", 1252);
    EXPECT_FALSE(clicks.ClickCell(1));
    EXPECT_FALSE(clicks.ClickCell(3));
    // Cell 1 is a prefill cell and cell 3 starts at position 4, past the value's length of 2; cell
    // 2 starts at 2, just at the end, where typing can go on.
    EXPECT_TRUE(clicks.ClickCell(2));
    EXPECT_EQ(std::pair(clicks.CurrentCell(), clicks.CaretPos()), std::pair(2, 0));
}

TEST(CombFillEditor, ASelectionStaysInItsCellAndIsReplacedOrRemovedAsOne)
{
    struct Case {
        const char* name;
        bool (*key)(CombFillEditor&);
        const char* text;
        int caret;
    };
    const Case cases[] = {
        {"backspace", [](CombFillEditor& e) { return e.Backspace(); }, "ABCF", 0},
        {"delete", [](CombFillEditor& e) { return e.Delete(); }, "ABCF", 0},
        {"typing", [](CombFillEditor& e) { return e.TypeCharacter("x"); }, "ABCxF", 1},
    };
    for (const Case& c : cases) {
        // Cell 1 holds DEF. One step left puts the caret at 2, and two extensions select D and E,
        // so a key removes both and leaves ABCF; typing puts x in their place and the caret after
        // it.
        CombFillEditor editor(CellsOfLengths({3, 3}), "ABCDEF", 1252);
        editor.OpenAt(1);
        ASSERT_TRUE(editor.Left()) << c.name; // caret after E
        EXPECT_TRUE(editor.ExtendLeft());
        EXPECT_TRUE(editor.ExtendLeft());
        EXPECT_FALSE(editor.ExtendLeft()) << "a selection never leaves its cell";
        EXPECT_EQ(std::pair(editor.SelectionStart(), editor.SelectionEnd()), std::pair(0, 2));
        EXPECT_TRUE(c.key(editor)) << c.name;
        EXPECT_EQ(editor.Text(), c.text) << c.name;
        EXPECT_EQ(std::pair(editor.CurrentCell(), editor.CaretPos()), std::pair(1, c.caret)) << c.name;
        EXPECT_FALSE(editor.HasSelection()) << c.name;
    }
    // Shift+Right stops at the cell's last character; a plain arrow only collapses first.
    CombFillEditor editor(CellsOfLengths({3, 3}), "ABCDE", 1252);
    editor.OpenAt(1);
    ASSERT_TRUE(editor.Left());
    EXPECT_TRUE(editor.ExtendRight());
    // The cell has room for 3 bytes but holds only D and E, so the selection ends with E.
    EXPECT_FALSE(editor.ExtendRight());
    EXPECT_TRUE(editor.Right());
    EXPECT_FALSE(editor.HasSelection());
    EXPECT_EQ(std::pair(editor.CurrentCell(), editor.CaretPos()), std::pair(1, 2));
}

TEST(CombFillEditor, DoubleByteCharactersAreOneUnit)
{
    CombFillEditor editor(CellsOfLengths({2, 2}), "日本", 932);
    EXPECT_EQ(editor.FindEndCell(), 1);
    editor.OpenAt(1);
    EXPECT_EQ(editor.CaretPos(), 2);
    EXPECT_TRUE(editor.Left());
    EXPECT_EQ(editor.CaretPos(), 0);
    // 日 leaves cell 0 whole, 本 moves into its place and the caret lands before it.
    EXPECT_TRUE(editor.Backspace());
    EXPECT_EQ(editor.Text(), "本");
    EXPECT_EQ(std::pair(editor.CurrentCell(), editor.CaretPos()), std::pair(0, 0));
    EXPECT_TRUE(editor.Delete());
    EXPECT_EQ(editor.Text(), "");
    // A double-byte character does not go into the last free byte.
    CombFillEditor tight(CellsOfLengths({3}), "AB", 932);
    tight.OpenAt(0);
    // One byte of 3 is free and the character needs 2. The refusal changes nothing, so C still
    // fits.
    EXPECT_FALSE(tight.TypeCharacter("日"));
    EXPECT_TRUE(tight.TypeCharacter("C"));
    // The value is cut to the capacity before a straddling character.
    EXPECT_EQ(CombFillEditor(CellsOfLengths({3}), "A日本", 932).Text(), "A日");
}

TEST(CombColours, DragImagesAreWashedAndInvertedOrGreyOnFewColours)
{
    // Each channel moves towards full by the given share: 0 at 0.6 becomes 0x99, and a channel
    // already at 0xFF stays.
    EXPECT_EQ(CombWashColour(0x000000, 0.6), 0x999999u);
    EXPECT_EQ(CombWashColour(0x0000FF, 0.75), 0xC0C0FFu);
    EXPECT_EQ(CombWashColour(static_cast<COLORREF>(-2), 0.75), 0xFFFFFFu); // no fill washes to white
    QImage image(4, 4, QImage::Format_RGB32);
    auto dc = plat::DeviceContext::ForImage(&image);
    // Black washed by 0.6 is 0x99 a channel, and inverted 0xFF - 0x99 = 0x66.
    EXPECT_EQ(CombImageLineColour(dc.get(), 0x000000), 0x666666u);
    // The override stays on the context, so the fill below is also made for few colours: grey,
    // with the given background dropped for 0.
    dc->GetSafeHdc()->SetDeviceCapOverride(plat::BITSPIXEL, 8);
    EXPECT_EQ(CombImageLineColour(dc.get(), 0x000000), 0x7F7F7Fu);
    const FillBlock grey = CombImageFill(dc.get(), {0x0000FF, 0xFFFFFF, 16});
    EXPECT_EQ(grey.foreground, 0x808080u);
    EXPECT_EQ(grey.background, 0);
}
