#pragma once
// Filling all record sets of a database from another source handed in by a caller: the
// record sets of another database object, or the records of an open query component.
// Both are all-or-nothing and show no message.

#include "database/api/IDBRecordSet.h"

class CVlxDB;

namespace DBMerge {

// Replaces the record sets by copies of the other database's, for the columns both have
// (matched by key, else by name, and of the same type).
HRESULT FromDatabase(CVlxDB& db, IUnknown* other);
// Replaces the record sets by the query's records, through the links; with a group field
// a new record set starts wherever that field's value changes.
HRESULT FromQuery(CVlxDB& db, IUnknown* query, const QueryLink* links, LONG linkCount, LONG groupField);

} // namespace DBMerge
