#pragma once
// The user's import and export flows behind IDBRecordSet::ImportData and ExportData:
// the file dialog, the kind of source or target, the dialogs, then the engine.

#include "platform/com/ComBase.h"

class CVlxDB;

namespace DBDataFlows {

HRESULT ImportData(CVlxDB& db, const char* fileName, LONG* mode);
HRESULT ExportData(CVlxDB& db, const char* fileName);

} // namespace DBDataFlows
