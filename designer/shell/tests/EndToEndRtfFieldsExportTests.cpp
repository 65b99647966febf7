// File > Export to RTF of a filled form with check boxes and combo boxes, free and in a
// table's cells: what each shows reaches the file as text that LibreOffice lays out (a
// ticked box as the ballot box with its mark, an empty one as the empty ballot box), and the
// add-ins RTF has no form for are named in the one message that lists what was left out.
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CObjectTypeDlg.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ICheckBoxObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ITextObject.h"
#include "platform/tests/RunTool.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include <string>
#include <vector>

namespace end_to_end_rtf_fields_export {

constexpr int kFirstFilter = 1; // the typed name's extension chooses RTF

const char* const kCross = "\xE2\x98\x92"; // the ballot boxes: with a cross,
const char* const kTick = "\xE2\x98\x91";  // with a tick,
const char* const kEmpty = "\xE2\x98\x90"; // empty

class EndToEndRtfFieldsExport : public sweep::KindFixture {
protected:
    CVlxObjectBase* LastObject() const
    {
        const std::vector<CVlxObjectBase*> objects = PageObjects();
        return objects.empty() ? nullptr : objects.back();
    }
    void Label(LONG left, LONG top, const char* text)
    {
        View()->CreateStaticTextObject(left, top, left + 3000, top + 450);
        Settle();
        ASSERT_TRUE(LastObject());
        QueryObjectInterface<ITextObject>(LastObject(), IID_ITextObject)->SetText(text);
    }
    // Edit > Convert on one of the table's cells, the object type dialog answered with kind.
    // The new object is then given its cell's rectangle, as opening the saved form gives it:
    // the conversion itself leaves it at the page's corner.
    void ConvertCell(CVlxObjectBase* table, size_t column, LONG kind)
    {
        CVlxObjectBase* cell = FieldCellObjects(table).at(column);
        plat::SetModalHook([kind](const plat::ModalRequest& request) -> int {
            if (request.kind != "CObjectTypeDlg") return plat::IDCANCEL;
            auto* types = static_cast<CObjectTypeDlg*>(static_cast<CQorDialog*>(request.dialog));
            for (const ObjectTypeRecord& offered : types->Candidates())
                if (offered.kind == kind) {
                    types->m_chosen = offered;
                    return plat::IDOK;
                }
            return plat::IDCANCEL;
        });
        View()->Selection().RemoveAll(FALSE);
        View()->Selection().Add(table, FALSE);
        table->SelectedCells() = {cell};
        Main()->RouteCommand(ID_EDIT_CONVERT);
        Settle();
        vlxtest::InstallDefaultAnswers();
        const auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
        CVlxObjectBase* made = FieldCellObjects(table).at(column);
        plat::Rect rect;
        ASSERT_EQ(cells->GetCellRect(cells->FindCellOfObject(made), &rect), S_OK);
        QueryObjectInterface<IRectStyle>(made, IID_IRectStyle)->SetRect(&rect);
    }
};

// Free check boxes (one ticked with the default cross, one not) and a combo box beside their
// labels, and a table whose cells are a check box with a tick, a combo box and an edit field,
// filled in two rows: LibreOffice reads every state and value back.
TEST_F(EndToEndRtfFieldsExport, CheckBoxStatesAndComboValuesReachTheRtfFreeAndInTables)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed (package libreoffice-writer-nogui)";
    Label(500, 500, "Married jointly");
    View()->CreateCheckBoxObject(3700, 500, 4150, 950);
    Settle();
    CVlxObjectBase* married = LastObject();
    Label(500, 1200, "Single");
    View()->CreateCheckBoxObject(3700, 1200, 4150, 1650);
    Settle();
    CVlxObjectBase* single = LastObject();
    Label(500, 1900, "Country");
    View()->CreateComboBoxObject(3700, 1900, 6700, 2350);
    Settle();
    CVlxObjectBase* country = LastObject();
    ASSERT_TRUE(married && single && country);
    ASSERT_EQ(married->Core()->GetKind(), kKindCheckBox);
    ASSERT_EQ(country->Core()->GetKind(), kKindCombo);

