// The add-in server's stored records over arbitrary bytes: the first byte picks the record
// (from 0xC0: a comb; 'A' an arrow line, 'N' an annotation line with its vertices, 'C' a
// circle, 'K' a curve with its control points, 'D' a date, 'F' a form info, 'T' a circle text;
// otherwise, modulo 4: 0 the current bar code layout, 1 the older one, 2 and 3 a rotated text),
// the rest is the record. An ArchiveException is the expected answer to bad input; a record
// that loads must store and load again unchanged, and its data is handed to the encoder,
// which may refuse it but must not fail otherwise.
#include "addins/oddments/barcode/BarCodeEncoding.h"
#include "addins/oddments/barcode/BarCodeRecordReader.h"
#include "addins/oddments/circletext/CircleTextStorage.h"
#include "addins/oddments/comb/CombRecord.h"
#include "addins/oddments/date/DateRecord.h"
#include "addins/oddments/forminfo/FormInfoRecord.h"
#include "addins/oddments/reeltext/ReelTextRecord.h"
#include "addins/oddments/lines/LineRecordIO.h"
#include "platform/archive/Archive.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void checkRecord(bool condition)
{
    if (!condition) std::abort();
}

constexpr size_t kEncodedDataLimit = 256;
constexpr uint8_t kCombRecordSelector = 0xC0;

// A comb record that loads stores as the current layout and loads back to the same cells.
void CheckCombRecord(plat::Archive& ar, size_t size)
{
    try {
        const CombStoredRecord record = ReadCombRecord(ar);
        checkRecord(ar.Position() <= ar.Length());
        plat::MemoryStream saved;
        plat::Archive out(saved, plat::Archive::Mode::Store);
        WriteCombRecord(out, record.host, record.cells);
        out.Flush();
        saved.Seek(0);
        plat::Archive again(saved, plat::Archive::Mode::Load);
        const CombStoredRecord reread = ReadCombRecord(again);
        checkRecord(reread.cells.size() == record.cells.size());
        checkRecord(record.cells.empty() ||
                    std::memcmp(reread.cells.data(), record.cells.data(), record.cells.size() * sizeof(CombCell)) == 0);
    } catch (const plat::ArchiveException& e) {
        checkRecord(e.Offset() <= size);
    }
}

// A rotated text that loads stores and loads again unchanged, and its box survives the
// geometry whatever its points and angle.
void checkReelText(plat::Archive& ar, size_t size)
{
    try {
        const ReelTextStoredRecord record = ReadReelTextRecord(ar);
        checkRecord(ar.Position() <= ar.Length());
        plat::MemoryStream saved;
        plat::Archive out(saved, plat::Archive::Mode::Store);
        WriteReelTextRecord(out, record);
        out.Flush();
        saved.Seek(0);
        plat::Archive again(saved, plat::Archive::Mode::Load);
        const ReelTextStoredRecord reread = ReadReelTextRecord(again);
        checkRecord(reread.corners == record.corners && reread.text == record.text);
        checkRecord(std::memcmp(&reread.attributes, &record.attributes, sizeof(record.attributes)) == 0);
        ReelTextBox box = record.corners;
        const double angle = record.attributes.angle;
        ResizeReelBox(box, box[2].x, box[2].y, 0, angle);
        RotateReelBox(box, ReelDrawnAngle(angle) * kReelDegreesToRadians);
        ReelBoxContains(ReelHitBox(box, angle, 200), 0, 0);
        RotateReelBoxByHandle(box, 101, box[0].x, box[0].y);
    } catch (const plat::ArchiveException& e) {
        checkRecord(e.Offset() <= size);
    }
}

constexpr uint8_t kArrowLineSelector = 'A';
constexpr uint8_t kAnnotationLineSelector = 'N';
constexpr uint8_t kCircleSelector = 'C';
constexpr uint8_t kCurveSelector = 'K';
constexpr uint8_t kDateSelector = 'D';
constexpr uint8_t kFormInfoSelector = 'F';
constexpr uint8_t kCircleTextSelector = 'T';

// A form info record that loads stores its format and choice and loads back to the same.
void checkFormInfoRecord(const uint8_t* data, size_t size)
{
    plat::MemoryStream stream(data, size);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    try {
        const FormInfoStoredRecord record = ReadFormInfoRecord(ar, FormInfoKind{});
        checkRecord(ar.Position() <= ar.Length());
        plat::MemoryStream saved;
        plat::Archive out(saved, plat::Archive::Mode::Store);
        WriteFormInfoRecord(out, record.format, record.kind);
        out.Flush();
        saved.Seek(0);
        plat::Archive again(saved, plat::Archive::Mode::Load);
        const FormInfoStoredRecord reread = ReadFormInfoRecord(again, FormInfoKind{1, 1});
        checkRecord(std::memcmp(&reread.format, &record.format, sizeof(record.format)) == 0);
        checkRecord(std::memcmp(&reread.kind, &record.kind, sizeof(record.kind)) == 0);
    } catch (const plat::ArchiveException& e) {
        checkRecord(e.Offset() <= size);
    }
}

