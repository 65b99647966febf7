#pragma once
// ITableColumnHeaders: the header text a form's table shows above one of its columns, for
// components that name table columns to the user (the Formula Editor's field palette),
// where the column's field name ("Field:2") says little. The form document component
// answers it.

#include "platform/com/ComBase.h"

#include <string>

inline const IID IID_ITableColumnHeaders = GuidFromString("{790A1C6B-E110-45AA-9135-F3FB4637DA44}");

struct ITableColumnHeaders : IUnknown {
    // The text of the label cell directly above the cell of field `field` in table `table`
    // (the label cell spanning the same width), white space runs made single spaces; empty
    // with S_FALSE when the table shows no label row, no label cell matches or it holds no
    // text; E_FAIL when there is no such table or field.
    virtual HRESULT GetColumnHeader(LONG table, LONG field, std::string* text) = 0; // 3
};
