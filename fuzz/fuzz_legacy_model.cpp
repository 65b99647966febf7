// The paragraph model record of older documents: totals, text lengths, run counts, run
// offsets and formats all come from the input. What loads is stored and loaded again, then
// normalised, laid out and hit-tested, so damaged formats reach the measuring too.

#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModelLayout.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

TextParagraph* Load(const void* data, size_t size)
{
    plat::MemoryStream stream(data, size);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    TextParagraph* model = nullptr;
    try {
        CZeltEdit::SerializeModel(ar, &model);
    } catch (const plat::ArchiveException&) {
        if (model) std::abort(); // a failed load leaves no model
    }
    return model;
}

} // namespace

// The application lives to the end, so fontconfig's configuration, loaded once when a face
// name is first resolved, is never released.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Measuring creates fonts, which needs a GUI application (off screen here).
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_legacy_model";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    if (size < 4) return 0;
    // The first four bytes choose the layout; the rest is the record.
    TextLayoutSettings settings;
    settings.multiLine = data[0] & 1;
    settings.characterFormatting = (data[0] >> 1) & 1;
    settings.ruled = (data[0] >> 2) & 1;
    settings.horizontalAlignment = (data[0] >> 3) & 3;
    settings.verticalAlignment = (data[0] >> 5) % 3;
    settings.rotation = data[1] % 3 == 0 ? 0 : data[1] % 3 == 1 ? 900 : 2700;
    settings.paragraphSpacing = data[1] >> 2;
    settings.frame = {0, 0, 40 * data[2], 40 * data[3]};
    settings.caption = {0, 0, 5 * data[2], 3 * data[3]};
    TextParagraph* model = Load(data + 4, size - 4);

    plat::MemoryStream stored;
    plat::Archive out(stored, plat::Archive::Mode::Store);
    CZeltEdit::SerializeModel(out, &model);
    TextParagraph* again = Load(stored.Bytes().data(), stored.Bytes().size());
    if (!model != !again) std::abort(); // what was stored loads back
    CZeltEdit::FreeModel(&again);

    textmodel::NormaliseModel(model, settings);
    textmodel::LayoutModel(model, settings);
    int index = 0;
    for (const TextParagraph* p = model; p; p = p->next, ++index) {
        const plat::Point at = textmodel::OffsetToPoint(settings, model, p, static_cast<int32_t>(p->text.size() / 2));
        const textmodel::TextHit hit = textmodel::PointToOffset(settings, model, at);
        if (hit.offset < 0 ||
            hit.offset > static_cast<int32_t>(textmodel::ParagraphAt(model, hit.paragraph)->text.size()))
            std::abort();
    }
    CZeltEdit::FreeModel(&model);
    return 0;
}
