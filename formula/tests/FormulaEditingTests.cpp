/*
 * Tests the editing state behind the formula window without a window: finding a drop target,
 * dropping, deleting, and pasting nodes that travel as byte blocks. A formula is built, laid out
 * on a recording canvas and handed to the state, which then works on that tree in place.
 * FindDropTarget comes before the checks of InsertBefore and HighlightRect, as these report on the
 * target it found. Results are read back mostly as formula text, together with the selection and
 * the touched flag.
 */
#include "formula/FormulaEditState.h"
#include "formula/NodeTransfer.h"
#include "formula/api/IVlxFormulaCo.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"
#include "formula/tests/RecordingCanvas.h"

#include <gtest/gtest.h>

using namespace formula;
using namespace formula::testing;

namespace {

class FormulaEditingTest : public FormulaFixture {
protected:
    // Lays the formula out as the window does (lines 20 high, statements 30 apart from y 10)
    // and shows it.
    void Show(CFormulaBeginEnd& root)
    {
        // Layout gives the nodes the bounds that hit tests use, so it has to run before any point
        // is looked up.
        plat::Point cursor{10, 10};
        root.Layout(m_canvas, &cursor);
        m_state.SetRoot(&root);
    }
    // A palette prototype travels as a copy through the transfer block.
    static Node ThroughBlock(CFormulaBase& node) { return GetNodeFromGlobal(PutNodeOnGlobal(node)); }
    static std::string TextOf(CFormulaBase* node)
    {
        std::string text;
        node->GetText(&text);
        return text;
    }
    static plat::Point Inside(const CFormulaBase* node) { return {node->Bounds().left + 1, node->Bounds().top + 1}; }

    RecordingCanvas m_canvas;
    FormulaEditState m_state;
};

} // namespace

TEST_F(FormulaEditingTest, PaletteIfDroppedAboveAReturnIsInsertedBeforeIt)
{
    auto root = Formula("F", Return(Num("1")));
    Show(*root);
    Node prototype = CreateOperatorNode(kSubkindIf);
    // The two words that identify a node, type code and subkind, let a drop be judged before the
    // node itself is rebuilt.
    const uint32_t header[2] = {prototype->TypeCode(), prototype->Subkind()};

    // The first statement starts at y 10, so y 5 lies above it and means insertion before it.
    ASSERT_EQ(m_state.FindDropTarget({50, 5}), root->Child(0));
    EXPECT_TRUE(m_state.InsertBefore());
    // Statements are 30 apart and 20 high, which leaves a gap of 10. The highlight fills that gap
    // above the statement, y 0 to 10, and runs to the given right edge of 500.
    EXPECT_EQ(m_state.HighlightRect(*root->Child(0), 500), plat::Rect(10, 0, 500, 10));
    EXPECT_TRUE(m_state.AcceptsDrop(header));
    // A palette item has no source node in the tree, hence the null: even as a move there is
    // nothing to take out.
    ASSERT_TRUE(m_state.Drop(ThroughBlock(*prototype), {50, 5}, true, nullptr));

    ASSERT_EQ(root->ChildCount(), 2u);
    CFormulaBase* inserted = root->Child(0);
    EXPECT_EQ(inserted->Subkind(), kSubkindIf);
    // A new If arrives with a placeholder as its first child and an empty block as its second.
    EXPECT_TRUE(inserted->Child(0)->IsPlaceholder());
    EXPECT_TRUE(IsBlock(inserted->Child(1)));
    EXPECT_EQ(inserted->Child(1)->ChildCount(), 0u);
    EXPECT_EQ(m_state.Current(), inserted);
    EXPECT_FALSE(m_state.InsertBefore());
    EXPECT_FALSE(root->SyntaxChecked());
    EXPECT_TRUE(m_state.Touched());
    // The prototype still has both children, so it can be dropped again.
    EXPECT_EQ(prototype->ChildCount(), 2u);
}