    View()->CreateTableObject(500, 3000, 6500, 4300);
    Settle();
    CVlxObjectBase* table = LastObject();
    ASSERT_EQ(table->Core()->GetKind(), kKindTable);
    ASSERT_GE(FieldCellObjects(table).size(), 2u);
    ConvertCell(table, 0, kKindCheckBox);
    ConvertCell(table, 1, kKindCombo);
    const std::vector<CVlxObjectBase*> cells = FieldCellObjects(table);
    ASSERT_EQ(cells[0]->Core()->GetKind(), kKindCheckBox);
    ASSERT_EQ(cells[1]->Core()->GetKind(), kKindCombo);
    const auto box = QueryObjectInterface<ICheckBoxObject>(cells[0], IID_ICheckBoxObject);
    CheckBoxBlock block;
    box->GetCheckBoxData(&block);
    block.markStyle = kCheckMarkTick;
    box->SetCheckBoxData(&block);

    OpenRecordSetWithRows(2);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Doc()->SetFieldText(married->Core(), 0, "1"), S_OK);
    ASSERT_EQ(Doc()->SetFieldText(single->Core(), 0, "0"), S_OK);
    ASSERT_EQ(Doc()->SetFieldText(country->Core(), 0, "Denmark"), S_OK);
    ASSERT_EQ(Doc()->SetFieldText(cells[0]->Core(), 0, "1"), S_OK);
    ASSERT_EQ(Doc()->SetFieldText(cells[1]->Core(), 0, "Aarhus"), S_OK);
    ASSERT_EQ(Doc()->SetFieldText(cells[0]->Core(), 1, "0"), S_OK);
    ASSERT_EQ(Doc()->SetFieldText(cells[1]->Core(), 1, "Odense"), S_OK);
    Doc()->SetWorkingMode(1);

    vlxtest::TakeShownMessages();
    const std::string dir = vlxtest::MakeTempDir();
    ExportAs(dir + "/filled.rtf", kFirstFilter);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(dir + "/filled.rtf")));
    // Nothing of this form is left out.
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());

    const vlxtest::ToolRun convert = vlxtest::ConvertWithLibreOffice(soffice, dir + "/filled.rtf", "pdf");
    ASSERT_EQ(convert.exitCode, 0) << convert.out << convert.err;
    const vlxtest::ToolRun text =
        vlxtest::RunTool("pdftotext", {"-layout", QString::fromStdString(dir + "/filled.pdf"), "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Each field below its label and above the next one; each table row on a line of its
    // own, the ticked box with its tick beside its town, then the empty one.
    const std::string out = text.out;
    size_t at = 0;
    for (const char* expected : {"Married jointly", kCross, "Single", kEmpty, "Country", "Denmark"}) {
        at = out.find(expected, at);
        ASSERT_NE(at, std::string::npos) << expected << " not in order in\n" << out;
    }
    const auto lineWith = [&out](const char* word) {
        const size_t found = out.find(word);
        if (found == std::string::npos) return std::string();
        const size_t start = out.rfind('\n', found);
        return out.substr(start == std::string::npos ? 0 : start + 1, out.find('\n', found) - start);
    };
    EXPECT_NE(lineWith("Aarhus").find(kTick), std::string::npos) << out;
    EXPECT_NE(lineWith("Odense").find(kEmpty), std::string::npos) << out;
}

// RTF has no form for add-ins: the one message at the end names each by its kind.
TEST_F(EndToEndRtfFieldsExport, RtfNamesTheAddInsItLeavesOutInOneMessage)
{
    ASSERT_EQ(Draw(sweep::KindNamed("BarCode"), QPoint(60, 60)).size(), 1u);
    ASSERT_EQ(Draw(sweep::KindNamed("Comb"), QPoint(60, 200)).size(), 1u);
    ASSERT_EQ(Draw(sweep::KindNamed("CheckBox"), QPoint(60, 300)).size(), 1u);
    vlxtest::TakeShownMessages();
    const std::string rtf = vlxtest::MakeTempDir() + "/addins.rtf";
    ExportAs(rtf, kFirstFilter);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(rtf)));
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(": 1 Comb object, 1 Bar Code object."), std::string::npos) << shown[0].text;
}

} // namespace end_to_end_rtf_fields_export
