// The Formula Editor's field palette: names in the order a reader counts (Field2 before
// Field11), each shown whole however narrow the palette, and table columns named by the
// text of their header where the table shows one.
#include "formula/CFormulaEditorDlg.h"
#include "formula/CFormulaTree.h"
#include "formula/FormulaEditorLayout.h"
#include "formula/FormulaField.h"
#include "formula/NaturalOrder.h"
#include "formula/tests/FormulaBuilders.h"
#include "formula/tests/FormulaFixture.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace formula;
using namespace formula::testing;

namespace {

class FieldTreeTest : public FormulaFixture {
protected:
    FieldTreeTest() { plat::RegistryKey::DeleteTree(plat::Hive::CurrentUser, FormulaEditorLayout::kSettingsKey); }

    static QTreeWidgetItem* Child(const QTreeWidgetItem* parent, const QString& text)
    {
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == text) return parent->child(i);
        return nullptr;
    }
    static std::vector<std::string> Texts(const QTreeWidgetItem* folder)
    {
        std::vector<std::string> texts;
        for (int i = 0; folder && i < folder->childCount(); ++i)
            texts.push_back(folder->child(i)->text(0).toStdString());
        return texts;
    }

    vlxtest::HookGuard m_hooks;
};

TEST(NaturalOrder, NumbersCompareByValueAndLettersWithoutCase)
{
    struct Case {
        const char* first;
        const char* second;
    };
    // Each first comes strictly before its second.
    const Case cases[] = {
        {"Field2", "Field11"}, {"Field:3", "Field:10"}, {"field2", "Field3"}, {"Field", "Field1"},  {"Item02", "Item3"},
        {"A10b", "A10c"},      {"Field007", "Field7"},  {"Field7", "field7"}, {"9 lives", "Apple"}, {"", "A"},
    };
    for (const Case& c : cases) {
        EXPECT_LT(NaturalCompare(QString::fromUtf8(c.first), QString::fromUtf8(c.second)), 0) << c.first;
        EXPECT_GT(NaturalCompare(QString::fromUtf8(c.second), QString::fromUtf8(c.first)), 0) << c.first;
    }
    EXPECT_EQ(NaturalCompare("Field12", "Field12"), 0);
}

TEST_F(FieldTreeTest, FieldsSortByTheNumbersInTheirNamesAndColumnsByHeaderText)
{
    for (const char* name : {"Edit Field11", "Image Field10", "Edit Field2", "edit field3", "Edit Field1"})
        db.AddColumn(name, int32_t(db.GetColumnCount()) + 1, 0);
    db.SetCaption(40, "Table1");
    db.AddColumn("Field:2", 40, 31);
    db.AddColumn("Field:11", 40, 32);
    db.AddColumn("Field:10", 40, 33);
    db.AddColumn("Field:3", 40, 34);
    db.SetColumnHeader(40, 31, "Quantity");
    db.SetColumnHeader(40, 33, "Unit price");
    db.SetColumnHeader(40, 34, "  "); // no text: the column keeps its own name
    set.ResetFieldList();
    auto root = Formula("Total", Return(Num("1")));
    CFormulaEditorDlg editor(set, *root);

    const QTreeWidgetItem* fields = editor.Palette(FormulaEditorLayout::kFieldPane)->topLevelItem(0);
    EXPECT_EQ(Texts(fields), (std::vector<std::string>{"Field", "Formula", "Table field"}));
    EXPECT_EQ(Texts(Child(fields, "Field")),
              (std::vector<std::string>{"Edit Field1", "Edit Field2", "edit field3", "Edit Field11", "Image Field10"}));
    const QTreeWidgetItem* table = Child(Child(fields, "Table field"), "Table1");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Texts(table), (std::vector<std::string>{"Field:3", "Field:11", "Quantity", "Unit price"}));
    // A column named by its header still stands for its own field.
    const QTreeWidgetItem* quantity = Child(table, "Quantity");
    ASSERT_NE(quantity, nullptr);
    const auto* field = dynamic_cast<const CFormulaField*>(CFormulaTree::NodeOf(quantity));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Name(), "Field:2");
    editor.reject();
}

TEST_F(FieldTreeTest, ANarrowPaletteScrollsSidewaysAndCutsNoName)
{
    for (int i = 1; i <= 40; ++i) db.AddColumn("Image Field with a long name " + std::to_string(i), i, 0);
    set.ResetFieldList();
    auto root = Formula("Total", Return(Num("1")));
    // A stored layout with a field palette 100 pixels wide.
    const auto settings = plat::RegistryKey::Create(plat::Hive::CurrentUser, FormulaEditorLayout::kSettingsKey);
    settings->SetString("Border", "0000064000000480");
    settings->SetString("Formula", "10000064003300450");
    settings->SetString("Field", "10000010000480328");
    settings->SetString("Operator", "10102030000480328");
    settings->SetString("Function", "10302050000480328");
    settings->SetString("Variable", "10502064000480328");
    CFormulaEditorDlg editor(set, *root);
    editor.show();
    CFormulaTree& tree = *editor.Palette(FormulaEditorLayout::kFieldPane);
    QApplication::processEvents();
    // The column is as wide as the longest name from the start, in folders not yet open too,
    // so opening one moves nothing and cuts nothing.
    const int column = tree.header()->sectionSize(0);
    tree.expandAll();
    QApplication::processEvents();
    EXPECT_EQ(tree.header()->sectionSize(0), column);
    EXPECT_EQ(tree.textElideMode(), Qt::ElideNone);
    const int icon = tree.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tree);
    int widest = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const int labelEnd = tree.visualItemRect(*it).left() + tree.header()->offset() + icon +
                             tree.fontMetrics().horizontalAdvance((*it)->text(0));
        widest = std::max(widest, labelEnd);
        EXPECT_LE(labelEnd, column) << (*it)->text(0).toStdString();
    }
    // The names are wider than the palette, which scrolls sideways to show them.
    EXPECT_GT(widest, tree.viewport()->width());
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), 0);
    editor.reject();
}

} // namespace