TEST_F(FormulaEditingTest, DropsBelowAFinalReturnOrIntoTheDraggedSubtreeChangeNothing)
{
    auto root = Formula("F", Return(Op(kAdd, Num("1"), Num("2"))));
    Show(*root);
    Node prototype = CreateOperatorNode(kSubkindIf);
    // The formula ends in a RETURN, so the space below it is no target.
    EXPECT_EQ(m_state.FindDropTarget({50, 300}), nullptr);
    EXPECT_FALSE(m_state.Drop(ThroughBlock(*prototype), {50, 300}, true, nullptr));

    CFormulaBase* statement = root->Child(0);
    CFormulaBase* operand = statement->Child(0)->Child(0);
    ASSERT_EQ(m_state.FindDropTarget(Inside(operand)), operand);
    // The operand is a valid target by position, but it lies inside the statement being dragged.
    // The drop is refused, the statement becomes the selection, and neither text nor touched flag
    // changes.
    EXPECT_FALSE(m_state.Drop(ThroughBlock(*statement), Inside(operand), true, statement));
    EXPECT_EQ(m_state.Current(), statement);
    EXPECT_EQ(TextOf(statement), "RETURN ((1+2))");
    EXPECT_FALSE(m_state.Touched());

    // Without a final RETURN, the empty area below appends to the formula.
    auto open = Formula("G");
    Show(*open);
    EXPECT_EQ(m_state.FindDropTarget({50, 300}), open.get());
    EXPECT_EQ(m_state.HighlightRect(*open, 500), plat::Rect(10, 0, 500, 10));
}

TEST_F(FormulaEditingTest, StatementsMoveOrWithControlAreCopied)
{
    for (const bool move : {true, false}) {
        // Each pass needs its own tree, since the drop changes it. Show hands the new root to the
        // state before anything else uses it.
        auto root = Formula("F", Return(Num("1")), Return(Num("2")));
        Show(*root);
        CFormulaBase* second = root->Child(1);
        ASSERT_EQ(m_state.FindDropTarget({50, 5}), root->Child(0));
        // The node is inserted above the first statement either way. A move then takes the source
        // out, giving 2, 1; a copy leaves it, giving 2, 1, 2.
        ASSERT_TRUE(m_state.Drop(ThroughBlock(*second), {50, 5}, move, second));
        std::vector<std::string> texts;
        for (size_t i = 0; i < root->ChildCount(); ++i) texts.push_back(TextOf(root->Child(i)));
        if (move) EXPECT_EQ(texts, (std::vector<std::string>{"RETURN (2)", "RETURN (1)"}));
        else EXPECT_EQ(texts, (std::vector<std::string>{"RETURN (2)", "RETURN (1)", "RETURN (2)"}));
    }
}

TEST_F(FormulaEditingTest, AFieldDroppedOnAnOperandReplacesIt)
{
    auto root = Formula("F", Return(Op(kAdd, Num("1"), Num("2"))));
    Show(*root);
    CFormulaBase* sum = root->Child(0)->Child(0);
    const plat::Point at = Inside(sum->Child(1));
    ASSERT_EQ(m_state.FindDropTarget(at), sum->Child(1));
    // An operand is replaced, not preceded by the new node, so there is no insertion mark.
    EXPECT_FALSE(m_state.InsertBefore());
    ASSERT_TRUE(m_state.Drop(Text("x"), at, true, nullptr));
    EXPECT_EQ(TextOf(sum), "(1+\"x\")");
}

TEST_F(FormulaEditingTest, DeleteLeavesAPlaceholderInAnOperandAndRemovesAStatement)
{
    auto root = Formula("F", Return(Op(kAdd, Num("1"), Num("2"))), Return(Num("3")));
    Show(*root);
    CFormulaBase* sum = root->Child(0)->Child(0);
    m_state.SetCurrent(sum->Child(0));
    ASSERT_TRUE(m_state.Delete());
    // The operand's place must stay filled, so a placeholder, written as three blanks, takes it.
    // The selection is cleared, which is why the next step sets it again.
    EXPECT_EQ(TextOf(sum->Child(0)), "   ");
    EXPECT_EQ(m_state.Current(), nullptr);
    // A placeholder is not deleted again.
    m_state.SetCurrent(sum->Child(0));
    EXPECT_FALSE(m_state.Delete());

    m_state.SetCurrent(root->Child(0));
    ASSERT_TRUE(m_state.Delete());
    ASSERT_EQ(root->ChildCount(), 1u);
    EXPECT_EQ(TextOf(root->Child(0)), "RETURN (3)");
}

