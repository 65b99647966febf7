/*
 * Writes a QTextDocument, or part of one of its paragraphs, as RTF. Writer goes over the same runs
 * twice: first to collect the fonts and colours they use, then, after the header tables, to write
 * the text with references to those tables by position. Character formatting goes out as
 * differences from m_state, which mirrors what a reader has in force at that point. WriteRtfRun
 * stands apart and only escapes a piece of text, with no header or tables.
 */
#include "platform/richtext/RtfWriter.h"

#include "platform/core/CharacterClasses.h"
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfCharset.h"
#include "platform/richtext/RtfEscape.h"

#include <QColor>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

namespace {

// The character state the body's control words switch; the reader starts from the default.
struct WrittenCharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = 0;
    // In half-points, so 12 points, RTF's own default size: text of that size needs no \fs until
    // another size has been used.
    int halfPoints = 24;
    int colour = 0; // 0 is the automatic colour

    bool operator==(const WrittenCharState&) const = default;
};

// One font-table entry: a face in a character set.
struct FontEntry {
    QString face;
    int charset = 0;
    int pitchAndFamily = -1; // -1: guessed from the face

    // Pitch and family are left out on purpose: runs that differ only there share one entry, which
    // keeps the values of the first one added.
    bool operator==(const FontEntry& other) const { return face == other.face && charset == other.charset; }
};

// Guesses the family from the whole face name, ignoring case: "courier new" gives \fmodern, and a
// face in neither list gives \fswiss.
const char* familyKeyword(const QString& face)
{
    static const QStringList roman{"Times New Roman",
                                   "Times",
                                   "Georgia",
                                   "Garamond",
                                   "Cambria",
                                   "Book Antiqua",
                                   "Palatino Linotype",
                                   "Century Schoolbook",
                                   "Liberation Serif",
                                   "DejaVu Serif",
                                   "serif"};
    static const QStringList modern{"Courier New",     "Courier",          "Consolas", "Lucida Console",
                                    "Liberation Mono", "DejaVu Sans Mono", "monospace"};
    if (roman.contains(face, Qt::CaseInsensitive)) return "\\froman";
    if (modern.contains(face, Qt::CaseInsensitive)) return "\\fmodern";
    return "\\fswiss";
}

std::string familyKeyword(const FontEntry& font)
{
    if (font.pitchAndFamily < 0) return familyKeyword(font.face);
    static constexpr const char* kFamilies[] = {"\\fnil", "\\froman", "\\fswiss", "\\fmodern", "\\fscript", "\\fdecor"};
    // The family is in bits 4 to 7 and the pitch in the lowest two. For 0x22 the family is 2 and
    // the pitch is 2, giving "\fswiss\fprq2". A family past the list falls back to \fnil, and
    // pitch 0 writes no \fprq.
    const int family = (font.pitchAndFamily >> 4) & 0x0F;
    std::string words = family < 6 ? kFamilies[family] : kFamilies[0];
    if (const int pitch = font.pitchAndFamily & 0x03) words += "\\fprq" + std::to_string(pitch);
    return words;
}

