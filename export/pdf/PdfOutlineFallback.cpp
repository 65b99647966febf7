/*
 * Asks fontconfig for the installed fonts ranked by closeness to a character and family, then
 * walks the list and returns the first family that passes two tests: Draws, which looks at the
 * font's own properties, and the caller's accept. Any failure on the way gives an empty string.
 */
#include "export/pdf/PdfOutlineFallback.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>

namespace pdf {

namespace {

// These deleters let unique_ptr free fontconfig's objects on every return path.
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// Whether a font of fontconfig's list has outlines a PDF can embed and the character.
bool Draws(FcPattern* font, char32_t ch)
{
    FcBool outline = FcFalse, colour = FcFalse;
    FcCharSet* characters = nullptr;
    FcChar8* format = nullptr;
    if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) return false;
    // A font that does not state whether it has colour passes; one that does not state its
    // outlines or its format is refused.
    if (FcPatternGetBool(font, FC_COLOR, 0, &colour) == FcResultMatch && colour) return false;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return false;
    const char* kind = reinterpret_cast<const char*>(format);
    if (std::strcmp(kind, "TrueType") != 0 && std::strcmp(kind, "CFF") != 0) return false;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch && FcCharSetHasChar(characters, ch);
}

} // namespace

std::string OutlineFamilyFor(char32_t ch, const std::string& family,
                             const std::function<bool(const std::string&)>& accept)
{
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    std::unique_ptr<FcCharSet, CharSetDeleter> characters(FcCharSetCreate());
    if (!pattern || !characters || !FcCharSetAddChar(characters.get(), ch)) return {};
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters.get());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // These properties only influence the ranking and exclude nothing, which is why Draws checks
    // each font again.
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    FcPatternAddBool(pattern.get(), FC_COLOR, FcFalse);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // The first FcFalse turns trimming off. Trimming would drop fonts whose characters earlier
    // ones already cover, perhaps the only usable one behind a colour font.
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!fonts) return {};
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        // The name belongs to the font set; the returned string is copied from it before the set
        // is freed.
        if (Draws(fonts->fonts[i], ch) && FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch &&
            accept(reinterpret_cast<const char*>(name)))
            return reinterpret_cast<const char*>(name);
    }
    return {};
}

} // namespace pdf
