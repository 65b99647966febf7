/*
 * Saves, loads and frees the text model, a doubly linked list of paragraphs that each own a list
 * of format runs. SerializeModel chooses the direction. Storing walks the lists and ends them with
 * a zero, while loading first frees the old model, then builds the new one aside and hands it over
 * once that zero is reached. Each loaded paragraph has its run offsets repaired before its text is
 * converted from the system code page, because the conversion receives the offsets along with the
 * text.
 */
#include "objects/text/CZeltEdit.h"

#include "objects/text/TextModelCodePage.h"
#include "platform/archive/Archive.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Stored totals are computed and split with this number, so it has to equal what StoreModel writes
// per run: 64 bytes of format plus two 4-byte offsets.
constexpr int32_t kRunRecordSize = 72; // the format and two offsets

void StoreFormat(plat::Archive& ar, const RunFormat& format)
{
    RunFormat stored = format;
    stored.reserved1 = 0;
    stored.reserved2 = 0;
    ar.Write(&stored, sizeof stored); // the record is the structure's little-endian image
}

RunFormat LoadFormat(plat::Archive& ar)
{
    RunFormat format;
    ar.ReadExact(&format, sizeof format);
    format.reserved1 = 0;
    format.reserved2 = 0;
    format.face[sizeof format.face - 1] = 0;
    const std::string face(format.face);
    // A face that is already valid UTF-8 stays as it is. Any other is taken as ANSI and cut to one
    // byte less than the array, so the cleared last byte still terminates it.
    if (!plat::IsValidUtf8(face)) {
        const std::string utf8 = plat::TruncateUtf8(plat::AnsiToUtf8(face), sizeof format.face - 1);
        std::memset(format.face, 0, sizeof format.face);
        std::memcpy(format.face, utf8.data(), utf8.size());
    }
    return format;
}

void StoreModel(plat::Archive& ar, const TextParagraph* model)
{
    for (const TextParagraph* p = model; p; p = p->next) {
        const int32_t length = static_cast<int32_t>(p->text.size());
        // Five bytes of text with two runs give 5 + 2 * 72 = 149, followed by the length 5.
        ar << static_cast<int32_t>(length + kRunRecordSize * CZeltEdit::CountRuns(p)) << length;
        ar.Write(p->text.data(), p->text.size());
        for (const TextRun* run = p->firstRun; run; run = run->next) {
            StoreFormat(ar, run->format);
            ar << run->start << run->end;
        }
    }
    ar << int32_t{0};
}

plat::ArchiveException Damaged(uint64_t offset, const std::string& what)
{
    return plat::ArchiveException(plat::ArchiveException::Cause::BadLength, offset, what);
}

// Runs cover the text without gaps: offsets clamped into it, each start the previous end,
// the last ending at its length.
void MakeRunsContiguous(TextParagraph* paragraph)
{
    const int32_t length = static_cast<int32_t>(paragraph->text.size());
    int32_t previousEnd = 0;
    for (TextRun* run = paragraph->firstRun; run; run = run->next) {
        run->start = previousEnd;
        // With length 10, stored ends 4, 3 and 8 become the runs 0-4, 4-4 and 4-10; the stored
        // starts are ignored.
        run->end = run->next ? std::clamp(run->end, run->start, length) : length;
        previousEnd = run->end;
    }
}

// Reads one paragraph whose total (text length + 72 per run) has been read already.
TextParagraph* LoadParagraph(plat::Archive& ar, int32_t total)
{
    std::unique_ptr<TextParagraph, void (*)(TextParagraph*)> paragraph(textmodel::NewParagraph(),
                                                                       textmodel::FreeParagraph);
    const uint64_t lengthAt = ar.Position();
    const int32_t length = ar.ReadInt32();
    // Checked before the string is allocated, so a damaged length cannot request more memory than
    // the archive has bytes left.
    if (length < 0 || length > total || static_cast<uint64_t>(length) > ar.Remaining())
        throw Damaged(lengthAt, "A paragraph of the text model claims " + std::to_string(length) +
                                    " bytes of text in a record of " + std::to_string(total) + " with " +
                                    std::to_string(ar.Remaining()) + " left");
    std::string text(static_cast<size_t>(length), '\0');
    ar.ReadExact(text.data(), text.size());
    text.resize(std::strlen(text.c_str()));

    if (total - length > 0) {
        const uint64_t runsAt = ar.Position();
        // Rounds up, so a partial record counts as a whole one: 140 bytes give (140 + 71) / 72 =
        // 2. The sum is 64-bit because a total near the int32_t limit would overflow.
        const uint32_t count = static_cast<uint32_t>(int64_t{total} - length + kRunRecordSize - 1) / kRunRecordSize;
        if (uint64_t{count} * kRunRecordSize > ar.Remaining())
            throw Damaged(runsAt, "A paragraph of the text model claims " + std::to_string(count) + " runs, " +
                                      std::to_string(ar.Remaining()) + " bytes left");
        delete paragraph->firstRun;
        paragraph->firstRun = nullptr;
        TextRun* last = nullptr;
        for (uint32_t i = 0; i < count; ++i) {
            // Linked in before its fields are read, so that a failing read frees it together with
            // the paragraph.
            auto* run = new TextRun;
            (last ? last->next : paragraph->firstRun) = run;
            run->previous = last;
            last = run;
            run->format = LoadFormat(ar);
            run->start = ar.ReadInt32();
            run->end = ar.ReadInt32();
        }
    }
    paragraph->text = std::move(text);
    MakeRunsContiguous(paragraph.get());
    std::vector<int32_t*> offsets;
    for (TextRun* run = paragraph->firstRun; run; run = run->next) {
        offsets.push_back(&run->start);
        offsets.push_back(&run->end);
    }
    textmodel::ConvertLoadedText(paragraph->text, offsets, plat::SystemCodePage());
    return paragraph.release();
}

void LoadModel(plat::Archive& ar, TextParagraph** model)
{
    TextParagraph* pending = nullptr;
    try {
        TextParagraph* last = nullptr;
        for (int32_t total = ar.ReadInt32(); total > 0; total = ar.ReadInt32()) {
            TextParagraph* paragraph = LoadParagraph(ar, total);
            (last ? last->next : pending) = paragraph;
            paragraph->previous = last;
            last = paragraph;
        }
    } catch (...) {
        // The finished paragraphs are freed here; *model stays null, as SerializeModel left it.
        CZeltEdit::FreeModel(&pending);
        throw;
    }
    *model = pending;
}

} // namespace

void CZeltEdit::SerializeModel(plat::Archive& ar, TextParagraph** model)
{
    if (!model) return;
    if (ar.IsStoring()) {
        StoreModel(ar, *model);
        return;
    }
    FreeModel(model);
    LoadModel(ar, model);
}

void CZeltEdit::FreeModel(TextParagraph** model)
{
    if (!model) return;
    for (TextParagraph* paragraph = *model; paragraph;) {
        TextParagraph* next = paragraph->next;
        textmodel::FreeParagraph(paragraph);
        paragraph = next;
    }
    *model = nullptr;
}

// A null paragraph counts as zero runs.
int CZeltEdit::CountRuns(const TextParagraph* paragraph)
{
    int count = 0;
    for (const TextRun* run = paragraph ? paragraph->firstRun : nullptr; run; run = run->next) ++count;
    return count;
}
