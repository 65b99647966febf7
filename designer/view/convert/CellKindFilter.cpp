/*
 * Sorts kinds into those refused outright, add-in kinds decided by their library's defaults, and
 * the rest, which are accepted. The dialog's filter adds the designer's library component and
 * turns the answer into a BOOL.
 */
#include "designer/view/convert/CellKindFilter.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "designer/pages/DesignerServices.h"
#include "objects/api/ShapewellClasses.h"

bool AcceptsCellKind(const ObjectTypeRecord& type, IAnnexlib* libraries)
{
    switch (type.kind) {
    case kKindLine:
    case kKindPolyline:
    case kKindPolygon:
    case kKindEllipse:
    case kKindTable:
    case kKindOle: return false;
    case kKindExternal:
    case kKindExternalRect:
    case kKindExternalText: {
        if (!libraries) return false;
        AddInObjectDefaults defaults; // 0, 0, 1, 0...: what the kind leaves unset
        libraries->GetObjectDefaults(type.library, type.kindId, &defaults);
        return defaults.fillInCapable != 0;
    }
    default: return true;
    }
}

// A null record is refused before the libraries are asked for.
BOOL CellKindFilter(const ObjectTypeRecord* type)
{
    return type && AcceptsCellKind(*type, AnnexLibrary()) ? TRUE : FALSE;
}
