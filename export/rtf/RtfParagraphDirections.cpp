#include "export/rtf/RtfParagraphDirections.h"

#include "export/common/ExportTextDirection.h"
#include "platform/core/CodePage.h"
#include "platform/richtext/RtfTokenizer.h"

#include <QList>
#include <QString>

#include <string>
#include <utility>

namespace richlet {

namespace {

using exporttext::Strong;

// Collects the paragraphs' directions from the characters given in order.
class DirectionCollector {
public:
    void Character(char32_t character)
    {
        const Strong strong = exporttext::StrongDirectionOf(character);
        // Set by any right-to-left character, even one inside a paragraph that already runs left
        // to right.
        if (strong == Strong::RightToLeft) m_result.holdsRightToLeft = true;
        if (m_first == Strong::None) m_first = strong;
    }

    void Utf8(std::string_view utf8)
    {
        for (const uint character : QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4())
            Character(character);
    }

    void ParagraphEnd()
    {
        // A paragraph without a strong character, such as an empty one, counts as left to right.
        m_result.rightToLeft.push_back(m_first == Strong::RightToLeft);
        m_first = Strong::None;
    }

    RtfParagraphDirections Finish()
    {
        // The text after the last \par is a paragraph too, so "a\par b" gives two entries and an
        // empty body gives one.
        ParagraphEnd();
        return std::move(m_result);
    }

private:
    RtfParagraphDirections m_result;
    Strong m_first = Strong::None;
};

bool IsHiddenDestination(std::string_view word)
{
    return word == "pict" || word == "fldinst" || word == "object" || word == "objdata" || word == "bkmkstart" ||
           word == "bkmkend";
}

} // namespace

RtfParagraphDirections ParagraphDirectionsOf(std::string_view body, uint32_t codePage)
{
    DirectionCollector collector;
    std::vector<bool> hidden{false}; // per open group: whether its text is shown
    std::string bytes;               // \'xx bytes waiting to be decoded together
    char16_t highSurrogate = 0;
    // Bytes are decoded as a run because one character may take two of them: \'82\'a0 is a single
    // character in code page 932.
    const auto flushBytes = [&] {
        if (!bytes.empty()) collector.Utf8(plat::CodePageToUtf8(bytes, codePage));
        bytes.clear();
    };
    plat::RtfTokenizer tokens(body);
    for (plat::RtfToken token = tokens.Next(); token.kind != plat::RtfToken::End; token = tokens.Next()) {
        // Any other token ends the run, and flushing before it is handled keeps the characters in
        // order.
        if (token.kind != plat::RtfToken::HexByte) flushBytes();
        switch (token.kind) {
        // A nested group inherits the hidden state, so a destination stays skipped down to its own
        // closing brace.
        case plat::RtfToken::GroupOpen: hidden.push_back(hidden.back()); break;
        case plat::RtfToken::GroupClose:
            // The bottom entry is kept even with surplus closing braces, because hidden.back()
            // needs an element.
            if (hidden.size() > 1) hidden.pop_back();
            break;
        case plat::RtfToken::Symbol:
            if (token.name == "*") hidden.back() = true;
            break;
        case plat::RtfToken::Word:
            if (IsHiddenDestination(token.name)) hidden.back() = true;
            else if (token.name == "par" && !token.hasParameter && !hidden.back()) collector.ParagraphEnd();
            break;
        case plat::RtfToken::HexByte:
            if (!hidden.back()) bytes += static_cast<char>(token.byte);
            break;
        case plat::RtfToken::Unicode: {
            if (hidden.back()) break;
            const auto unit = static_cast<char16_t>(token.parameter < 0 ? token.parameter + 65536 : token.parameter);
            if (QChar::isHighSurrogate(unit)) {
                highSurrogate = unit;
                // Skips the reset below the switch, so the high half survives exactly until the
                // next token.
                continue;
            }
            if (QChar::isLowSurrogate(unit) && highSurrogate)
                collector.Character(QChar::surrogateToUcs4(highSurrogate, unit));
            else collector.Character(unit);
            break;
        }
        case plat::RtfToken::Text:
            if (hidden.back()) break;
            if (plat::IsValidUtf8(token.text)) collector.Utf8(token.text);
            else collector.Utf8(plat::CodePageToUtf8(token.text, codePage));
            break;
        default: break;
        }
        highSurrogate = 0;
    }
    flushBytes();
    return collector.Finish();
}

} // namespace richlet
