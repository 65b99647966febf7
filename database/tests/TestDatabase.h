#pragma once
// Helpers of the database tests: fresh database objects and small fixtures.

#include "database/CVlxDB.h"
#include "platform/archive/Archive.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/com/TaskMemory.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace dbtest {

// A database object as a caller sees it, through both interfaces.
struct Database {
    plat::ComPtr<IDBStructure> structure;
    plat::ComPtr<IDBRecordSet> records;
    CVlxDB* object = nullptr; // for checks of the internals

    Database()
    {
        object = new CVlxDB();
        structure = plat::ComPtr<IDBStructure>::Attach(object->Structure());
        records = structure.As<IDBRecordSet>(IID_IDBRecordSet);
    }
    IDBStructure* operator->() const { return structure.Get(); }
};

struct ColumnSpec {
    LONG type;
    LONG key1;
    LONG key2;
    const char* name;
};

// Closes the database, adds the columns and opens it again.
inline void AddColumns(Database& db, const std::vector<ColumnSpec>& columns)
{
    ASSERT_EQ(db->Open(0), S_OK);
    for (const ColumnSpec& c : columns) ASSERT_EQ(db->AddColumn(c.type, c.key1, c.key2, c.name), S_OK) << c.name;
    ASSERT_EQ(db->Open(1), S_OK);
}

// Why the database's last load or import failed, as its host reads it ("" after a success).
struct ErrorInfo {
    std::string message;
    int64_t offset = -1;
};

inline ErrorInfo LastError(const Database& db)
{
    plat::ComPtr<IErrorSource> source;
    EXPECT_EQ(db.structure->QueryInterface(IID_IErrorSource, source.PutVoid()), S_OK);
    ErrorInfo info;
    char* message = nullptr;
    EXPECT_EQ(source->GetLastErrorInfo(&message, &info.offset), S_OK);
    info.message = message ? message : "";
    plat::TaskMemFree(message);
    return info;
}

inline std::string Text(IDBRecordSet* records, LONG row, LONG column)
{
    std::string text;
    records->GetValueText(row, column, &text);
    return text;
}

inline std::vector<uint8_t> StoreStream(Database& db)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    EXPECT_EQ(db->Serialize(&ar), S_OK);
    return stream.Bytes();
}

inline void LoadStream(Database& db, const std::vector<uint8_t>& bytes)
{
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    db->Serialize(&ar);
}

// Little-endian stream bytes built by hand.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& i32(int32_t v)
    {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& str(const std::string& s)
    {
        data.push_back(static_cast<uint8_t>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& raw(std::initializer_list<uint8_t> b)
    {
        data.insert(data.end(), b);
        return *this;
    }
    // One text column record (key1, 0), no default text.
    Bytes& textColumn(int32_t key1, const std::string& name)
    {
        return i32(0).str(name).i32(key1).i32(0).i32(key1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    }
    Bytes& signature() { return raw({0x67, 0xD1, 0x2F, 0x4C, 0x3E, 0x9E, 0x4C, 0x39, 0xA3, 0xB7}); }
};

} // namespace dbtest
