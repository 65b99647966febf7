// Text beyond Windows-1252 exported from the running designer through File > Export: every
// character reaches the PDF, can be read back from it, and draws with an embedded font.
#include "common/VlxLayerBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"

#include <QRegularExpression>
#include <QString>

#include <string>

namespace {

constexpr unsigned kExport = 32853;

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
    IDBRecordSet* records = nullptr;
    Doc()->GetDBRecordSet(&records);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->Open(kDBStateOpen), S_OK);
    ASSERT_EQ(records->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(records->InsertRows(0, 1), S_OK);
    CVlxLayerBase* layer = nullptr;
    Doc()->GetCurrentLayer(&layer, -1);
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->GetObjectList()->size(), 1u);
    CVlxObjectBase* field = layer->GetObjectList()->front();
    ASSERT_EQ(field->Core()->GetKind(), kKindEdit);
    ASSERT_EQ(Doc()->SetFieldText(field->Core(), 0, value.c_str()), S_OK);
    Doc()->SetWorkingMode(1);

    const QString pdf = QString::fromStdString(vlxtest::MakeTempDir() + "/unicode.pdf");
    plat::SetModalHook([pdf](const plat::ModalRequest& request) -> int {
        if (request.kind != "file-save") return plat::IDCANCEL;
        auto* dialog = static_cast<plat::FileDialog*>(request.dialog);
        dialog->path = pdf.toStdString();
        dialog->filterIndex = 1;
        return plat::IDOK;
    });
    Main()->RouteCommand(kExport);
    Settle();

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
