#pragma once
// The query component ("Karvatek.QueryComponent"): runs one read-only SELECT statement on
// an SQLite database named by a query file (or by query text of the same form) and hands
// out the result record by record. A query file is text: its first line names the
// database file (a plain file name in the query file's folder), the rest is the statement.
//
// Results are 0 for success and non-zero for failure unless a comment says otherwise.
// Text pointers stay owned by the component and valid until the result is closed.

#include "platform/com/ComBase.h"

#include <cstddef>
#include <cstdint>

// One result field as GetFieldInfo lists it: 48 bytes, the name's address first and the
// field's key (its index in the result) in the third 32-bit word.
struct QueryFieldInfo {
    const char16_t* name = nullptr; // UTF-16, zero-terminated
    int32_t fieldKey = 0;
    int32_t declaredType = 0; // SQLite's fundamental type of the first value: 1 int, 2 float, 3 text, 4 blob, 5 null
    int32_t reserved[8] = {};
};
static_assert(sizeof(QueryFieldInfo) == 48);
static_assert(offsetof(QueryFieldInfo, fieldKey) == 8);

// {A52985A2-ACBB-11D3-908D-0080C84791BE}
inline const IID IID_IQueryComponent = {0xA52985A2, 0xACBB, 0x11D3, {0x90, 0x8D, 0x00, 0x80, 0xC8, 0x47, 0x91, 0xBE}};
inline constexpr const char* kQueryComponentProgId = "Karvatek.QueryComponent";
// Our own class identifier for the stand-in.
// {5B1E6F0A-7C43-4D1B-9E2A-3F8D61C0A7B4}
inline const CLSID CLSID_QueryComponent = {
    0x5B1E6F0A, 0x7C43, 0x4D1B, {0x9E, 0x2A, 0x3F, 0x8D, 0x61, 0xC0, 0xA7, 0xB4}};

struct IQueryComponent : IUnknown {
    // 3: opens a query file, or query text of the same form when no such file exists.
    virtual LONG OpenQueryFile(const char* pathOrText) = 0;
    virtual LONG CloseQuery() = 0; // 4
    // 5: the folder in which query text (not a file) names its database; the working
    // folder until set.
    virtual LONG SetBaseFolder(const char* folder) = 0;
    virtual const char* GetDatabasePath() = 0;        // 6: "" when not open
    virtual const char* GetStatement() = 0;           // 7: "" when not open
    virtual const char* GetLastErrorText() = 0;       // 8: "" after success
    virtual const char* GetFieldName(LONG field) = 0; // 9: UTF-8, "" out of range
    virtual LONG FindField(const char* name) = 0;     // 10: index (any letter case) or -1
    virtual BOOL IsFieldNull(LONG field) = 0;         // 11: in the current record
    virtual BOOL IsOpen() = 0;                        // 12
    virtual BOOL HasResult() = 0;                     // 13
    // 14: runs the statement and positions on the first record. Every run reads the whole
    // result; the two arguments are kept for the callers ((1, 1) and (0, 1) are both used).
    virtual LONG RunQuery(LONG mode, LONG options) = 0;
    virtual LONG CloseResult() = 0;                   // 15
    virtual LONG MoveFirst() = 0;                     // 16: non-zero without records
    virtual LONG MoveLast() = 0;                      // 17
    virtual LONG MoveNext() = 0;                      // 18: non-zero past the last
    virtual LONG MovePrevious() = 0;                  // 19: non-zero before the first
    virtual const char* GetFieldText(LONG field) = 0; // 20: "" out of range or unpositioned
    virtual LONG GetFieldCount() = 0;                 // 21
    virtual LONG GetRecordCount() = 0;                // 22
    virtual LONG GetCurrentRecord() = 0;              // 23: index, -1 when not positioned
    virtual BOOL IsEndOfResult() = 0;                 // 24
    virtual const QueryFieldInfo* GetFieldInfo() = 0; // 25: GetFieldCount entries
};
