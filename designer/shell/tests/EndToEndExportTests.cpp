// Exporting a form from the running designer as a user does, each output checked by its
// outside reader: qpdf and pdftotext for PDF, LibreOffice for RTF, html5lib for HTML.
#include "common/VlxLayerBase.h"
#include "document/api/IFileComponent.h"
#include "designer/model/DesignerHost.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/Html5Check.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace end_to_end_export {

// The texts of the filled form from top to bottom, left to right within a line.
const std::vector<std::string> kFormTexts = {"Delivery note", "Harbour", "Lantern", "Item",  "Count", "Colour",
                                             "Anvil",         "Bolt",    "Crate",   "Drill", "Easel", "Forge"};
// The values: the two fields, then the table's cells row by row.
const std::vector<std::string> kFilledValues = {"Harbour", "Lantern", "Anvil", "Bolt",
                                                "Crate",   "Drill",   "Easel", "Forge"};

struct ToolRun {
    int exitCode = -1;
    std::string out;
};

ToolRun RunTool(const QString& program, const QStringList& arguments, int timeout = 60000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeout) || process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(),
            process.readAllStandardOutput().toStdString() + process.readAllStandardError().toStdString()};
}

// Each text found after the one before it.
void ExpectInOrder(const std::string& where, const std::string& text, const std::vector<std::string>& expected)
{
    size_t from = 0;
    for (const std::string& word : expected) {
        const size_t at = text.find(word, from);
        if (at == std::string::npos) {
            ADD_FAILURE() << '"' << word << "\" not in order in the " << where << ":\n" << text;
            return;
        }
        from = at + word.size();
    }
}

class EndToEndExport : public DesignerAppFixture {
protected:
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        Doc()->SetWorkingMode(0);
        DesignerAppFixture::TearDown();
    }

    // A label over two fields over a table of three columns with a header row and two data
    // rows, drawn with the view's tools; the record set holds the values, and the form is in
    // the fill-in working mode, in which fields export their values.
    void FillForm()
    {
        View()->CreateStaticTextObject(500, 200, 4000, 600);
        View()->CreateEditObject(500, 900, 3500, 1400);
        View()->CreateEditObject(4000, 900, 7000, 1400);
        View()->CreateTableObject(500, 2000, 4100, 2900);
        Settle();
        OpenRecordSetWithRows(2);
        if (HasFatalFailure()) return;
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        ASSERT_TRUE(layer);
        const std::vector<std::string> headers = {"Item", "Count", "Colour"};
        size_t value = 0;
        for (CVlxObjectBase* object : *layer->GetObjectList()) {
            const LONG kind = object->Core()->GetKind();
            if (kind == kKindStatic) {
                QueryObjectInterface<ITextObject>(object, IID_ITextObject)->SetText(kFormTexts[0].c_str());
            }
            if (kind == kKindEdit) {
                ASSERT_EQ(Doc()->SetFieldText(object->Core(), 0, kFilledValues[value++].c_str()), S_OK);
            }
            auto table = QueryObjectInterface<ITableObject>(object, IID_ITableObject);
            if (!table) continue;
            size_t column = 0;
            for (CVlxTableCell* cell = table->GetNextLabelCell(table->GetLabelRoot(), TRUE); cell;
                 cell = table->GetNextLabelCell(cell, TRUE), ++column) {
                ASSERT_LT(column, headers.size());
                QueryObjectInterface<ITextObject>(table->GetCellObject(cell), IID_ITextObject)
                    ->SetText(headers[column].c_str());
            }
            ASSERT_EQ(column, headers.size());
            const std::vector<CVlxObjectBase*> fields = FieldCellObjects(object);
            ASSERT_EQ(fields.size(), headers.size());
            for (LONG row = 0; row < 2; ++row)
                for (CVlxObjectBase* field : fields)
                    ASSERT_EQ(Doc()->SetFieldText(field->Core(), row, kFilledValues[value++].c_str()), S_OK);
        }
        ASSERT_EQ(value, kFilledValues.size());
        Doc()->SetWorkingMode(1);
    }
};

