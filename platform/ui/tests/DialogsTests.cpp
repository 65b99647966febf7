/*
 * Runs message boxes, file dialogs and colour dialogs with no user at them. A hook passed to
 * SetModalHook gets the running dialog as a plain pointer, writes the user's choices into its
 * fields and returns a button, and DoModal settles its result from both. The filter text is
 * checked apart from this, through direct calls that run no dialog.
 */
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/FileDialog.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(Dialogs, MessageBoxIsAnsweredByTheHook)
{
    // Drops messages recorded earlier, so that the count of one below is this box alone.
    vlxtest::TakeShownMessages();
    EXPECT_EQ(MessageBox(nullptr, "Replace the file?", "Vellumix", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Replace the file?");
}

TEST(Dialogs, FileDialogIsAnsweredByTheHookAndGetsItsExtension)
{
    vlxtest::HookGuard guard;
    std::string seenKind;
    std::string seenFilter;
    SetModalHook([&](const ModalRequest& request) {
        seenKind = request.kind;
        auto* dialog = static_cast<FileDialog*>(request.dialog);
        seenFilter = dialog->filter;
        // The name is given bare, so the .pdf expected below can only come from completion after
        // the hook returns.
        dialog->path = "/tmp/out/report";
        return IDOK;
    });
    FileDialog save(FileDialog::Mode::Save);
    save.filter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||";
    save.defaultExtension = "pdf";
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(seenKind, "file-save");
    EXPECT_EQ(seenFilter, save.filter);
    EXPECT_EQ(save.path, "/tmp/out/report.pdf");
    EXPECT_EQ(save.paths, std::vector<std::string>{"/tmp/out/report.pdf"});

    SetModalHook([](const ModalRequest&) { return IDCANCEL; });
    FileDialog open(FileDialog::Mode::Open);
    EXPECT_EQ(open.DoModal(), IDCANCEL);

    // A hook that confirms without naming a file has chosen nothing.
    SetModalHook([](const ModalRequest&) { return IDOK; });
    FileDialog empty(FileDialog::Mode::Open);
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
}

TEST(Dialogs, FileFiltersBecomeQtNameFilters)
{
    EXPECT_EQ(FileDialog::NameFilters("PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||"),
              (std::vector<std::string>{"PDF Files (*.pdf)", "All Files (*)"}));
    // A description that shows no patterns gets them in brackets, with the semicolon turned into
    // the space Qt separates patterns by.
    EXPECT_EQ(FileDialog::NameFilters("Pictures|*.bmp;*.png"), (std::vector<std::string>{"Pictures (*.bmp *.png)"}));
    EXPECT_TRUE(FileDialog::NameFilters("").empty());
    // A description without its patterns is dropped rather than read past the end.
    EXPECT_TRUE(FileDialog::NameFilters("Dangling").empty());
}

TEST(Dialogs, CancelledColourDialogKeepsColourAndCustomColours)
{
    vlxtest::HookGuard guard;
    ColorDialog dialog;
    dialog.color = 0x0080FFFF;
    dialog.customColors.fill(0xC0C0C0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.color, 0x0080FFFFu);
    EXPECT_EQ(dialog.customColors[15], 0xC0C0C0u);

    SetModalHook([](const ModalRequest& request) {
        EXPECT_EQ(request.kind, "color");
        // The cast holds because this request carries the ColorDialog being run, so the write
        // lands in dialog itself.
        static_cast<ColorDialog*>(request.dialog)->color = 0x000000FF;
        return IDOK;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.color, 0x000000FFu);
}
