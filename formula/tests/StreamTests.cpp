// The formula stream: layout, loading, and refusal of damaged streams.
#include "formula/FormulaModule.h"
#include "formula/FormulaStream.h"
#include "formula/tests/FormulaFixture.h"
#include "platform/archive/Archive.h"
#include "platform/tests/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace formula::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// The test data beside this file, also when the runner does not pass VLX_TEST_DATA.
std::string DataPath(const std::string& name)
{
    // VLX_TEST_DATA only has to exist here; its value is left to vlxtest::TestDataPath.
    if (std::getenv("VLX_TEST_DATA")) return vlxtest::TestDataPath(name);
    const std::string source = __FILE__;
    // Cuts this file's path at its last slash, so a build path of formula/tests/StreamTests.cpp
    // gives formula/tests/data/ plus the name.
    return source.substr(0, source.rfind('/')) + "/data/" + name;
}

class StreamTest : public FormulaFixture {
protected:
    // Save and Load both go through FormulaSet::Serialize; the archive's mode alone decides the
    // direction. Tests compare Save's bytes as a snapshot of the whole set.
    static Bytes Save(FormulaSet& from)
    {
        plat::MemoryStream stream;
        plat::Archive ar(stream, plat::Archive::Mode::Store);
        from.Serialize(ar);
        return stream.Bytes();
    }
    // Adds to whatever the set already holds, and lets an ArchiveException pass through to the
    // caller.
    static void Load(FormulaSet& into, const Bytes& bytes)
    {
        plat::MemoryStream stream(bytes);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        into.Serialize(ar);
    }
    // Low byte first, whatever the host's byte order: 0x1000 becomes 00 10 00 00.
    static void Append32(Bytes& bytes, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    }
};

// Parentheses matter: Bytes(14, 0) is fourteen zero bytes, while braces would make the two bytes
// 14 and 0.
TEST_F(StreamTest, EmptyComponentWritesFourteenBytes) { EXPECT_EQ(Save(set), Bytes(14, 0)); }

TEST_F(StreamTest, FormulaRootLayout)
{
    CFormulaBeginEnd& root = Add(Formula("F"));
    Bytes expected;
    // The number of formulas comes first.
    Append32(expected, 1);
    // Three words of entry header, then four of base record: 28 bytes, so the name starts at
    // offset 32.
    for (uint32_t v : {8u, 0x1000u, 0u, 8u, 0x1000u, 0u, 0u}) Append32(expected, v);
    // A short name has a single length byte before its characters.
    expected.push_back(1);
    expected.push_back('F');
    for (uint32_t v : {8u, root.FormulaId(), 1u}) Append32(expected, v);
    // The same ten bytes end an empty component's stream: its 14 are a zero formula count plus
    // these.
    for (int i = 0; i < 10; ++i) expected.push_back(0);
    EXPECT_EQ(Save(set), expected);
}

TEST_F(StreamTest, LongNamesUseTheSixteenBitPrefix)
{
    Add(Formula(std::string(300, 'n')));
    const Bytes bytes = Save(set);
    // The name follows F (4 bytes), the entry header (12) and the base record (16).
    ASSERT_GT(bytes.size(), 35u);
    // 0xFF marks a length that one byte cannot hold; the real one follows low byte first, so 300
    // (0x012C) is stored as FF 2C 01.
    EXPECT_EQ(bytes[32], 0xFF);
    EXPECT_EQ(bytes[33], 300 & 0xFF);
    EXPECT_EQ(bytes[34], 300 >> 8);
}

TEST_F(StreamTest, RoundTripKeepsTreesVariablesAndAttachments)
{
    db.AddColumn("Price", 1, 0);
    db.AddColumn("Total", 2, 0);
    db.AddRecordSet(1);
    CFormulaVariable& v = AddVariable("rate");
    v.SetNumber(true);
    v.SetDecimals(2);
    CFormulaBeginEnd& f =
        Add(Formula("Total", Assign(VariableRef(v), Op(0x20003, Field(1), Num("2"))),
                    Op(kSubkindIf, Text("1"), Formula("", Return(Op(0x8000A, Text("abc"), Num("1"), Num("2"))))),
                    Return(VariableRef(v))));
    ASSERT_EQ(set.Run().Attach(2, 0, f.FormulaId()), 1);
    const Bytes bytes = Save(set);

    FormulaSet loaded;
    loaded.Init(&db);
    Load(loaded, bytes);
    // Equal bytes cover everything the stream stores; the checks below look at the loaded objects
    // themselves.
    EXPECT_EQ(Save(loaded), bytes);
    ASSERT_EQ(loaded.Formulas().size(), 1u);
    std::string text;
    // Child 1 is the IF, after the assignment. Its text shows the condition but not the nested
    // block.
    loaded.Formulas()[0]->Child(1)->GetText(&text);
    EXPECT_EQ(text, "IF(\"1\")");
    ASSERT_EQ(loaded.Variables().size(), 1u);
    EXPECT_EQ(loaded.Variables()[0]->VariableId(), v.VariableId());
    EXPECT_EQ(loaded.Variables()[0]->Decimals(), 2u);
    EXPECT_EQ(loaded.Variables()[0]->Value(), "");

    // Attachments are restored, but the plan waits for the next build.
    EXPECT_FALSE(loaded.Run().Invoke(1, 0, 0));
    std::string report;
    EXPECT_TRUE(loaded.Run().BuildRunPlan(&report));
    // The fixture's own set is not the one under test here, so the context has to name the loaded
    // one.
    EvalContextScope context(&loaded);
    EXPECT_TRUE(loaded.Run().Invoke(1, 0, 0));

    // Loading again appends the formulas with their ids; attachments appear once.
    Load(loaded, bytes);
    ASSERT_EQ(loaded.Formulas().size(), 2u);
    EXPECT_EQ(loaded.Formulas()[1]->FormulaId(), f.FormulaId());
    EXPECT_EQ(loaded.Run().AttachmentList().size(), 1u);
}

