/*
 * Implements the database's text helpers on UTF-8 bytes, copying each result into a new string.
 * Plain byte work is done directly; case mapping beyond ASCII and path splitting go through
 * QString.
 */
#include "database/DBText.h"

#include <QFileInfo>
#include <QString>

namespace dbtext {

std::string CutToBytes(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes) return std::string(text);
    // text[end] is the first byte dropped, and it exists because the text is longer than maxBytes.
    // Cutting "aé" (3 bytes) to 2 finds a continuation byte at 2, steps to 1 and returns "a".
    size_t end = maxBytes;
    // Step back over continuation bytes so the cut lands on a character boundary.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

std::string UpperCase(std::string_view text)
{
    bool ascii = true;
    for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        std::string result(text);
        for (char& c : result)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return result;
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUpper().toStdString();
}

std::string Trim(std::string_view text)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    // Empty or all-blank text must leave here, as substr with npos would throw.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string FileNamePart(std::string_view path)
{
    return QFileInfo(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()))).fileName().toStdString();
}

} // namespace dbtext
