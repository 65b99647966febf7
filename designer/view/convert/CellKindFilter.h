#pragma once
// Which object types may stand in a table cell: no line, polyline, polygon, ellipse, table
// or OLE object, and an add-in kind only when its library creates it able to be filled in.

#include "designer/pages/ObjectTypeRecord.h"

struct IAnnexlib;

// libraries: the add-in library component that answers for add-in kinds (none refuses them).
bool AcceptsCellKind(const ObjectTypeRecord& type, IAnnexlib* libraries);

// The object type dialog's filter for cell conversion, asking the designer's add-in libraries.
BOOL CellKindFilter(const ObjectTypeRecord* type);
