#pragma once
// The header text a table of a form shows above one of its columns, read from the table
// object (ITableColumnHeaders gives the contract).

#include "platform/com/ComBase.h"

#include <string>

struct IFileComponent;

HRESULT ReadTableColumnHeader(IFileComponent& document, LONG table, LONG field, std::string* text);
