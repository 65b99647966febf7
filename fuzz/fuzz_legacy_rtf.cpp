// The paragraph model's RTF reader: groups, control words, escapes, font and colour tables
// and binary counts all come from the input. What it builds is written back and read again,
// so the writer sees every model the reader makes.

#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModel.h"
#include "objects/text/TextModelRtfReader.h"
#include "objects/text/TextModelRtfWriter.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Qt keeps the fontconfig patterns of its fallback font matching until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Laying the model out measures fonts, which needs a GUI application (off screen here).
    // A static application is destroyed at exit, so the font caches it holds are released.
    static const bool started = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_legacy_rtf";
        static char* argv[] = {name, nullptr};
        static QGuiApplication application(argc, argv);
        return true;
    }();
    (void)started;
    TextLayoutSettings settings;
    std::strcpy(settings.defaultFormat.face, "Arial");
    settings.multiLine = 1;
    settings.characterFormatting = 1;
    settings.frame = {0, 0, 5000, 5000};
    TextParagraph* model = nullptr;
    ParseRtfText(std::string_view(reinterpret_cast<const char*>(data), size), &model, settings);
    TextParagraph* again = nullptr;
    ParseRtfText(ModelToRtf(model, settings), &again, settings);
    CZeltEdit::FreeModel(&model);
    CZeltEdit::FreeModel(&again);
    return 0;
}
