/*
 * Tests the binary record of a text model and the helpers that work on its paragraphs, runs, lines
 * and characters. Record puts byte images together by hand, and Store and Load pass models through
 * CZeltEdit::SerializeModel on an in-memory archive. ModelOf links paragraphs and ModelHolder
 * frees them at the end of a test. The record tests check exact bytes, reloading, repair of odd
 * offsets, and damaged input that must throw at a given position; the operation tests check
 * lookups at their edges.
 */
#include "objects/text/CZeltEdit.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/text/TextModel.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace formtest {
namespace {

// Builds record images word by word.
struct Record {
    // A paragraph is a word with the bytes of text and runs together, a word with the bytes of
    // text, the text, then 72 bytes for each run. A word of zero or less in place of the next
    // total ends the model.
    Bytes bytes;
    Record& Word(int32_t v)
    {
        // Lowest byte first. The cast to unsigned comes before the shift, so -1 gives four bytes
        // of FF.
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
        return *this;
    }
    Record& Text(const Bytes& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    Record& Run(int32_t start, int32_t end, const RunFormat& format = RunFormat{})
    {
        // The format goes in as it lies in memory, 64 bytes, with start and end after it.
        const auto* raw = reinterpret_cast<const uint8_t*>(&format);
        bytes.insert(bytes.end(), raw, raw + sizeof format);
        return Word(start).Word(end);
    }
};

// Takes the pointer by value, so the caller's own pointer can't be changed by the call.
Bytes Store(TextParagraph* model)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    CZeltEdit::SerializeModel(ar, &model);
    return stream.Bytes();
}

// Needs the address of the pointer, because loading frees the model held there and puts the new
// one in its place. Archive exceptions pass through to the test.
void Load(const Bytes& bytes, TextParagraph** model)
{
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    CZeltEdit::SerializeModel(ar, model);
}

std::vector<std::pair<int32_t, int32_t>> RunBoundsOf(const TextParagraph* paragraph)
{
    std::vector<std::pair<int32_t, int32_t>> runs;
    for (const TextRun* run = paragraph->firstRun; run; run = run->next) runs.emplace_back(run->start, run->end);
    return runs;
}

// A model of the given paragraphs, each one run over its text.
TextParagraph* ModelOf(const std::vector<std::string>& texts)
{
    TextParagraph* model = nullptr;
    TextParagraph* last = nullptr;
    for (const std::string& text : texts) {
        TextParagraph* p = textmodel::NewParagraph();
        p->text = text;
        // Only the end is set; a new run starts at 0, so the run covers all the bytes of the text.
        p->firstRun->end = static_cast<int32_t>(text.size());
        (last ? last->next : model) = p;
        p->previous = last;
        last = p;
    }
    return model;
}

// Frees the model on every way out of a test, including a failed ASSERT, which returns at once.
class ModelHolder {
public:
    ~ModelHolder() { CZeltEdit::FreeModel(&model); }
    TextParagraph* model = nullptr;
};

TEST(TextModelRecord, EmptyModelAndFreshParagraphStoreTheirExactWords)
{
    EXPECT_EQ(Store(nullptr), (Bytes{0, 0, 0, 0}));

    ModelHolder held;
    held.model = textmodel::NewParagraph();
    // 0x48 is 72: no text and one run, so the total is the size of that run alone.
    Bytes expected = {0x48, 0, 0, 0, 0, 0, 0, 0, /*type*/ 4, 0, 0, 0};
    expected.insert(expected.end(), 32, 0); // face
    // Lowest byte first, so 0x90 and 1 make 0x0190, the normal weight of 400.
    for (uint8_t b : {8, 0, 0, 0, /*weight*/ 0x90, 1, 0, 0, /*styles*/ 0, 0, 0, 0}) expected.push_back(b);
    for (uint8_t b : {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}) expected.push_back(b); // scale 1.0
    expected.insert(expected.end(), 8, 0);                                  // colour, reserved
    expected.insert(expected.end(), 12, 0);                                 // start, end, end of model
    EXPECT_EQ(Store(held.model), expected);

    Load(expected, &held.model);
    ASSERT_NE(held.model, nullptr);
    EXPECT_EQ(held.model->next, nullptr);
    EXPECT_EQ(CZeltEdit::CountRuns(held.model), 1);
    EXPECT_TRUE(SameRunFormat(held.model->firstRun->format, RunFormat{}));
    // Lines aren't in the record; loading gives the paragraph a first line anyway, as code that
    // walks the lines expects one.
    ASSERT_NE(held.model->firstLine, nullptr);
    EXPECT_EQ(held.model->firstLine->end, 0);
}

TEST(TextModelRecord, StoredModelLoadsBackParagraphsRunsAndFormats)
{
    ModelHolder original;
    original.model = ModelOf({"Hello", "", "wörld"});
    // Splits "Hello" into 0 to 2 and 2 to 5. The run is allocated with new because freeing the
    // model deletes the runs linked into it.
    TextRun* second = new TextRun;
    second->previous = original.model->firstRun;
    original.model->firstRun->next = second;
    original.model->firstRun->end = 2;
    second->start = 2;
    second->end = 5;
    std::strcpy(second->format.face, "Times New Roman");
    second->format.points = 12;
    second->format.weight = 700;
    second->format.italic = 1;
    second->format.scale = 1.5;
    second->format.colour = 0x0000FF;
    second->format.reserved2 = 99; // never stored

    const Bytes stored = Store(original.model);
    ModelHolder loaded;
    Load(stored, &loaded.model);
    ASSERT_NE(loaded.model, nullptr);
    // A second store must repeat the first byte for byte, so nothing the record carries is lost or
    // altered by loading.
    EXPECT_EQ(Store(loaded.model), stored);
    const TextParagraph* third = textmodel::ParagraphAt(loaded.model, 2);
    EXPECT_EQ(third->text, "wörld");
    EXPECT_EQ(third->previous, loaded.model->next);
    EXPECT_EQ(RunBoundsOf(loaded.model), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {2, 5}}));
    // Holds although reserved2 is 99 on one side and 0 on the other, so that field takes no part
    // in the comparison.
    EXPECT_TRUE(SameRunFormat(loaded.model->firstRun->next->format, second->format));
    EXPECT_EQ(loaded.model->firstRun->next->format.reserved2, 0);
}

