#pragma once
// One template of the template library: its 328-byte record (title and export mark).

#include "platform/com/ComBase.h"
#include "platform/core/SerialObject.h"

#include <cstdint>
#include <string>

inline constexpr size_t kTemplNameBytes = 64; // group names and titles, without the terminator

struct TemplItemRecord {
    char title[65] = {}; // file name without extension, zero-terminated
    char reserved[259] = {};
    int32_t selected = 0; // 1: chosen for export
};
static_assert(sizeof(TemplItemRecord) == 328, "TemplItemRecord is a file record");

class CTemplItem : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CTemplItem)
public:
    CTemplItem() = default;
    // A template titled with title cut to 64 bytes on a character boundary.
    explicit CTemplItem(const std::string& title);

    TemplItemRecord& Record() { return m_record; }
    const TemplItemRecord& Record() const { return m_record; }
    std::string Title() const;

    // Stored form: int32 328, the record. Reading takes at most 328 bytes of a record of
    // another stored length and skips the rest.
    void Serialize(plat::Archive& archive) override;

private:
    TemplItemRecord m_record;
};

// Copies text, cut to 64 bytes on a character boundary, into a 65-byte name field.
void SetTemplName(char (&field)[65], const std::string& text);
// The text of a 65-byte name field (up to its first zero).
std::string TemplName(const char (&field)[65]);
// Reads one length-prefixed record of the given size into record (zeroed first): at most
// size bytes are kept, the excess skipped. Throws the archive's exception on a negative
// length or one beyond the bytes left.
void ReadTemplRecord(plat::Archive& archive, void* record, size_t size);
void WriteTemplRecord(plat::Archive& archive, const void* record, size_t size);