// Only the first of the format's families counts. An empty result means the run names no face, and
// StateOf then gives it font 0.
QString faceOf(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

int rounded(double value) { return static_cast<int>(std::lround(value)); }
int spacingTwips(double units) { return rounded(TwipsFromSpacingUnits(units)); }

// What is written: the whole document, or the characters [from, to) of one of its
// paragraphs outside a list as a new document they were copied into holds them. Such a copy
// takes the paragraph's format only when it starts at the document's start; elsewhere its
// paragraph has the default format.
struct Span {
    bool whole = true;
    // Both are positions in the document, not in the paragraph.
    int from = 0;
    int to = 0;
};

class Writer {
public:
    Writer(const QTextDocument& document, uint32_t codePage, Span span = {})
        : m_document(document), m_codePage(codePage), m_span(span)
    {
    }

    // Call it once per Writer: the tables and m_state are not reset afterwards, and the text is
    // moved out.
    std::string Write()
    {
        // The default font has to go in before the runs' fonts, because \deff0 and runs without a
        // face both refer to entry 0.
        m_fonts.push_back({m_document.defaultFont().family(), RtfCharsetOfCodePage(m_codePage)});
        CollectTables();
        m_out = "{\\rtf1\\ansi\\ansicpg" + std::to_string(m_codePage) + "\\deff0";
        WriteFontTable();
        WriteColourTable();
        if (HasList()) m_out += kBulletListTables;
        Word("\\uc1");
        if (m_span.whole)
            for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) WriteParagraph(block);
        else WriteSpanParagraph();
        m_out += '}';
        return std::move(m_out);
    }

private:
    // One bullet list (a disc) that the body's paragraphs name with \ls1.
    static constexpr const char* kBulletListTables =
        "{\\*\\listtable{\\list\\listtemplateid1\\listsimple{\\listlevel\\levelnfc23\\levelstartat1"
        "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\fi-360\\li720}\\listid1}}"
        "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}";

    // Whether the span's copy keeps its paragraph's format: only a copy of some text from
    // the document's start does.
    bool SpanKeepsParagraph() const { return m_span.from == 0 && m_span.to > 0; }

    // Calls take(fragment) for each run of text written, in order.
    template <typename Take>
    void ForEachRun(Take take) const
    {
        if (m_span.whole) {
            for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it) take(it.fragment());
            return;
        }
        // An empty or reversed range has no runs, so the copy is a single empty paragraph.
        if (m_span.to <= m_span.from) return;
        // Only the block holding the start is walked, so a range that reaches past that paragraph
        // is cut at its end.
        const QTextBlock block = m_document.findBlock(m_span.from);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The range is half open: with from at 5, a fragment covering 0 to 5 is left out and
            // one starting at 5 is taken. Fragments come in order of position, so the first one at
            // or past the end stops the loop.
            if (fragment.position() + fragment.length() <= m_span.from) continue;
            if (fragment.position() >= m_span.to) break;
            take(fragment);
        }
    }

    // The fragment's text inside the span.
    QString TextOf(const QTextFragment& fragment) const
    {
        if (m_span.whole) return fragment.text();
        // For a fragment at 10 with 8 characters and the span 12 to 15, start is 12 and end is 15,
        // so this takes 3 characters from index 2. ForEachRun passes only fragments that overlap
        // the span, which keeps the length above zero.
        const int start = std::max(m_span.from, fragment.position());
        const int end = std::min(m_span.to, fragment.position() + fragment.length());
        return fragment.text().mid(start - fragment.position(), end - start);
    }

    bool HasList() const
    {
        // A span is written as a paragraph without a list, so it needs no list tables.
        if (!m_span.whole) return false;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
            if (block.textList()) return true;
        return false;
    }

    void CollectTables()
    {
        // Entries are added in order of first use and without duplicates. The body looks up the
        // same values later, so this has to cover the very runs that WriteRun will write; both use
        // ForEachRun's choice for a span.
        ForEachRun([this](const QTextFragment& fragment) {
            const QTextCharFormat format = fragment.charFormat();
            const FontEntry font = FontOf(format);
            if (!font.face.isEmpty() && std::find(m_fonts.begin(), m_fonts.end(), font) == m_fonts.end())
                m_fonts.push_back(font);
            if (format.hasProperty(QTextFormat::ForegroundBrush)) {
                // The mask drops alpha, so colours that differ only in opacity share an entry.
                // StateOf has to mask in the same way, or its search would miss the entry.
                const QRgb rgb = format.foreground().color().rgb() & 0xffffff;
                if (std::find(m_colours.begin(), m_colours.end(), rgb) == m_colours.end()) m_colours.push_back(rgb);
            }
        });
    }

    // The face and character set a run's text names; text without a set of its own is in the
    // code page written.
    FontEntry FontOf(const QTextCharFormat& format) const
    {
        // CollectTables and StateOf both build their entries here, so the font looked up for a run
        // equals the one stored for it.
        FontEntry font{faceOf(format), RtfCharsetOfCodePage(m_codePage)};
        if (format.hasProperty(kCharSetProperty)) font.charset = format.intProperty(kCharSetProperty);
        if (format.hasProperty(kPitchAndFamilyProperty))
            font.pitchAndFamily = format.intProperty(kPitchAndFamilyProperty);
        return font;
    }

    void WriteFontTable()
    {
        m_out += "{\\fonttbl";
        for (size_t i = 0; i < m_fonts.size(); ++i) {
            m_out += "{\\f" + std::to_string(i) + familyKeyword(m_fonts[i]) + "\\fcharset" +
                     std::to_string(m_fonts[i].charset) + ' ';
            // The space just written already ends \fcharset. With the flag still set, Literal
            // would add a second space, which would become part of the face name.
            m_needDelimiter = false;
            // The name is encoded in the entry's own character set, as that is how a reader
            // decodes its \'xx bytes.
            Text(m_fonts[i].face, CodePageOf(m_fonts[i]));
            m_out += ";}";
        }
        m_out += '}';
    }

    // The code page a reader decodes the font's \'xx bytes with.
    uint32_t CodePageOf(const FontEntry& font) const { return CodePageOfRtfCharset(font.charset, m_codePage); }

    void WriteColourTable()
    {
        // The first ";" closes an entry without components, the automatic colour, which takes
        // number 0. The first collected colour is therefore number 1.
        m_out += "{\\colortbl ;";
        for (QRgb rgb : m_colours)
            m_out += "\\red" + std::to_string(qRed(rgb)) + "\\green" + std::to_string(qGreen(rgb)) + "\\blue" +
                     std::to_string(qBlue(rgb)) + ';';
        m_out += '}';
    }

    void WriteParagraph(const QTextBlock& block)
    {
        WriteParagraphStart(block.blockFormat(), block.textList() != nullptr);
        for (auto it = block.begin(); !it.atEnd(); ++it) WriteRun(it.fragment());
        // Ends the paragraph but leaves character formatting in force, so m_state carries over to
        // the next one.
        Word("\\par");
    }

    void WriteSpanParagraph()
    {
        // The paragraph's format is kept only when the span starts at position 0, so the
        // document's first block is the right one to ask.
        WriteParagraphStart(SpanKeepsParagraph() ? m_document.begin().blockFormat() : QTextBlockFormat(), false);
        ForEachRun([this](const QTextFragment& fragment) { WriteRun(fragment); });
        Word("\\par");
    }

    void WriteRun(const QTextFragment& fragment)
    {
        // Must come before the text: SwitchTo updates m_state.font, and the next line picks the
        // code page from it. Text encoded for the former font would be decoded in the wrong
        // character set.
        SwitchTo(StateOf(fragment.charFormat()));
        Text(TextOf(fragment), CodePageOf(m_fonts[m_state.font]));
    }

    void WriteParagraphStart(const QTextBlockFormat& format, bool listed)
    {
        // Clears the paragraph settings left by the paragraph before, which lets WriteSpacing
        // leave out values that are zero.
        Word("\\pard");
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter) Word("\\qc");
        else if (align & Qt::AlignRight) Word("\\qr");
        else if (align & Qt::AlignJustify) Word("\\qj");
        else Word("\\ql");
        WriteSpacing(format);
        // List items refer to the one list in kBulletListTables, at its first level, whichever
        // QTextList they belong to.
        if (listed) Word("\\ls1\\ilvl0");
    }

    void WriteSpacing(const QTextBlockFormat& format)
    {
        const auto number = [this](const char* word, int value) {
            if (value != 0) Word(word + std::to_string(value));
        };
        // The side margins and the first-line indent are only rounded, while the space above and
        // below is converted from spacing units to twips.
        number("\\li", rounded(format.leftMargin()));
        number("\\ri", rounded(format.rightMargin()));
        number("\\fi", rounded(format.textIndent()));
        number("\\sb", spacingTwips(format.topMargin()));
        number("\\sa", spacingTwips(format.bottomMargin()));
        const double height = format.lineHeight();
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // With \slmult1 the value is in 240ths of a single line: 150 percent gives 150 * 240 /
            // 100 = 360, written as \sl360. At 100 percent nothing is written, since \pard has
            // already set single spacing.
            if (height != 100) Word("\\sl" + std::to_string(std::lround(height * 240 / 100)) + "\\slmult1");
            break;
        // The sign carries the meaning: a negative \sl is an exact height, a positive one with
        // \slmult0 is a minimum.
        case QTextBlockFormat::FixedHeight: Word("\\sl-" + std::to_string(spacingTwips(height)) + "\\slmult0"); break;
        case QTextBlockFormat::MinimumHeight: Word("\\sl" + std::to_string(spacingTwips(height)) + "\\slmult0"); break;
        default: break;
        }
    }

    WrittenCharState StateOf(const QTextCharFormat& format) const
    {
        WrittenCharState state;
        // RTF's \b has no degrees, so weights from DemiBold up become bold and lighter ones plain.
        state.bold = format.fontWeight() >= QFont::DemiBold;
        state.italic = format.fontItalic();
        state.underline = format.fontUnderline();
        state.strike = format.fontStrikeOut();
        const FontEntry font = FontOf(format);
        // The search finds its entry because CollectTables has stored the font of each run that
        // names a face.
        state.font = font.face.isEmpty()
                         ? 0
                         : static_cast<int>(std::find(m_fonts.begin(), m_fonts.end(), font) - m_fonts.begin());
        // A run without a size of its own takes the default font's. Sizes are kept to the
        // half-point, so 10.5 points gives 21. A default font sized in pixels reports -1 point,
        // which falls back to 24.
        const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                             : m_document.defaultFont().pointSizeF();
        state.halfPoints = points > 0 ? static_cast<int>(std::lround(points * 2)) : 24;
        if (format.hasProperty(QTextFormat::ForegroundBrush)) {
            const QRgb rgb = format.foreground().color().rgb() & 0xffffff;
            // One more than the position in m_colours, because number 0 is the automatic entry
            // written ahead of them. A run without a foreground keeps 0.
            state.colour = static_cast<int>(std::find(m_colours.begin(), m_colours.end(), rgb) - m_colours.begin()) + 1;
        }
        return state;
    }

    void SwitchTo(const WrittenCharState& next)
    {
        // Turning a property on writes the bare word and turning it off adds a 0: bold starts with
        // \b and ends with \b0.
        const auto flag = [this](bool was, bool now, const char* word) {
            if (was != now) Word(std::string(word) + (now ? "" : "0"));
        };
        flag(m_state.bold, next.bold, "\\b");
        flag(m_state.italic, next.italic, "\\i");
        flag(m_state.underline, next.underline, "\\ul");
        flag(m_state.strike, next.strike, "\\strike");
        if (m_state.font != next.font) Word("\\f" + std::to_string(next.font));
        if (m_state.halfPoints != next.halfPoints) Word("\\fs" + std::to_string(next.halfPoints));
        if (m_state.colour != next.colour) Word("\\cf" + std::to_string(next.colour));
        // Records what the reader now has in force; the next run is compared with this.
        m_state = next;
    }

    // The delimiter is put off until the next output is known: a following control word ends this
    // one by its backslash, and only a literal character needs the space.
    void Word(const std::string& word)
    {
        m_out += word;
        m_needDelimiter = true;
    }

    void Literal(char c)
    {
        // Without the space, "\b" followed by "ab" would read as the word \bab, and a literal
        // space after a word would be swallowed as its delimiter.
        if (m_needDelimiter) m_out += ' ';
        m_needDelimiter = false;
        m_out += c;
    }

    void Hex(unsigned char byte)
    {
        // Four characters and the terminating null, as in \'e9. The two digits have a fixed
        // length, so no delimiter is needed after them.
        char buffer[5];
        std::snprintf(buffer, sizeof buffer, "\\'%02x", byte);
        m_out += buffer;
        m_needDelimiter = false;
    }

    void Unicode(char16_t unit)
    {
        AppendRtfUnicode(m_out, unit);
        m_needDelimiter = false;
    }

    // Text in the code page of its font's character set.
    void Text(const QString& text, uint32_t codePage)
    {
        // Goes through the UTF-16 units in order. A raw backslash or brace would be read as RTF
        // syntax, so those are escaped, and tabs and line separators become control words.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'\\') {
                m_out += "\\\\";
                m_needDelimiter = false;
            } else if (c == u'{') Hex(0x7b);
            else if (c == u'}') Hex(0x7d);
            else if (c == u'\t') Word("\\tab");
            else if (c == QChar::LineSeparator) Word("\\line");
            else if (IsPrintableAscii(c.unicode())) Literal(static_cast<char>(c.unicode()));
            else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                // Both halves of a pair go out one after the other, and the index moves past the
                // second. A half without its partner falls to the branch below.
                Unicode(c.unicode());
                Unicode(text[++i].unicode());
            } else if (c.unicode() >= 0x80) {
                bool lossy = false;
                const std::string bytes = Utf8ToCodePage(QString(c).toStdString(), codePage, &lossy);
                if (lossy || bytes.empty()) Unicode(c.unicode());
                else
                    for (unsigned char byte : bytes) Hex(byte);
            }
            // Other control characters and object placeholders carry no text.
        }
    }

    // A reference, so the document must outlive the Writer.
    const QTextDocument& m_document;
    uint32_t m_codePage;
    Span m_span;
    // A font's position is its \fN number, so the order must not change once the table is written.
    std::vector<FontEntry> m_fonts;
    std::vector<QRgb> m_colours;
    WrittenCharState m_state;
    std::string m_out;
    bool m_needDelimiter = false;
};

} // namespace

