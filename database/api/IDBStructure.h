#pragma once
// The column interface of the internal database component ("Karvatek.InternalDBComponent"):
// the form's data fields as columns keyed by (object identifier, sub identifier), their
// groups, options and default texts. The same object answers IDBRecordSet.

#include "platform/com/ComBase.h"

#include <cstdint>
#include <string>

namespace plat {
class Archive;
}

// The column record, stored by the database and exchanged by copy. Callers allocate it;
// `text` is always null in a copy handed out (the default text is read with GetColumnText).
struct DBColumn {
    int32_t type = 0; // 0 text, 1 binary
    std::string name;
    int32_t key1 = 0;       // object identifier of the form field (a table column: the table)
    int32_t key2 = 0;       // 0 a single field, > 0 a table column (the cell field's identifier)
    int32_t group = 0;      // columns with equal group numbers share one value slot
    int32_t groupAttr1 = 0; // attribute words kept for the callers
    int32_t groupAttr2 = 0;
    int32_t option = 0;
    std::string* text = nullptr;
    int32_t multiRow = 0; // a single field keeps one value per row when non-zero
    int32_t groupAttr3 = 0;
};

// {C5F2A860-8AE3-11D3-908D-0080C84791BE}
inline const IID IID_IDBStructure = {0xC5F2A860, 0x8AE3, 0x11D3, {0x90, 0x8D, 0x00, 0x80, 0xC8, 0x47, 0x91, 0xBE}};

// Open states returned by IsOpen.
constexpr LONG kDBStateUnset = -1;
constexpr LONG kDBStateClosed = 0;
constexpr LONG kDBStateOpen = 1;

// Slot order is the contract between libraries; every method returns S_OK or E_FAIL
// unless its comment says otherwise. "Closed only" methods fail while unset or open.
struct IDBStructure : IUnknown {
    virtual HRESULT Open(BOOL state) = 0;                                                // 3
    virtual LONG IsOpen() = 0;                                                           // 4: -1, 0 or 1
    virtual LONG GetColumnCount() = 0;                                                   // 5
    virtual HRESULT GetColumnName(LONG key1, LONG key2, std::string* name) = 0;          // 6: key2 < 0: caption
    virtual HRESULT GetColumnNameByIndex(LONG index, std::string* name) = 0;             // 7
    virtual HRESULT Serialize(plat::Archive* archive) = 0;                               // 8
    virtual HRESULT SetHelpPath(const char* path) = 0;                                   // 9
    virtual HRESULT GetHelpPath(char* buffer260) = 0;                                    // 10
    virtual HRESULT GetColumnByIndex(LONG index, DBColumn* out) = 0;                     // 11
    virtual HRESULT AddColumn(LONG type, LONG key1, LONG key2, const char* name) = 0;    // 12: closed only
    virtual HRESULT AddColumnRecord(const DBColumn* column) = 0;                         // 13: closed only
    virtual HRESULT DeleteColumn(LONG key1, LONG key2) = 0;                              // 14: closed only
    virtual HRESULT RenameColumn(LONG key1, LONG key2, const char* name) = 0;            // 15: closed only
    virtual HRESULT GetColumnByKey(LONG key1, LONG key2, DBColumn* out) = 0;             // 16: closed only
    virtual LONG GetColumnOption(LONG key1, LONG key2) = 0;                              // 17: 0 when absent
    virtual HRESULT SetColumnOption(LONG key1, LONG key2, LONG value) = 0;               // 18: closed only
    virtual HRESULT JoinColumnGroup(LONG key1, LONG key2, LONG toKey1, LONG toKey2) = 0; // 19: closed only
    virtual HRESULT SplitColumnGroup(LONG key1, LONG key2) = 0;                          // 20: closed only
    virtual HRESULT SetColumnText(LONG key1, LONG key2, const char* text) = 0;           // 21
    virtual HRESULT GetColumnText(LONG key1, LONG key2, std::string* text) = 0;          // 22
    virtual HRESULT SetColumnMultiRow(LONG key1, LONG key2, LONG flag) = 0;              // 23
    virtual BOOL IsColumnMultiRow(LONG key1, LONG key2) = 0;                             // 24
};