TEST(TextModelRecord, NegativeTotalEndsTheModelAndLoadingFreesTheHeldOne)
{
    ModelHolder held;
    held.model = ModelOf({"old", "model"}); // leak checking sees it freed
    // A negative total ends the model just as zero does, and the old one is freed although nothing
    // replaces it. The next load starts from a null pointer.
    Load(Record{}.Word(-1).bytes, &held.model);
    EXPECT_EQ(held.model, nullptr);
    Load(Record{}.Word(0).bytes, &held.model);
    EXPECT_EQ(held.model, nullptr);
}

TEST(TextModelRecord, RunCountRoundsUpAndTextEndsAtNul)
{
    // 73 bytes after the text announce two runs; offsets beyond the cut text are clamped
    // and the runs made contiguous.
    ModelHolder held;
    // 73 bytes at 72 per run round up to two, and both are read in full although the total covers
    // only part of them. The zero byte cuts the text to "ab", so run 1 to 4 becomes 0 to 2, and
    // run 9 to 3 becomes an empty one at 2.
    const Bytes bytes = Record{}
                            .Word(5 + 73)
                            .Word(5)
                            .Text({'a', 'b', 0, 'c', 'd'})
                            .Run(1, 4)
                            .Run(9, 3)
                            .Word(3)
                            .Word(3)
                            .Text({'x', 'y', 'z'}) // no runs: one default run
                            .Word(0)
                            .bytes;
    Load(bytes, &held.model);
    ASSERT_NE(held.model, nullptr);
    EXPECT_EQ(held.model->text, "ab");
    EXPECT_EQ(RunBoundsOf(held.model), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {2, 2}}));
    ASSERT_NE(held.model->next, nullptr);
    EXPECT_EQ(held.model->next->text, "xyz");
    EXPECT_EQ(RunBoundsOf(held.model->next), (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
    EXPECT_TRUE(SameRunFormat(held.model->next->firstRun->format, RunFormat{}));
}

TEST(TextModelRecord, DamagedRecordsFailAtTheirOffsetAndLeaveNoModel)
{
    struct Case {
        const char* name;
        Bytes bytes;
        uint64_t offset;
        const char* message; // part of the exception's text; null: the archive's own
    };
    // The offset names the field at fault: 4 is the first text length, 10 the start of the runs
    // after two bytes of text. In the second paragraph it is 13, as the first takes 4 + 4 + 1 = 9
    // bytes and the total before the length another 4.
    const std::vector<Case> cases = {
        {"negative text length", Record{}.Word(72).Word(-1).bytes, 4, "claims -1 bytes of text"},
        {"text longer than total", Record{}.Word(3).Word(4).Text({'a', 'b', 'c', 'd'}).Word(0).bytes, 4,
         "claims 4 bytes of text in a record of 3"},
        {"text beyond the archive", Record{}.Word(80).Word(8).Text({'a'}).bytes, 4, "1 left"},
        {"runs beyond the archive", Record{}.Word(2 + 144).Word(2).Text({'a', 'b'}).Run(0, 2).bytes, 10,
         "claims 2 runs"},
        {"second paragraph damaged", Record{}.Word(1).Word(1).Text({'a'}).Word(5).Word(6).bytes, 13, "claims 6 bytes"},
        {"no end word", Record{}.Word(1).Word(1).Text({'a'}).bytes, 9, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelHolder held;
        held.model = ModelOf({"held"});
        try {
            Load(c.bytes, &held.model);
            // Reached only if nothing was thrown; without it a record accepted by mistake could
            // pass this block unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const plat::ArchiveException& e) {
            EXPECT_EQ(e.Offset(), c.offset);
            if (c.message) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
        }
        // The model held before is gone and no half-loaded one takes its place, also when an
        // earlier paragraph was read without trouble.
        EXPECT_EQ(held.model, nullptr);
    }
}

TEST(TextModelRecord, CodePageTextBecomesUtf8WithOffsetsOnCharacterStarts)
{
    {
        ModelHolder held; // "Grüße" in code page 1252
        // ü and ß take one byte in the record and two in UTF-8, so the end moves from 5 to 7 while
        // the split before them stays at 2.
        Load(Record{}.Word(5 + 144).Word(5).Text({'G', 'r', 0xFC, 0xDF, 'e'}).Run(0, 2).Run(2, 5).Word(0).bytes,
             &held.model);
        ASSERT_NE(held.model, nullptr);
        EXPECT_EQ(held.model->text, "Grüße");
        EXPECT_EQ(RunBoundsOf(held.model), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {2, 7}}));
    }
    // Set only after the first block, which needs code page 1252.
    vlxtest::ScopedLocale chinese(2052); // code page 936
    const Bytes nihao = {0xC4, 0xE3, 0xBA, 0xC3};
    struct Case {
        int32_t split;
        std::vector<std::pair<int32_t, int32_t>> runs;
    };
    // Each character grows from two bytes to three. A split at 2 lies between them and moves to 3;
    // a split at 1 falls inside the first and goes back to its start, which leaves the first run
    // empty.
    for (const Case& c : {Case{2, {{0, 3}, {3, 6}}}, Case{1, {{0, 0}, {0, 6}}}}) {
        SCOPED_TRACE(c.split);
        ModelHolder held;
        Load(Record{}.Word(4 + 144).Word(4).Text(nihao).Run(0, c.split).Run(c.split, 4).Word(0).bytes, &held.model);
        ASSERT_NE(held.model, nullptr);
        EXPECT_EQ(held.model->text, "你好");
        EXPECT_EQ(RunBoundsOf(held.model), c.runs);
    }
}

