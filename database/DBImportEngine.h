#pragma once
// Import of record sets from a form file, a database file or a query file through the
// links the user draws in the Import dialog. A failed import leaves the record sets as
// they were before it. Each engine reports its outcome in a message box.

#include "database/DBDialogData.h"

#include <string>
#include <vector>

class CVlxDB;

namespace DBImport {

enum class SourceKind { FormFile, DatabaseFile, QueryFile };

// The link list of ImportData: one entry per value slot, in slot order.
std::vector<ImportLink> BuildLinks(const CVlxDB& db);

// Imports from a form or database file; option receives the import option chosen.
HRESULT FromFile(CVlxDB& db, SourceKind kind, const char* path, const std::string& displayName,
                 std::vector<ImportLink>& links, LONG* option);
HRESULT FromQueryFile(CVlxDB& db, const char* path, const std::string& displayName, std::vector<ImportLink>& links,
                      LONG* option);

} // namespace DBImport
