#pragma once
// Reading the database embedded in a form file (through the form document component) or
// in a filler data file (through the application component, which is not part of this
// system: without it those files are refused).

#include "platform/com/ComBase.h"

class CVlxDB;

namespace DBFormFile {

// Asks the form document component (formFile TRUE) or the application component whether
// path is a file of theirs; FALSE when the component cannot be created.
bool Check(const char* path, BOOL formFile);
// Loads the database stream embedded in the file into db; records on db why it failed.
HRESULT Load(CVlxDB& db, const char* path, BOOL formFile);

} // namespace DBFormFile