TEST_F(StreamTest, LoadedIdsRaiseTheNextId)
{
    FormulaSet source;
    // The highest id is in the middle, so a loader that kept the first or last id instead would
    // not arrive at 8.
    for (uint32_t id : {3u, 7u, 5u}) {
        auto root = Formula("f" + std::to_string(id));
        root->SetFormulaId(id);
        source.AddFormula(std::move(root));
    }
    const Bytes bytes = Save(source);
    // The counter is shared by the whole module. It is reset after the source is built and saved,
    // so that only the load can raise it to 7.
    Module().lastFormulaId = 0;
    Load(set, bytes);
    EXPECT_EQ(CFormulaBeginEnd().FormulaId(), 8u);
}

TEST_F(StreamTest, ADamagedStreamChangesNothing)
{
    Add(Formula("Kept"));
    FormulaSet source;
    source.AddFormula(Formula("New", Return(Op(0x20001, Num("1"), Num("2")))));
    const Bytes good = Save(source);
    const Bytes before = Save(set);

    // Tries each proper prefix, from no bytes to all but the last. The longest ones break off
    // after the formula has been read completely, so a loader that added formulas to the set
    // before reaching the end would fail here.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(Load(set, Bytes(good.begin(), good.begin() + std::ptrdiff_t(cut))), plat::ArchiveException);
        // Since loading appends, a formula taken from a cut stream would show up next to "Kept" in
        // these bytes.
        EXPECT_EQ(Save(set), before);
    }
}

TEST_F(StreamTest, UnknownNodesAndDeepNestingAreRefused)
{
    FormulaSet source;
    source.AddFormula(Formula("F", Return(Num("1"))));
    Bytes bytes = Save(source);
    // The RETURN's entry header follows the root's base record: patch its type code.
    const size_t typeAt = 4 + 12 + 16 + 4;
    // Children are stored before their parent's name, so this offset, 36, falls in the RETURN's
    // header. The assertion stops the test if the layout moves, before an unrelated byte gets
    // patched.
    ASSERT_EQ(bytes[typeAt], 2);
    bytes[typeAt] = 3;
    EXPECT_THROW(Load(set, bytes), plat::ArchiveException);

    // NOT(NOT(...)) nested far deeper than any editor builds.
    Node deep = Num("1");
    // Each pass moves the tree built so far into a new NOT, growing it from the inside out. The
    // test shows that 300 levels are too many, not where the limit lies.
    for (int i = 0; i < 300; ++i) deep = Op(0x40003, std::move(deep));
    FormulaSet nested;
    nested.AddFormula(Formula("Deep", Return(std::move(deep))));
    EXPECT_THROW(Load(set, Save(nested)), plat::ArchiveException);
    // Holds for both refusals above, as they load into the same set.
    EXPECT_TRUE(set.Formulas().empty());
}

TEST_F(StreamTest, TransferBlockCarriesOneSubtree)
{
    Node node = Op(0x20001, Num("1"), Text("x"));
    plat::MemoryStream stream;
    {
        plat::Archive ar(stream, plat::Archive::Mode::Store);
        FormulaStream::WriteTransferNode(ar, *node);
    }
    // The storing archive's scope has ended; writing left the stream at its end, so it is rewound
    // before the second archive reads it.
    stream.Seek(0);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    Node copy = FormulaStream::ReadTransferNode(ar);
    std::string text;
    copy->GetText(&text);
    // The quotes show that the operands kept their kinds: 1 is still a number and x still a text.
    EXPECT_EQ(text, "(1+\"x\")");
}

// A hand-built stream: formula 3 "Total" = RETURN ({Price} + 1), variable 5 "rate",
// no reserved records, and formula 3 attached to field (2, 0).
TEST_F(StreamTest, ReadsAHandBuiltStream)
{
    // Binary mode keeps the bytes free of any newline translation.
    std::ifstream file(DataPath("total_attached.fml"), std::ios::binary);
    ASSERT_TRUE(file);
    // With parentheses this line would declare a function instead of reading the file.
    const Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const int32_t price = db.AddColumn("Price", 1, 0);
    const int32_t total = db.AddColumn("Total", 2, 0);
    db.AddRecordSet(1);
    Load(set, bytes);
    ASSERT_EQ(set.Formulas().size(), 1u);
    EXPECT_EQ(set.Formulas()[0]->Name(), "Total");
    EXPECT_EQ(set.Formulas()[0]->FormulaId(), 3u);
    ASSERT_EQ(set.Variables().size(), 1u);
    EXPECT_EQ(set.Variables()[0]->Name(), "rate");
    EXPECT_EQ(set.Variables()[0]->VariableId(), 5u);
    // The file does not come from Save, so this also catches a mistake that reader and writer
    // share, which a round trip alone would miss.
    EXPECT_EQ(Save(set), bytes);

    std::string report;
    ASSERT_TRUE(set.Run().BuildRunPlan(&report));
    // Setting the cell comes before the explicit Invoke for Price (1, 0), which computes 41 + 1
    // and leaves "42" in Total.
    db.SetCell(0, price, "41");
    EXPECT_TRUE(set.Run().Invoke(1, 0, 0));
    EXPECT_EQ(db.Cell(0, total), "42");
}

} // namespace
} // namespace formula::testing
