#pragma once
// Export of a range of record sets and a choice of value slots to a new database file or
// to delimited text. Both report their outcome in a message box.

#include "database/DBDialogData.h"
#include "database/api/IDBStructure.h"

#include <string>
#include <vector>

class CVlxDB;

namespace DBExport {

// The representative column of every selected entry, in entry order.
std::vector<DBColumn> SelectedColumns(const CVlxDB& db, const std::vector<ExportField>& fields);

HRESULT ToDatabase(CVlxDB& db, const char* path, const std::string& displayName, const std::vector<DBColumn>& columns,
                   int32_t first, int32_t count);

// One line per row of each record set: the values in column order, each between
// delimiters when one is set (a delimiter inside a value is doubled), separated by the
// field separator, ended by CR LF. Single-value fields repeat on every line.
HRESULT ToText(CVlxDB& db, const char* path, const std::string& displayName, const std::vector<DBColumn>& columns,
               const std::string& delimiter, const std::string& separator, int32_t first, int32_t count);

// The separator character for the text typed in the dialog ("{Tab}", "{Space}", blank
// for a comma, else its first byte) and the delimiter (first byte, 0 for none).
char SeparatorFor(const std::string& typed);
char DelimiterFor(const std::string& typed);

} // namespace DBExport
