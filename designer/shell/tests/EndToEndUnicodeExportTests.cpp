// Text beyond Windows-1252 exported from the running designer through File > Export: every
// character reaches the PDF, can be read back from it, and draws with an embedded font.
#include "common/VlxLayerBase.h"
#include "document/api/IFileComponent.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QRegularExpression>
#include <QString>

#include <string>

namespace {

class EndToEndUnicodeExport : public DesignerAppFixture {
protected:
    void TearDown() override
    {
        Doc()->SetWorkingMode(0);
        DesignerAppFixture::TearDown();
    }
};

TEST_F(EndToEndUnicodeExport, CyrillicAndGreekInAFieldComeOutOfTheExportedPdf)
{
    const std::string value = "Hello Привет Ωμέγα";
    View()->CreateEditObject(500, 900, 6000, 1400);
    Settle();
    OpenRecordSetWithRows(1);
    if (HasFatalFailure()) return;
    CVlxLayerBase* layer = nullptr;
    Doc()->GetCurrentLayer(&layer, -1);
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->GetObjectList()->size(), 1u);
    CVlxObjectBase* field = layer->GetObjectList()->front();
    ASSERT_EQ(field->Core()->GetKind(), kKindEdit);
    ASSERT_EQ(Doc()->SetFieldText(field->Core(), 0, value.c_str()), S_OK);
    Doc()->SetWorkingMode(1);

    const QString pdf = QString::fromStdString(vlxtest::MakeTempDir() + "/unicode.pdf");
    ExportAs(pdf.toStdString(), 1);

    const vlxtest::ToolRun check = vlxtest::RunTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    const vlxtest::ToolRun text = vlxtest::RunTool("pdftotext", {pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(QString::fromStdString(text.out).trimmed().toStdString(), value);
    // The font the text draws with travels in the file: "emb" and "sub" both yes.
    const vlxtest::ToolRun fonts = vlxtest::RunTool("pdffonts", {pdf});
    EXPECT_TRUE(
        QString::fromStdString(fonts.out).contains(QRegularExpression("CID TrueType\\s+Identity-H\\s+yes\\s+yes")))
        << fonts.out;
}

} // namespace
