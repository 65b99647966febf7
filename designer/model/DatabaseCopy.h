#pragma once
// Copies of a form's internal database, for filling in and for the data exchange, so that
// neither works on the form's own.

#include "platform/com/ComPtr.h"

struct IDBRecordSet;

// A fresh internal database holding what source stores; null when it cannot be made.
plat::ComPtr<IDBRecordSet> CopyDatabase(IDBRecordSet* source);
