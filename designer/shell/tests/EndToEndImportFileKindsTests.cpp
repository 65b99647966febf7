// Data > Import Data's file dialog offers the data files a user imports before the forms.
#include "database/DBDialogData.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"

#include <string>

namespace end_to_end_import_file_kinds {

class EndToEndImportFileKinds : public DesignerAppFixture {};

TEST_F(EndToEndImportFileKinds, TheImportDialogOpensOnTheDataFiles)
{
    ReadyForKeys();
    View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    View()->GetWidget()->setFocus();
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeFill);
    std::string filter;
    int index = 0;
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind != "file-open") return plat::IDCANCEL;
        const auto& dialog = *static_cast<FileDialogRequest*>(request.dialog);
        filter = dialog.filter;
        index = dialog.filterIndex;
        return plat::IDCANCEL;
    });
    Main()->RouteCommand(ID_DATA_IMPORT);
    Settle();
    vlxtest::InstallDefaultAnswers();
    // The first listed filter is the one the dialog opens on.
    EXPECT_LE(index, 1);
    EXPECT_EQ(filter.rfind("Karvatekware Database Files (*.kvd)|*.kvd|Sifton Files (*.sfq)|*.sfq|", 0), 0u) << filter;
}

} // namespace end_to_end_import_file_kinds
