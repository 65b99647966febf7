/*
 * Decides which names may become file names, decodes names from export files and orders them for
 * display and lookup. Scrap comparisons go through Folded, so sorting and equality agree on case.
 */
#include "services/scrapbook/ScrapNames.h"

#include "platform/core/CodePage.h"

#include <QString>

namespace {

// The longest file name the file systems in use take, in bytes.
constexpr size_t kMaxFileNameBytes = 255;

QString Folded(const std::string& name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded();
}

} // namespace

bool IsSwallowedNameChar(char32_t ch)
{
    return std::u32string_view(U"\"*/:<>?\\|").find(ch) != std::u32string_view::npos;
}

bool IsSafeName(std::string_view utf8, std::string_view suffix)
{
    // The suffix counts towards the limit: with ".vls" a name may have 251 bytes.
    if (utf8.empty() || utf8 == "." || utf8 == ".." || utf8.size() + suffix.size() > kMaxFileNameBytes) return false;
    if (!plat::IsValidUtf8(utf8)) return false;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up belong to multi-byte characters in valid UTF-8, so only ASCII bytes
        // are looked up.
        if (byte < 0x20 || byte == 0x7F || (byte < 0x80 && IsSwallowedNameChar(byte))) return false;
    }
    return true;
}

std::string DecodeStoredName(std::string_view bytes)
{
    return plat::IsValidUtf8(bytes) ? std::string(bytes) : plat::AnsiToUtf8(bytes);
}

bool ScrapLibNameLess(const std::string& a, const std::string& b) { return a < b; }

bool ScrapNameLess(const std::string& a, const std::string& b) { return Folded(a) < Folded(b); }

bool SameScrapName(const std::string& a, const std::string& b) { return Folded(a) == Folded(b); }