TEST_F(FormulaEditingTest, CopiedBlockRepeatsTheRecordHeaderAndPastesTheWholeSubtree)
{
    auto source = Formula("F", Return(Op(kAdd, Num("1"), Op(kAdd, Num("2"), Num("3")))));
    const QByteArray block = PutNodeOnGlobal(*source->Child(0)->Child(0));
    // The least size is 8 + 4 + 8 = 20 bytes: the header, a word holding 8 in little-endian order,
    // and the header once more. The size is asserted first because the checks below read up to
    // byte 19.
    ASSERT_GE(block.size(), 20);
    EXPECT_EQ(block.mid(8, 4), QByteArray("\x08\x00\x00\x00", 4));
    EXPECT_EQ(block.left(8), block.mid(12, 8));

    auto target = Formula("G", Return(std::make_unique<CFormulaBase>()));
    Show(*target);
    m_state.SetCurrent(target->Child(0)->Child(0));
    ASSERT_TRUE(m_state.Paste(GetNodeFromGlobal(block)));
    EXPECT_EQ(TextOf(target->Child(0)), "RETURN ((1+(2+3)))");
    EXPECT_EQ(m_state.Current(), target->Child(0)->Child(0));

    // A statement is refused where an operand goes; a root has no parent to paste into.
    Node statement = Return(Num("4"));
    // The selection is now the pasted sum, an operand, and a statement cannot take its place.
    EXPECT_FALSE(m_state.Paste(ThroughBlock(*statement)));
    m_state.SetCurrent(target.get());
    EXPECT_FALSE(m_state.Paste(ThroughBlock(*statement)));
}

TEST_F(FormulaEditingTest, BlocksThatAreNotNodesGiveNoNode)
{
    auto sum = Op(kAdd, Num("1"), Num("2"));
    const QByteArray good = PutNodeOnGlobal(*sum);
    QByteArray unknownType = good;
    // Changes only the low byte of the type code; the rest of the block stays valid.
    unknownType[0] = 3;
    // In order: empty, one byte short of the 8-byte header, cut at the last byte, an unknown type,
    // and bytes of 0xff throughout.
    const QByteArray cases[] = {QByteArray(), good.left(7), good.left(good.size() - 1), unknownType,
                                QByteArray(64, '\xff')};
    for (const QByteArray& block : cases) EXPECT_EQ(GetNodeFromGlobal(block), nullptr) << block.toHex().toStdString();
    uint32_t header[2];
    EXPECT_FALSE(PeekNodeHeader(good.left(7), header));
    // header is filled only when the peek succeeds, so it is not read before this assertion holds.
    ASSERT_TRUE(PeekNodeHeader(good, header));
    EXPECT_EQ(header[1], uint32_t(kAdd));
}

TEST_F(FormulaEditingTest, PastesBeyondTheNestingLimitAreRefusedSoSavedTreesReadBack)
{
    // RETURN under the root, then a chain of sums; the chain's deepest operand sits at
    // level 2 + height.
    auto chain = [](int height) {
        // Height 1 is a lone number and each further step wraps it in one more sum, so height 3
        // gives ((0+1)+1).
        Node node = Num("0");
        for (int i = 1; i < height; ++i) node = Op(kAdd, std::move(node), Num("1"));
        return node;
    };
    // The first height puts the deepest operand exactly at kMaxFormulaNesting and is accepted; the
    // second lies one level beyond and is refused.
    for (const int height : {kMaxFormulaNesting - 2, kMaxFormulaNesting - 1}) {
        auto root = Formula("F", Return(std::make_unique<CFormulaBase>()));
        Show(*root);
        m_state.SetCurrent(root->Child(0)->Child(0));
        const bool pasted = m_state.Paste(chain(height));
        EXPECT_EQ(pasted, height == kMaxFormulaNesting - 2);
        // Holds in both passes: the accepted tree is at the limit and still reads back, and the
        // refused paste left the small tree unchanged.
        EXPECT_NE(GetNodeFromGlobal(PutNodeOnGlobal(*root)), nullptr) << height;
    }
}
