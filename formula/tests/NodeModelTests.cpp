// The node model: factory, palettes, cloning, display, names and layout.
#include "formula/FormulaLayout.h"
#include "formula/FormulaModule.h"
#include "formula/OperatorsControl.h"
#include "formula/tests/FormulaFixture.h"

namespace formula::testing {
namespace {

class NodeModelTest : public FormulaFixture {};

TEST_F(NodeModelTest, FactoryMakesKnownKindsOnly)
{
    // Each pair is a type and a subkind, the header from which the factory chooses the class.
    const uint32_t known[][2] = {{0, 0}, {1, 5},       {2, 0x20001}, {2, 0x40007}, {4, 0xA0002},
                                 {8, 3}, {0x11, 0x11}, {0x20, 0x20}, {0x1000, 0}};
    for (const auto& header : known) {
        Node node = CreateFormulaNode(header);
        // Has to be an ASSERT: the next line dereferences the node.
        ASSERT_NE(node, nullptr) << header[0] << " " << header[1];
        EXPECT_EQ(node->TypeCode(), header[0]);
    }
    // A known type is not enough. Types 2 and 4 exist, but with these subkinds the factory still
    // gives null, as it does for the unknown types 3 and 0x21.
    const uint32_t unknown[][2] = {{3, 0}, {2, 0x20008}, {4, 0x60009}, {0x21, 0}};
    for (const auto& header : unknown) EXPECT_EQ(CreateFormulaNode(header), nullptr);
}

TEST_F(NodeModelTest, PalettesAreRebuiltNotDoubled)
{
    // The second call shows that the palettes are emptied first; appending would leave 46
    // operators and 74 functions.
    set.ResetDesign();
    set.ResetDesign();
    // The sizes are asserted before the entries are read, since front, back and index 8 need
    // filled palettes.
    ASSERT_EQ(set.OperatorPalette().size(), 23u);
    ASSERT_EQ(set.FunctionPalette().size(), 37u);
    EXPECT_EQ(set.OperatorPalette().front()->Subkind(), kSubkindAssignment);
    EXPECT_EQ(set.OperatorPalette().back()->Subkind(), kSubkindSwitch);
    EXPECT_EQ(set.FunctionPalette()[8]->Subkind(), 0x70002u); // AVG before SUM
    EXPECT_EQ(set.FunctionPalette().back()->Subkind(), 0xA0002u);
}

TEST_F(NodeModelTest, CloningKeepsIdsAndSubtrees)
{
    auto root = Formula("F", Return(Op(0x20001, Num("1"), Text("x"))));
    root->SetFormulaId(4711);
    const Node copy = root->Clone();
    const auto& copied = static_cast<const CFormulaBeginEnd&>(*copy);
    EXPECT_EQ(copied.FormulaId(), 4711u);
    EXPECT_EQ(copied.Name(), "F");
    std::string text;
    copy->Child(0)->GetText(&text);
    // The outer brackets come from RETURN and the inner ones from the operator.
    EXPECT_EQ(text, "RETURN ((1+\"x\"))");
    // The copied child must point to the copy as its parent. If it still pointed to the original,
    // walking up from it would end in the wrong tree.
    EXPECT_EQ(copy->Child(0)->Parent(), copy.get());
    // Contains looks through the whole subtree, here down to a grandchild, and compares nodes by
    // identity: the original does not contain the copy's equal-looking RETURN.
    EXPECT_TRUE(copy->Contains(copy->Child(0)->Child(0)));
    EXPECT_FALSE(root->Contains(copy->Child(0)));

    CFormulaVariable& v = AddVariable("v");
    const Node variableCopy = v.Clone();
    // A variable's clone reports the id of its original as its subkind, rather than getting one of
    // its own.
    EXPECT_EQ(variableCopy->Subkind(), v.VariableId());
}

TEST_F(NodeModelTest, DisplayTextsAndColours)
{
    std::string text;
    Node negative = Num("-5");
    negative->GetText(&text);
    // A negative number is shown in brackets, which keeps its sign apart from an operator before
    // it.
    EXPECT_EQ(text, "(-5)");
    EXPECT_EQ(negative->TextColor(), kColorDarkGreen);
    Node plain = Num("12.5");
    plain->GetText(&text);
    EXPECT_EQ(text, "12.5");
    Node word = Text("abc");
    word->GetText(&text);
    EXPECT_EQ(text, "\"abc\"");
    EXPECT_EQ(word->TextColor(), kColorBlue);

    FieldColumn linked;
    linked.name = "Linked";
    // The field takes its subkind from key1, and the option makes it formula-linked, which turns
    // its text grey.
    linked.key1 = 9;
    linked.option = 3;
    const CFormulaField field(linked);
    EXPECT_TRUE(field.FormulaLinked());
    EXPECT_EQ(field.TextColor(), kColorGrey);
    EXPECT_EQ(field.Subkind(), 9u);

    CFormulaVariable& v = AddVariable("@rate");
    // The @ is put in front only when the name lacks it, so "@rate" does not become "@@rate".
    VariableRef(v)->GetText(&text);
    EXPECT_EQ(text, "@rate");
    CFormulaVariable& w = AddVariable("count");
    VariableRef(w)->GetText(&text);
    EXPECT_EQ(text, "@count");
}

TEST_F(NodeModelTest, FormulaNamesAreMadeUnique)
{
    EXPECT_TRUE(set.AddFormula(Formula("Total")));
    // False means that the name was changed, not that the formula was refused: all three are in
    // the list afterwards. Names are compared without case, so "TOTAL" clashes too, and it gets _2
    // because TOTAL_1 would clash with Total_1.
    EXPECT_FALSE(set.AddFormula(Formula("Total")));
    EXPECT_FALSE(set.AddFormula(Formula("TOTAL")));
    ASSERT_EQ(set.Formulas().size(), 3u);
    EXPECT_EQ(set.Formulas()[1]->Name(), "Total_1");
    EXPECT_EQ(set.Formulas()[2]->Name(), "TOTAL_2");
}

TEST_F(NodeModelTest, VariableNamesAreNumbered)
{
    struct Case {
        std::vector<std::string> existing;
        std::string expected;
    };
    // A name that merely begins with the new one already forces a number, even if "x" itself is
    // free. The number is one above the highest found: x5 leads to x6, while "xy" carries no
    // number and leads to x1.
    const Case cases[] = {{{"x"}, "x1"}, {{"x", "x1"}, "x2"}, {{"x5"}, "x6"}, {{"xy"}, "x1"}, {{"y"}, "x"}};
    for (const Case& c : cases) {
        // A new set for each case keeps the names of earlier cases from raising the number.
        FormulaSet fresh;
        for (const std::string& name : c.existing) {
            auto v = std::make_unique<CFormulaVariable>();
            v->SetName(name);
            fresh.AddVariable(std::move(v));
        }
        auto added = std::make_unique<CFormulaVariable>();
        added->SetName("x");
        // The reference is taken before the pointer is moved away. It stays valid because the set
        // keeps the same object, and it shows the name the set gave.
        CFormulaVariable& ref = *added;
        EXPECT_EQ(fresh.AddVariable(std::move(added)), c.expected == "x");
        EXPECT_EQ(ref.Name(), c.expected);
    }
}

TEST_F(NodeModelTest, TreeEditing)
{
    auto root = Formula("F", Return(Num("1")), Return(Num("2")));
    ASSERT_TRUE(root->RemoveChild(root->Child(0)));
    EXPECT_EQ(root->ChildCount(), 1u);
    // After a change to its children a formula counts as unchecked, so it needs a new syntax
    // check.
    EXPECT_FALSE(root->SyntaxChecked());
    EXPECT_TRUE(root->InsertBefore(Return(Num("0")), root->Child(0)));
    // Without a node to insert before, nothing is inserted, and the count below stays at 2.
    EXPECT_FALSE(root->InsertBefore(Return(Num("0")), nullptr));
    EXPECT_EQ(root->ChildCount(), 2u);

    Node field = Field(1);
    // A field is a leaf and takes no children.
    EXPECT_FALSE(field->InsertChildAt(Num("1"), 0, 0));

    // A call of a formula that is not in the list fails the check.
    CFormulaBeginEnd& known = Add(Formula("Known"));
    auto checked = Formula("Checked", Return(Call(known)));
    CFormulaBase* bad = nullptr;
    std::string message;
    // The same tree passes now and fails after the deletion, though it was not touched itself: the
    // check looks up the called formula in the set each time.
    EXPECT_TRUE(checked->CheckTree(&bad, &message));
    set.DeleteFormula(known.FormulaId());
    EXPECT_FALSE(checked->CheckTree(&bad, &message));
    EXPECT_EQ(message, "Invalid formula.");
    // The node reported is the call itself, not the RETURN around it, so the exact place of the
    // error can be shown.
    EXPECT_EQ(bad, checked->Child(0)->Child(0));
    EXPECT_FALSE(checked->SyntaxChecked());
}

// Every character is 5 wide, lines are 20 high.
class FixedDC : public FormulaDC {
public:
    // Counts bytes, which equals characters for the plain ASCII texts laid out here.
    int32_t TextWidth(std::string_view text) override { return int32_t(text.size()) * 5; }
    int32_t CharWidth(unsigned char) override { return 5; }
    int32_t FontLineHeight() override { return 20; }
};

TEST_F(NodeModelTest, LayoutAndHitTesting)
{
    FixedDC dc;
    auto root =
        Formula("F", Return(Op(0x20001, Num("1"), Num("22"))), Op(kSubkindIf, Num("1"), Formula("", Return(Num("3")))));
    // The cursor is where the first statement starts. The formula's own left edge lies one indent
    // of 48 before it, at 12.
    plat::Point cursor{60, 20};
    root->Layout(dc, &cursor);
    // RETURN ((1+22)): "RETURN (" 40, "(" 5, "1" 5, "+" 5, "22" 10, ")" 5, ")" 5.
    const CFormulaBase* ret = root->Child(0);
    EXPECT_EQ(ret->Bounds(), plat::Rect(60, 20, 135, 40));
    EXPECT_EQ(ret->Child(0)->Child(1)->Bounds(), plat::Rect(115, 20, 125, 40));
    // The IF starts a line and a half lower; its block is indented 48.
    const CFormulaBase* branch = root->Child(1);
    // The RETURN line starts at 20, and one and a half lines of 20 make 30, so the IF is at 50.
    // Its block is at 60 + 48 = 108.
    EXPECT_EQ(branch->Bounds().top, 50);
    EXPECT_EQ(branch->Child(1)->Child(0)->Bounds().left, 108);
    EXPECT_EQ(root->Bounds().left, 12);

    // The deepest node under the point wins: 117 lies in "22", which spans 115 to 125, while 62
    // lies in the word RETURN, which no child covers.
    EXPECT_EQ(root->HitTest(117, 25, false), ret->Child(0)->Child(1));
    EXPECT_EQ(root->HitTest(62, 25, false), ret);
    EXPECT_EQ(root->HitTest(1000, 500, false), nullptr);
    // In drop mode an IF answers for its whole row.
    EXPECT_EQ(root->HitTest(1000, 55, true), branch);

    plat::Point extent{0, 0};
    root->GetExtent(&extent);
    // The width is the fixed row width, however short the texts are.
    EXPECT_EQ(extent.x, kRowWidth);
    EXPECT_GT(extent.y, branch->Bounds().top);
}

} // namespace
} // namespace formula::testing