std::string WriteRtf(const QTextDocument& document, uint32_t codePage) { return Writer(document, codePage).Write(); }

// The positions count from the start of the document. An empty range still gives a complete RTF
// document.
std::string WriteParagraphPartRtf(const QTextDocument& document, int from, int to, uint32_t codePage)
{
    return Writer(document, codePage, {false, from, to}).Write();
}

std::string WriteRtfRun(std::string_view utf8)
{
    const auto literal = [](char16_t unit) {
        return IsPrintableAscii(unit) && unit != u'\\' && unit != u'{' && unit != u'}';
    };
    // Text with nothing to escape is returned as it is. A byte of a multi-byte UTF-8 sequence is
    // not printable ASCII, so it leads to the loop below.
    if (std::all_of(utf8.begin(), utf8.end(), [&](char c) { return literal(static_cast<unsigned char>(c)); }))
        return std::string(utf8);
    std::string run;
    // Room for four bytes per input byte, the length of a \'xx escape; a longer result makes the
    // string grow.
    run.reserve(utf8.size() * 4);
    for (const char16_t unit : Utf8ToUtf16(utf8)) {
        if (literal(unit)) run += static_cast<char>(unit);
        else if (unit == u'\\') run += "\\\\";
        else if (unit == u'{') run += "\\'7b";
        else if (unit == u'}') run += "\\'7d";
        else AppendRtfUnicode(run, unit);
    }
    return run;
}

} // namespace plat
