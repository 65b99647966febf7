/*
 * Moves a bar code's record between an archive and plain values. Both functions must keep one
 * order: text format block, parameter block, data string, human-readable string; the older layout
 * has one fixed record in place of the two blocks.
 */
#include "addins/oddments/barcode/BarCodeRecordReader.h"

#include "common/ArchiveBlocks.h"
#include "platform/archive/Archive.h"

BarCodeStoredRecord ReadBarCodeRecord(plat::Archive& ar, int32_t loadedVersion, const BarCodeParams& current,
                                      const TextFormat& currentFormat)
{
    BarCodeStoredRecord record;
    record.params = current;
    if (loadedVersion >= kBarCodeDataVersion) {
        TextFormat format = currentFormat;
        ReadArchiveBlock(&ar, &format, sizeof(format));
        record.textFormat = format;
        ReadArchiveBlock(&ar, &record.params, sizeof(record.params));
    } else {
        uint8_t old[kOldBarCodeRecordSize];
        ar.ReadExact(old, sizeof(old));
        // Replaces the copy of current altogether, so nothing of the object's parameters is left
        // over; textFormat stays empty.
        record.params = BarCodeParamsFromOldRecord(old);
    }
    record.texts.data = ar.ReadString();
    record.texts.humanReadable = ar.ReadString();
    return record;
}

void WriteBarCodeRecord(plat::Archive& ar, const TextFormat& format, const BarCodeParams& params,
                        const BarCodeTexts& texts)
{
    WriteArchiveBlock(&ar, &format, sizeof(format));
    WriteArchiveBlock(&ar, &params, sizeof(params));
    ar.WriteString(texts.data);
    ar.WriteString(texts.humanReadable);
}