TEST_F(EndToEndExport, ATypedPdfNameWritesPdfWhateverTheListShowed)
{
    View()->CreateStaticTextObject(500, 500, 4000, 1000);
    Settle();
    const std::string pdf = vlxtest::MakeTempDir() + "/form.pdf";
    ExportAs(pdf, 1); // the first entry is HTML
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    QProcess qpdf;
    qpdf.start("qpdf", {"--check", QString::fromStdString(pdf)});
    ASSERT_TRUE(qpdf.waitForFinished(60000));
    EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
}

TEST_F(EndToEndExport, TheDialogIsTitledExportAndStartsInTheDocumentFolder)
{
    plat::FileDialog asked(plat::FileDialog::Mode::Open);
    plat::SetModalHook([&asked](const plat::ModalRequest& request) -> int {
        if (request.kind == "file-save") asked = *static_cast<plat::FileDialog*>(request.dialog);
        return plat::IDCANCEL;
    });
    Main()->RouteCommand(ID_FILE_EXPORT);
    Settle();
    vlxtest::InstallDefaultAnswers();
    EXPECT_EQ(asked.mode, plat::FileDialog::Mode::Save);
    EXPECT_EQ(asked.title, "Export");
    ASSERT_NE(GetDesignerHost(), nullptr);
    EXPECT_EQ(asked.initialFolder, GetDesignerHost()->DocumentFolder());
}

TEST_F(EndToEndExport, AFilledFormExportsToPdfThatQpdfAcceptsWithEveryValue)
{
    FillForm();
    const std::string pdf = vlxtest::MakeTempDir() + "/filled.pdf";
    ExportAs(pdf, 1);
    const ToolRun check = RunTool("qpdf", {"--check", QString::fromStdString(pdf)});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    const ToolRun text = RunTool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_EQ(text.exitCode, 0) << text.out;
    for (const std::string& expected : kFormTexts)
        EXPECT_NE(text.out.find(expected), std::string::npos) << expected << " not in\n" << text.out;
}

// LibreOffice lays the RTF out as a word processor does: the texts come out in the form's
// order, the table below the fields with its whole header row.
TEST_F(EndToEndExport, AFilledFormExportsToRtfThatLibreOfficeLaysOutInTheFormsOrder)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed (package libreoffice-writer-nogui)";
    FillForm();
    const std::string dir = vlxtest::MakeTempDir();
    ExportAs(dir + "/filled.rtf", 1);
    const vlxtest::ToolRun convert = vlxtest::ConvertWithLibreOffice(soffice, dir + "/filled.rtf", "pdf");
    ASSERT_EQ(convert.exitCode, 0) << convert.out;
    const ToolRun text = RunTool("pdftotext", {"-layout", QString::fromStdString(dir + "/filled.pdf"), "-"});
    ASSERT_EQ(text.exitCode, 0) << text.out;
    ExpectInOrder("RTF converted by LibreOffice", text.out, kFormTexts);
}

TEST_F(EndToEndExport, AFilledFormExportsToHtmlThatHtml5libParsesWithEveryValue)
{
    FillForm();
    const std::string html = vlxtest::MakeTempDir() + "/filled.htm";
    ExportAs(html, 1);
    const QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    ASSERT_FALSE(python.isEmpty()) << "Debian's python3 with python3-html5lib";
    const ToolRun parsed = RunTool(python, {"-c", vlxtest::kHtml5Check, QString::fromStdString(html)});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.out;
    const size_t textAt = parsed.out.find("text\n");
    ASSERT_NE(textAt, std::string::npos) << parsed.out;
    // Only the old doctype and the boxes' "&nbsp" that the filter writes by design.
    for (const QString& code : QString::fromStdString(parsed.out.substr(0, textAt)).split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(code == "unknown-doctype" || code == "named-entity-without-semicolon") << code.toStdString();
    const std::string text = parsed.out.substr(textAt + 5);
    for (const std::string& expected : kFormTexts)
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in\n" << text;
}

} // namespace end_to_end_export
