// The scanner dialog's Save, answered with the name of a picture that exists, typed with and
// without its extension: a bare name gets the chosen format's extension, and the question
// whether to replace the file names that completed name, once.
#include "services/image/CTwainDialog.h"

#include "platform/core/DialogHook.h"
#include "platform/core/GlobalMemory.h"
#include "platform/tests/TestSupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileDialog>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace scan_save_names {

// A small picture as the dialog keeps it: the memory of a Windows bitmap file.
plat::HGLOBAL BitmapMemory()
{
    // Encoding through QImage's BMP writer puts a complete file in the buffer, file header
    // included.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // A movable block is known by its handle, so it has to be locked to get an address for the
    // copy and unlocked afterwards.
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GMEM_MOVEABLE, static_cast<size_t>(bytes.size()));
    std::memcpy(plat::GlobalLock(block), bytes.constData(), static_cast<size_t>(bytes.size()));
    plat::GlobalUnlock(block);
    return block;
}

// Two formats, two ways of typing the name and two answers make eight rounds, each in a folder of
// its own so that no round sees another's file.
TEST(ScanSaveNames, SaveAsksBeforeReplacingThePictureOfTheCompletedName)
{
    const vlxtest::HookGuard restore;
    constexpr std::string_view kOldBytes = "the picture that was there first";
    const char* const extensions[] = {".bmp", ".jpg"}; // the save list's entries, in order
    for (int entry = 0; entry < 2; ++entry) {
        for (const bool typedExtension : {false, true}) {
            for (const int answer : {int(plat::IDNO), int(plat::IDYES)}) {
                const std::string extension = extensions[entry];
                SCOPED_TRACE(extension + (typedExtension ? " typed" : " not typed") +
                             (answer == plat::IDYES ? ", Yes" : ", No"));
                const std::string folder = vlxtest::MakeTempDir();
                const std::string written = folder + "/scan" + extension;
                // The completed name must be taken before Save runs, or there would be nothing to
                // ask about.
                vlxtest::WriteFileBytes(written, kOldBytes);
                const std::string typed = folder + "/scan" + (typedExtension ? extension : "");
                int dialogs = 0;
                // Both hooks capture locals of this round by reference, so each round installs its
                // own pair before it creates the dialog.
                plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
                    // Only save dialogs are counted, because the kind is tested first. The first
                    // is accepted and later ones are cancelled; otherwise answering No each time
                    // would bring the dialog back without end.
                    if (request.kind != "file-save" || ++dialogs > 1) return plat::IDCANCEL;
                    auto* save = static_cast<QFileDialog*>(request.dialog);
                    // The same index picks the filter here and the expected extension above, so a
                    // change in the order of the dialog's list must be made in both.
                    save->selectNameFilter(save->nameFilters().at(entry));
                    save->selectFile(QString::fromStdString(typed));
                    return plat::IDOK;
                });
                std::vector<std::string> questions;
                plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& request) {
                    questions.push_back(request.text);
                    return answer;
                });

                CTwainDialog dialog(false, BitmapMemory(), false, 0);
                dialog.OnSave();

                // An assertion rather than an expectation, because reading questions[0] from an
                // empty vector would be undefined.
                ASSERT_EQ(questions.size(), 1u);
                EXPECT_EQ(questions[0], "scan" + extension + " already exists.\nDo you want to replace it?");
                EXPECT_FALSE(std::filesystem::exists(folder + "/scan")) << "the bare name was written";
                const std::vector<uint8_t> bytes = vlxtest::ReadFileBytes(written);
                const bool kept =
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()) == kOldBytes;
                // Yes only has to change the bytes; the new content is not decoded as a picture.
                EXPECT_EQ(kept, answer == plat::IDNO);
                // After No the count is 2, the accepted dialog plus the cancelled one; after Yes
                // it stays at 1.
                EXPECT_EQ(dialogs, answer == plat::IDNO ? 2 : 1) << "No returns to the dialog";
            }
        }
    }
}

} // namespace scan_save_names
