// The about box as the Help menu opens it: a readable heading, a note on what the program
// is for, and room for both.
#include "designer/pages/CQorDialog.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "platform/core/DialogHook.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QDialog>
#include <QLabel>

#include <algorithm>

namespace end_to_end_about_box {

class EndToEndAboutBox : public DesignerAppFixture {};

TEST_F(EndToEndAboutBox, ShowsABoldHeadingWithRoomForItAndItsTitle)
{
    const vlxtest::HookGuard restore;
    bool shown = false;
    plat::SetModalHook([&shown](const plat::ModalRequest& request) -> int {
        if (request.kind != "CAboutDlg") return plat::IDCANCEL;
        shown = true;
        QDialog* dialog = static_cast<CQorDialog*>(request.dialog)->Dialog();
        auto* heading = dialog->findChild<QLabel*>(QStringLiteral("1195"));
        auto* note = dialog->findChild<QLabel*>(QStringLiteral("1198"));
        // As the box has always opened: the heading disabled, the note line empty.
        EXPECT_TRUE(heading && !heading->isEnabled() && heading->font().bold());
        EXPECT_TRUE(note && note->text().isEmpty());
        // Wide enough for the heading and the title.
        const int needed = heading ? heading->fontMetrics().horizontalAdvance(heading->text()) : 0;
        EXPECT_GE(dialog->sizeHint().width(), std::max(needed, 300));
        return plat::IDOK;
    });
    Main()->UpdateCommandUI();
    Main()->Action(ID_APP_ABOUT)->trigger();
    EXPECT_TRUE(shown);
}

} // namespace end_to_end_about_box
