// The template import slot as the designer calls it: the file comes from the open dialog,
// the question and the messages go through the platform hook.
#include "document/tests/ComponentTestSupport.h"

#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/ErrorSource.h"
#include "platform/ui/FileDialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using formtest::Document;

namespace {

// Writes the four bytes as they lie in memory; the stream must be open in binary mode.
void StreamInt32(std::ofstream& out, int32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }

// The replacement has the length of the name, so the record keeps its size. The name must fit into
// size - 4 bytes, or the number written afterwards covers its end.
void StreamRecord(std::ofstream& out, int32_t size, const std::string& name, int32_t word)
{
    std::string record(size_t(size), '\0');
    record.replace(0, name.size(), name);
    std::memcpy(record.data() + size - 4, &word, 4);
    StreamInt32(out, size);
    out.write(record.data(), size);
}

// The message is handed over to the caller, so it is copied into the string before TaskMemFree
// releases it. No message gives an empty string.
std::string LastErrorOf(IFileComponent* file)
{
    plat::ComPtr<IErrorSource> source;
    file->QueryInterface(IID_IErrorSource, source.PutVoid());
    char* message = nullptr;
    int64_t offset = 0;
    source->GetLastErrorInfo(&message, &offset);
    const std::string text = message ? message : "";
    plat::TaskMemFree(message);
    return text;
}

TEST(TemplateSlots, ImportReadsTheChosenFileAndReportsDamage)
{
    vlxtest::HookGuard guard;
    const std::string base = vlxtest::MakeTempDir();
    Document doc;
    doc->SetTemplateLocation((base + "/templates").c_str());
    std::string chosen;
    // The hook holds chosen by reference: assigning to it changes the file the next import gets,
    // and while it is empty the dialog is cancelled. Other dialogs are cancelled too.
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind != "file-open" || chosen.empty()) return int(plat::IDCANCEL);
        static_cast<plat::FileDialog*>(request.dialog)->path = chosen;
        return int(plat::IDOK);
    });
    EXPECT_EQ(doc->ImportTemplates(), E_FAIL); // the file choice was cancelled

    chosen = base + "/in.vli";
    {
        std::ofstream out(chosen, std::ios::binary);
        StreamInt32(out, 1);
        StreamInt32(out, 1);
        StreamRecord(out, 72, "General", 1);
        StreamRecord(out, 328, "t", 1);
        StreamInt32(out, 3);
        out.write("abc", 3);
    }
    EXPECT_EQ(doc->ImportTemplates(), S_OK);
    EXPECT_TRUE(fs::exists(base + "/templates/t.VLT"));

    // The template still declares 3 bytes but only 2 remain.
    fs::resize_file(chosen, fs::file_size(chosen) - 1);
    // Drops what earlier calls showed, so the count of 1 below belongs to this failure alone.
    vlxtest::TakeShownMessages();
    EXPECT_EQ(doc->ImportTemplates(), E_FAIL);
    const std::string expected =
        "The export file " + chosen + " is damaged: template byte count 3 beyond the end of the file";
    // The same sentence must reach the caller as error information and the user as a message.
    EXPECT_EQ(LastErrorOf(doc.Get()), expected);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, expected);

    chosen = base + "/missing.vli";
    EXPECT_EQ(doc->ImportTemplates(), E_FAIL);
    EXPECT_NE(LastErrorOf(doc.Get()).find(chosen), std::string::npos);
}

} // namespace
