#include "objects/text/InstalledFaces.h"

#include "platform/gdi/FontEnumeration.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace textfaces {

namespace {

plat::LogFont RecordOfLookUp(const char* face, int fontType, bool& found)
{
    plat::LogFont chosen;
    found = false;
    const auto take = [&](const plat::LogFont& font, const plat::NewTextMetric&, int type) {
        if (type != fontType) return true;
        const bool regular = font.lfWeight == plat::FW_NORMAL && !font.lfItalic;
        if (!found || regular) chosen = font;
        found = true;
        return !regular;
    };
    // Only a family that can be the answer is measured.
    if (!*face) plat::EnumFontFamiliesOfType(nullptr, fontType, take);
    else if (plat::InstalledFontType(face) == fontType) plat::EnumFontFamilies(nullptr, face, take);
    return chosen;
}

} // namespace

uint64_t FontDatabaseGeneration() { return plat::FontDatabaseGeneration(); }

std::optional<plat::LogFont> LookUpInstalledFace(const char* face, int fontType)
{
    static std::mutex mutex;
    static uint64_t filledUnder = 0;
    static std::map<std::pair<std::string, int>, std::optional<plat::LogFont>> answers;

    // The reported face name is the one asked for, so names differing in case are separate
    // questions.
    std::pair<std::string, int> question{std::string(face, strnlen(face, plat::LF_FACESIZE)), fontType};
    const uint64_t generation = FontDatabaseGeneration();
    {
        const std::lock_guard lock(mutex);
        if (filledUnder != generation) {
            answers.clear();
            filledUnder = generation;
        }
        if (const auto found = answers.find(question); found != answers.end()) return found->second;
    }
    // Listing runs unlocked: it may take the font database's own lock, which is held while
    // the database announces a change.
    bool found = false;
    const plat::LogFont font = RecordOfLookUp(question.first.c_str(), fontType, found);
    const std::optional<plat::LogFont> answer = found ? std::optional<plat::LogFont>(font) : std::nullopt;
    const std::lock_guard lock(mutex);
    // An answer found while the fonts changed belongs to neither generation.
    if (filledUnder == generation && FontDatabaseGeneration() == generation)
        answers.emplace(std::move(question), answer);
    return answer;
}

} // namespace textfaces
