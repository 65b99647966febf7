/*
 * Decides whether a paragraph runs from right to left, from the RTF's own words where they say so
 * and otherwise from the characters of its text.
 */
#include "export/pdf/PdfLineDirection.h"

#include "platform/richtext/RtfTokenizer.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

namespace pdf {

namespace {

bool IsRightToLeft(QChar::Direction direction) { return direction == QChar::DirR || direction == QChar::DirAL; }

// The direction the RTF sets for the paragraph, if it names one.
std::optional<bool> RtfParagraphDirection(std::string_view rtf)
{
    std::optional<bool> rightToLeft;
    plat::RtfTokenizer tokens(rtf);
    for (plat::RtfToken token = tokens.Next(); token.kind != plat::RtfToken::End; token = tokens.Next()) {
        if (token.kind != plat::RtfToken::Word) continue;
        // The last of these words decides, and pard takes back what an earlier one set.
        if (token.name == "rtlpar") rightToLeft = true;
        else if (token.name == "ltrpar") rightToLeft = false;
        else if (token.name == "pard") rightToLeft.reset();
    }
    return rightToLeft;
}

} // namespace

bool HoldsRightToLeft(std::string_view utf8)
{
    const QList<uint> characters = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
    return std::any_of(characters.begin(), characters.end(),
                       [](uint ch) { return IsRightToLeft(QChar::direction(ch)); });
}

bool IsRightToLeftParagraph(std::string_view rtf, std::string_view utf8)
{
    // A stated direction wins even where the text's letters run the other way.
    if (const std::optional<bool> stated = RtfParagraphDirection(rtf)) return *stated;
    for (const uint ch : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4()) {
        const QChar::Direction direction = QChar::direction(ch);
        // The first letter with a direction decides; digits, spaces and punctuation are passed
        // over, so "12" before a Hebrew word gives right to left. Text without such a letter
        // counts as left to right.
        if (direction == QChar::DirL) return false;
        if (IsRightToLeft(direction)) return true;
    }
    return false;
}

} // namespace pdf
