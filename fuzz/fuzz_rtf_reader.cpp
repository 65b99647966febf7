// The RTF reader: groups, control words, escapes and binary counts all come from the input.
// What it reads is written back and read again, so the writer sees every text the reader makes.

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Text documents measure fonts, which needs a GUI application (off screen here).
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_rtf_reader";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    QTextDocument document;
    plat::ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size), &document);
    QTextDocument again;
    plat::ReadRtf(plat::WriteRtf(document, 1252), &again);
    return 0;
}
