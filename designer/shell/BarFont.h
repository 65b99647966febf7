#pragma once
// The small face the designer's bars write their lists and labels in.

#include <QFont>

// The designer resources' bar face (string 40035), normal weight, 12 pixels high for
// Japanese and 9 for the other languages.
QFont DesignerBarFont();