TEST(TextModelOperations, RunLookupByOffset)
{
    ModelHolder held;
    held.model = ModelOf({"abcdef"});
    // The runs are 0 to 3, an empty one at 3, and 3 to 6.
    TextRun* first = held.model->firstRun;
    first->end = 3;
    auto* empty = new TextRun;
    auto* last = new TextRun;
    empty->start = empty->end = last->start = 3;
    last->end = 6;
    first->next = empty;
    empty->previous = first;
    empty->next = last;
    last->previous = empty;
    struct Case {
        int32_t offset;
        TextRun* endingAt;
        TextRun* holding;
    };
    // Offset 3 is where the two lookups differ: RunEndingAt takes the first run that reaches it,
    // RunHolding passes the empty run and takes the one whose text starts there. Past the end both
    // give the last run.
    for (const Case& c : {Case{0, first, first}, Case{2, first, first}, Case{3, first, last}, Case{4, last, last},
                          Case{6, last, last}, Case{9, last, last}}) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(textmodel::RunEndingAt(held.model, c.offset), c.endingAt);
        EXPECT_EQ(textmodel::RunHolding(held.model, c.offset), c.holding);
    }
    EXPECT_EQ(CZeltEdit::CountRuns(held.model), 3);
}

TEST(TextModelOperations, CharactersAreNeverSplit)
{
    const std::string text = "a你😀"; // 1, 3 and 4 bytes
    EXPECT_EQ(textmodel::CharLengthForward(text, 0), 1);
    EXPECT_EQ(textmodel::CharLengthForward(text, 1), 3);
    EXPECT_EQ(textmodel::CharLengthForward(text, 4), 4);
    EXPECT_EQ(textmodel::CharLengthForward(text, 8), 0);
    EXPECT_EQ(textmodel::CharLengthBackward(text, 8), 4);
    EXPECT_EQ(textmodel::CharLengthBackward(text, 4), 3);
    EXPECT_EQ(textmodel::CharLengthBackward(text, 0), 0);
    // Offsets 2 and 3 lie inside the three-byte character that starts at 1, and 7 inside the one
    // at 4. An offset past the end comes back as the text's length, 8.
    for (const auto& [offset, start] : std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {3, 1}, {4, 4}, {7, 4}, {9, 8}})
        EXPECT_EQ(textmodel::SnapToCharStart(text, offset), start) << offset;
    int length = 0;
    EXPECT_EQ(textmodel::CharAt(text, 4, &length), U'😀');
    EXPECT_EQ(length, 4);
    // Stray bytes are characters of their own.
    const std::string stray = "\x80\x80x";
    EXPECT_EQ(textmodel::CharLengthForward(stray, 0), 1);
    EXPECT_EQ(textmodel::SnapToCharStart(stray, 1), 1);
    EXPECT_EQ(textmodel::CharLengthBackward(stray, 2), 1);
}

