#pragma once
// Shared set-up of the query component tests: a small database and a new component.

#include "services/query/CQueryComponent.h"

#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace vlxtest {

// Creates shop.db (three goods) in folder and returns its path.
inline std::string MakeDatabase(const std::string& folder, const std::string& name = "shop.db")
{
    const std::string path = folder + "/" + name;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE goods(id INTEGER, name TEXT, price REAL);"
                           "INSERT INTO goods VALUES(1,'Tea',2.5),(2,'Cake',NULL),(3,'Jam',4);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return path;
}

inline plat::ComPtr<IQueryComponent> NewQuery()
{
    plat::ComPtr<IQueryComponent> query;
    EXPECT_EQ(CreateQueryComponentObject(CLSID_QueryComponent, IID_IQueryComponent, query.PutVoid()), S_OK);
    return query;
}

} // namespace vlxtest
