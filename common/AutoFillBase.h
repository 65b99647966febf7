#pragma once
// An auto-fill definition: how a group of form fields is filled from one value chosen in
// one of them. Kept by the form document, stored in its body, edited by the designer.

#include "common/AutoFillTable.h"
#include "platform/core/SerialObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Fill modes.
enum AutoFillMode : int32_t {
    kAutoFillSameValue = 0,
    kAutoFillTable = 1,
    kAutoFillQueryFile = 2,
    kAutoFillDatabaseFile = 3,
};

// The definition's header block, stored raw (400 bytes).
struct AutoFillHeader {
    int32_t id = 0; // unique in the document; 0 until the document adds it
    int32_t mode = kAutoFillSameValue;
    char name[129] = {};         // zero-terminated, at most 128 bytes
    char queryPath[129] = {};    // query file of mode 2
    char databasePath[129] = {}; // database or form file of mode 3
    uint8_t reserved = 0;
    int32_t recordSetIndex = -1; // record set searched by mode 3; -1 all
};
static_assert(sizeof(AutoFillHeader) == 400, "AutoFillHeader is a file record");

// One field the definition fills (24 bytes as stored). The key pair is the field's
// database column key; the other words mean something only while linked is 1.
struct AutoFillField {
    int32_t linked = 0;
    int32_t key1 = 0;         // object identifier
    int32_t key2 = 0;         // sub identifier (0 for a single field)
    int32_t queryFieldId = 0; // mode 2
    int32_t dataKey1 = 0;     // mode 3: key of the linked database column
    int32_t dataKey2 = 0;
};
static_assert(sizeof(AutoFillField) == 24, "AutoFillField is a file record");

class CAutoFillBase : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CAutoFillBase)
public:
    CAutoFillBase();
    ~CAutoFillBase() override;

    AutoFillHeader& Header() { return m_header; }
    const AutoFillHeader& Header() const { return m_header; }
    // Column i of the table belongs to field i.
    std::vector<AutoFillField>& Fields() { return m_fields; }
    const std::vector<AutoFillField>& Fields() const { return m_fields; }
    CAutoFillTable& Table() { return *m_table; }
    const CAutoFillTable& Table() const { return *m_table; }

    // Index of the field with the key pair, or -1.
    int FindFieldIndex(int32_t key1, int32_t key2) const;
    // The field with the key pair, or null.
    AutoFillField* FindField(int32_t key1, int32_t key2);

    // Stored form: header block, 32-bit field count, the fields, the table. A record
    // that cannot be read leaves the definition as it was.
    void Serialize(plat::Archive& archive) override;

private:
    AutoFillHeader m_header;
    std::vector<AutoFillField> m_fields;
    std::unique_ptr<CAutoFillTable> m_table;
};