// A line record that loads stores and loads again to the same bytes.
template <class Stored, class Read, class Write>
void checkLineRecord(const uint8_t* data, size_t size, Read read, Write write)
{
    plat::MemoryStream stream(data, size);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    try {
        const Stored stored = read(ar);
        checkRecord(ar.Position() <= ar.Length());
        plat::MemoryStream saved;
        plat::Archive out(saved, plat::Archive::Mode::Store);
        write(out, stored);
        out.Flush();
        const std::vector<uint8_t> first = saved.Bytes();
        saved.Seek(0);
        plat::Archive again(saved, plat::Archive::Mode::Load);
        plat::MemoryStream resaved;
        plat::Archive out2(resaved, plat::Archive::Mode::Store);
        write(out2, read(again));
        out2.Flush();
        checkRecord(resaved.Bytes() == first);
    } catch (const plat::ArchiveException& e) {
        checkRecord(e.Offset() <= size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    if (data[0] >= kCombRecordSelector) {
        plat::MemoryStream stream(data + 1, size - 1);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        CheckCombRecord(ar, size);
        return 0;
    }
    if (data[0] == kArrowLineSelector) {
        checkLineRecord<ArrowLineRecord>(data + 1, size - 1, ReadArrowLineRecord, WriteArrowLineRecord);
        return 0;
    }
    if (data[0] == kFormInfoSelector) {
        checkFormInfoRecord(data + 1, size - 1);
        return 0;
    }
    if (data[0] == kCircleSelector) {
        checkLineRecord<CircleStored>(data + 1, size - 1, ReadCircleRecord, WriteCircleRecord);
        return 0;
    }
    if (data[0] == kCurveSelector) {
        checkLineRecord<CurveStored>(
            data + 1, size - 1, [](plat::Archive& ar) { return ReadCurveRecord(ar, true); }, WriteCurveRecord);
        return 0;
    }
    if (data[0] == kDateSelector) {
        checkLineRecord<DateStoredRecord>(
            data + 1, size - 1, [](plat::Archive& ar) { return ReadDateStoredRecord(ar, DateRecord{}); },
            WriteDateStoredRecord);
        return 0;
    }
    if (data[0] == kCircleTextSelector) {
        checkLineRecord<CircleTextStoredRecord>(data + 1, size - 1, ReadCircleTextRecord, WriteCircleTextRecord);
        return 0;
    }
    if (data[0] == kAnnotationLineSelector) {
        checkLineRecord<AnnotationLineStored>(
            data + 1, size - 1, [](plat::Archive& ar) { return ReadAnnotationLineRecord(ar, true); },
            WriteAnnotationLineRecord);
        return 0;
    }
    const int32_t version = (data[0] % 2 == 0) ? kBarCodeDataVersion : 0x10000;
    plat::MemoryStream stream(data + 1, size - 1);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    if (data[0] % 4 >= 2) {
        checkReelText(ar, size);
        return 0;
    }
    try {
        const BarCodeStoredRecord record = ReadBarCodeRecord(ar, version, BarCodeParams{}, TextFormat{});
        checkRecord(ar.Position() <= ar.Length());
        plat::MemoryStream saved;
        plat::Archive out(saved, plat::Archive::Mode::Store);
        WriteBarCodeRecord(out, record.textFormat.value_or(TextFormat{}), record.params, record.texts);
        out.Flush();
        saved.Seek(0);
        plat::Archive again(saved, plat::Archive::Mode::Load);
        const BarCodeStoredRecord reread = ReadBarCodeRecord(again, kBarCodeDataVersion, BarCodeParams{}, TextFormat{});
        checkRecord(std::memcmp(&reread.params, &record.params, sizeof(record.params)) == 0);
        checkRecord(reread.texts.data == record.texts.data && reread.texts.humanReadable == record.texts.humanReadable);
        if (BarCodeParamsDrawable(record.params) && record.texts.data.size() <= kEncodedDataLimit) {
            const BarCodeParams& p = record.params;
            std::string error;
            if (!EncodeBarCode({p.symbology, p.checksum, p.ratio, p.supplement, p.pdfSecurity, record.texts.data},
                               &error))
                checkRecord(!error.empty());
        }
    } catch (const plat::ArchiveException& e) {
        checkRecord(e.Offset() <= size);
    }
    return 0;
}
