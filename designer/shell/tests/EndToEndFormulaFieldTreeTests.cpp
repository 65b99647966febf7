// The Formula Editor's field palette in the running designer: the columns of a table are
// named by the header text the table shows above them, and keep their field's name where
// the header is empty.
#include "common/VlxObjectBase.h"
#include "designer/model/CFormulaDriver.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The field palette's control identifier.
constexpr int kFieldTree = 1008;

class EndToEndFormulaFieldTree : public DesignerAppFixture {
protected:
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }

    // The cell objects of one kind (labels or fields) of a table by the left edge of their cell.
    static std::map<LONG, CVlxObjectBase*> CellsByLeft(ITableObject& table, LONG kind)
    {
        std::map<LONG, CVlxObjectBase*> cells;
        for (CVlxObjectBase* cell : *table.GetCellObjectList()) {
            plat::Rect rect;
            if (cell->Core() && cell->Core()->GetKind() == kind &&
                SUCCEEDED(table.GetCellRect(table.FindCellOfObject(cell), &rect)))
                cells[rect.left] = cell;
        }
        return cells;
    }

    // A new table of three columns, its label and field cells by their left edges.
    void MakeThreeColumnTable()
    {
        View()->CreateTableObject(500, 2000, 500 + 3600, 2000 + 900);
        Settle();
        m_table = QueryObjectInterface<ITableObject>(FirstOfKind(kKindTable), IID_ITableObject);
        ASSERT_TRUE(m_table);
        m_labels = CellsByLeft(*m_table.Get(), kKindStatic);
        m_fields = CellsByLeft(*m_table.Get(), kKindEdit);
        ASSERT_EQ(m_labels.size(), 3u);
        ASSERT_EQ(m_fields.size(), 3u);
    }

    // Opens a new formula in the real Formula Editor and gives the texts under each table
    // item of its field palette's "Table field" folder.
    std::vector<std::vector<std::string>> TableColumnsInTheEditor()
    {
        CFormulaDriver formulas(Doc()->GetFormulaDispatch());
        EXPECT_TRUE(formulas);
        // Formulas are edited while none runs.
        EXPECT_EQ(formulas.EnableRunning(FALSE), S_OK);
        formulas.ResetFieldList();
        std::vector<std::vector<std::string>> tables;
        bool done = false;
        int ticks = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (++ticks > 2000) { // a dialog that does not go as expected ends the test
                modal->close();
                return;
            }
            if (modal->windowTitle() == "Formula") {
                if (auto* name = modal->findChild<QLineEdit*>()) name->setText("Total");
                for (QPushButton* button : modal->findChildren<QPushButton*>())
                    if (button->text().remove('&') == "OK" && button->isEnabled()) return button->click();
            } else if (!done && modal->windowTitle().startsWith("Calcora")) {
                done = true;
                if (auto* tree = modal->findChild<QTreeWidget*>(QString::number(kFieldTree))) {
                    const QList<QTreeWidgetItem*> folders =
                        tree->findItems("Table field", Qt::MatchExactly | Qt::MatchRecursive);
                    for (int t = 0; !folders.empty() && t < folders[0]->childCount(); ++t) {
                        std::vector<std::string>& columns = tables.emplace_back();
                        for (int c = 0; c < folders[0]->child(t)->childCount(); ++c)
                            columns.push_back(folders[0]->child(t)->child(c)->text(0).toStdString());
                    }
                }
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        plat::SetModalHook(nullptr);
        driver.start(5);
        LONG id = 0;
        EXPECT_EQ(formulas.NewFormula(&id), S_OK);
        driver.stop();
        vlxtest::InstallDefaultAnswers();
        EXPECT_TRUE(done);
        return tables;
    }

    plat::ComPtr<ITableObject> m_table;
    std::map<LONG, CVlxObjectBase*> m_labels;
    std::map<LONG, CVlxObjectBase*> m_fields;
};

TEST_F(EndToEndFormulaFieldTree, TableColumnsAreNamedByTheirHeaderText)
{
    MakeThreeColumnTable();
    if (HasFatalFailure()) return;
    const auto& table = m_table;
    const auto& labels = m_labels;
    const auto& fields = m_fields;
    // Headers "Unit price", none, "Quantity" from left to right.
    const char* headers[] = {"Unit price", "", "Quantity"};
    auto label = labels.begin();
    for (const char* header : headers)
        ASSERT_EQ(QueryObjectInterface<ITextObject>((label++)->second, IID_ITextObject)->SetText(header), S_OK);
    const std::string middleField = std::next(fields.begin())->second->Core()->GetTitle();
    ASSERT_EQ(middleField.rfind("Field:", 0), 0u) << middleField;

    const auto tables = TableColumnsInTheEditor();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0], (std::vector<std::string>{middleField, "Quantity", "Unit price"}));

    // A table that shows no label row names no header: every column keeps its field's name.
    TableFormatBlock format;
    ASSERT_EQ(table->GetTableFormat(&format), S_OK);
    format.labelRowShown = 0;
    ASSERT_EQ(table->SetTableFormat(&format), S_OK);
    std::vector<std::string> names;
    for (const auto& [left, field] : fields) names.push_back(field->Core()->GetTitle());
    std::sort(names.begin(), names.end());
    const auto unlabelled = TableColumnsInTheEditor();
    ASSERT_EQ(unlabelled.size(), 1u);
    EXPECT_EQ(unlabelled[0], names);
}

// Where a table's header texts repeat, or are the text a new label cell holds, each such
// column shows its own name beside its header, so that the columns can be told apart; a
// header of its own stands alone.
TEST_F(EndToEndFormulaFieldTree, RepeatedOrNewHeadersShowTheColumnsOwnNamesBeside)
{
    MakeThreeColumnTable();
    if (HasFatalFailure()) return;
    const auto& labels = m_labels;
    const auto& fields = m_fields;
    std::string newCellText;
    ASSERT_EQ(QueryObjectInterface<ITextObject>(labels.begin()->second, IID_ITextObject)->GetText(&newCellText), S_OK);
    ASSERT_FALSE(newCellText.empty());

    struct Case {
        const char* headers[3]; // left to right; null keeps the new cell's text
        bool named[3];
    };
    const Case cases[] = {
        {{nullptr, nullptr, "Note"}, {true, true, false}},    // a new table's headers
        {{"Amount", "Amount", "Note"}, {true, true, false}},  // a header given twice
        {{"Amount", nullptr, "Note"}, {false, true, false}},  // one header left as it came
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        auto label = labels.begin();
        auto field = fields.begin();
        for (int i = 0; i < 3; ++i, ++label, ++field) {
            const std::string header = c.headers[i] ? c.headers[i] : newCellText;
            ASSERT_EQ(QueryObjectInterface<ITextObject>(label->second, IID_ITextObject)->SetText(header.c_str()), S_OK);
            expected.push_back(c.named[i] ? header + " (" + field->second->Core()->GetTitle() + ")" : header);
        }
        std::sort(expected.begin(), expected.end());
        const auto tables = TableColumnsInTheEditor();
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0], expected);
    }
}

} // namespace