TEST(TextModelOperations, ParagraphListAndHeights)
{
    ModelHolder held;
    held.model = ModelOf({"a", "b", "c"});
    TextParagraph* second = held.model->next;
    EXPECT_EQ(textmodel::ParagraphIndex(held.model, second), 1);
    TextParagraph stranger;
    // A paragraph outside the list gives -1, but an index past the end gives the last paragraph,
    // not null.
    EXPECT_EQ(textmodel::ParagraphIndex(held.model, &stranger), -1);
    EXPECT_EQ(textmodel::ParagraphAt(held.model, 1), second);
    EXPECT_EQ(textmodel::ParagraphAt(held.model, 7), second->next);
    EXPECT_EQ(textmodel::LastParagraph(held.model), second->next);
    EXPECT_EQ(textmodel::LastParagraph(nullptr), nullptr);

    // Allocated with new, as the line is freed together with the model.
    auto* extra = new TextLine;
    extra->height = 30;
    second->firstLine->height = 20;
    second->firstLine->next = extra;
    extra->previous = second->firstLine;
    for (TextParagraph* p = held.model; p; p = p->next) p->height = 100;
    EXPECT_EQ(textmodel::ParagraphLinesHeight(second), 50);
    TextLayoutSettings settings;
    // Until multiLine is set the paragraphs' own heights count, three times 100. Once it is set
    // the lines count instead: 20 + 30 from the second paragraph and nothing from the others.
    EXPECT_EQ(textmodel::ModelHeight(held.model, settings), 300);
    settings.multiLine = 1;
    EXPECT_EQ(textmodel::ModelHeight(held.model, settings), 50);
}

} // namespace
} // namespace formtest
