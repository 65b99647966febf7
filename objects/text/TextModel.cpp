/*
 * Provides the basic operations on the paragraph list: comparing and copying run formats, finding
 * runs and paragraphs, stepping through UTF-8 text, summing heights, and making or freeing one
 * paragraph. The run searches walk the list from its head and fall back to the last run. The
 * character functions rest on CharLengthForward, which measures a character, and SnapToCharStart,
 * which finds where it begins. Heights are read from what the layout stored, so the layout must
 * run first.
 */
#include "objects/text/TextModel.h"

#include <algorithm>
#include <cstring>

void InitRunFormat(RunFormat& format) { format = RunFormat{}; }

void CopyRunFormat(RunFormat& destination, const RunFormat& source)
{
    destination.fontType = source.fontType;
    std::memcpy(destination.face, source.face, sizeof destination.face);
    destination.points = source.points;
    destination.weight = source.weight;
    destination.italic = source.italic;
    destination.underline = source.underline;
    destination.scale = source.scale;
    destination.colour = source.colour;
}

bool SameRunFormat(const RunFormat& a, const RunFormat& b)
{
    // The face comparison is bounded by the array, so a name filling all 32 bytes without a
    // terminator is not read past its end.
    return a.fontType == b.fontType && std::strncmp(a.face, b.face, sizeof a.face) == 0 && a.points == b.points &&
           a.weight == b.weight && a.italic == b.italic && a.underline == b.underline && a.scale == b.scale &&
           a.colour == b.colour;
}

namespace textmodel {

namespace {
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
} // namespace

TextRun* RunEndingAt(TextParagraph* paragraph, int32_t offset)
{
    TextRun* run = paragraph ? paragraph->firstRun : nullptr;
    if (!run || offset == 0) return run;
    // The last run is never tested, so it also answers for offsets past the end. With runs 0-3 and
    // 3-6, offset 3 gives the first run here and the second in RunHolding.
    for (; run->next; run = run->next)
        if (run->start < offset && offset <= run->end) return run;
    return run;
}

TextRun* RunHolding(TextParagraph* paragraph, int32_t offset)
{
    TextRun* run = paragraph ? paragraph->firstRun : nullptr;
    if (!run) return nullptr;
    for (; run->next; run = run->next)
        if (run->start <= offset && offset < run->end) return run;
    return run;
}

int ParagraphIndex(const TextParagraph* model, const TextParagraph* paragraph)
{
    int index = 0;
    for (const TextParagraph* p = model; p; p = p->next, ++index)
        if (p == paragraph) return index;
    return -1;
}

TextParagraph* ParagraphAt(TextParagraph* model, int index)
{
    TextParagraph* paragraph = model;
    // A negative index gives the first paragraph; an empty model gives null.
    for (int i = 0; paragraph && paragraph->next && i < index; ++i) paragraph = paragraph->next;
    return paragraph;
}

TextParagraph* LastParagraph(TextParagraph* model)
{
    TextParagraph* paragraph = model;
    while (paragraph && paragraph->next) paragraph = paragraph->next;
    return paragraph;
}

int CharLengthForward(const std::string& text, int32_t offset)
{
    const int32_t size = static_cast<int32_t>(text.size());
    if (offset < 0 || offset >= size) return 0;
    const auto lead = static_cast<unsigned char>(text[offset]);
    // The lead byte announces the length: 0xE2 announces three. A stray continuation byte falls
    // through to one.
    const int wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    int length = 1;
    // A sequence cut short counts the bytes it has: E2 82 before a letter gives 2, so the letter
    // is not swallowed.
    while (length < wanted && offset + length < size &&
           IsContinuation(static_cast<unsigned char>(text[offset + length])))
        ++length;
    return length;
}

int CharLengthBackward(const std::string& text, int32_t offset)
{
    const int32_t size = static_cast<int32_t>(text.size());
    if (offset <= 0 || offset > size) return 0;
    // With a one-byte character followed by a three-byte one, offset 4 snaps byte 3 back to 1,
    // giving 3.
    return offset - SnapToCharStart(text, offset - 1);
}

int32_t SnapToCharStart(const std::string& text, int32_t offset)
{
    const int32_t size = static_cast<int32_t>(text.size());
    if (offset >= size) return size;
    if (offset <= 0) return 0;
    // Three steps back suffice, since a UTF-8 character has at most three continuation bytes.
    int32_t start = offset;
    while (start > 0 && offset - start < 3 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
    // A stray continuation byte is a character of its own.
    return start + CharLengthForward(text, start) > offset ? start : offset;
}

char32_t CharAt(const std::string& text, int32_t offset, int* length)
{
    const int n = CharLengthForward(text, offset);
    if (length) *length = n;
    if (n == 0) return 0;
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (n == 1) return lead;
    // The shift strips the length bits from the lead byte. For E2 82 AC the mask is 0x0F, leaving
    // 2, and the two following six-bit groups make 0x20AC.
    char32_t c = lead & (0x7F >> n);
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[offset + k]) & 0x3F);
    return c;
}

int32_t ParagraphLinesHeight(const TextParagraph* paragraph)
{
    int32_t height = 0;
    for (const TextLine* line = paragraph ? paragraph->firstLine : nullptr; line; line = line->next)
        height += line->height;
    return height;
}

int32_t ModelHeight(const TextParagraph* model, const TextLayoutSettings& settings)
{
    int32_t height = 0;
    for (const TextParagraph* p = model; p; p = p->next)
        height += settings.multiLine ? ParagraphLinesHeight(p) : p->height;
    return height;
}

TextParagraph* NewParagraph()
{
    auto* paragraph = new TextParagraph;
    paragraph->firstRun = new TextRun;
    paragraph->firstLine = new TextLine;
    return paragraph;
}

void FreeParagraph(TextParagraph* paragraph)
{
    // Neighbouring paragraphs are not relinked, so a paragraph still in a list must be unlinked
    // first, or they keep pointing at freed memory.
    if (!paragraph) return;
    for (TextRun* run = paragraph->firstRun; run;) {
        TextRun* next = run->next;
        delete run;
        run = next;
    }
    for (TextLine* line = paragraph->firstLine; line;) {
        TextLine* next = line->next;
        delete line;
        line = next;
    }
    delete paragraph;
}

} // namespace textmodel
