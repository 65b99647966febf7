#pragma once
// Every creatable class of this library, for the server's class table.

#include "objects/CVlxObjComponent.h"
#include "objects/CVlxRectObjCo.h"

// Straight line, polyline and polygon: the core plus their own point and style blocks.
#include "objects/CVlxLineObjCo.h"
#include "objects/CVlxPolyLineObjCo.h"
#include "objects/CVlxPolyGonObjCo.h"

// Rectangle-based kinds with blocks of their own after the rectangle's.
#include "objects/CVlxCheckBoxObjCo.h"
#include "objects/CVlxImageObjCo.h"
#include "objects/CVlxImageFieldCo.h"
#include "objects/CVlxOleObjCo.h"
#include "objects/CVlxTableObjCo.h"

// Text objects: the text base and its three kinds.
#include "objects/text/CVlxTextObjCo.h"
#include "objects/text/CVlxStaticObjCo.h"
#include "objects/text/CVlxEditObjCo.h"
#include "objects/text/CVlxComboObjCo.h"

// Hosts of add-in objects: the plain host, and the rectangle and text hosts derived from it.
#include "objects/CVlxExternalObjCo.h"
#include "objects/CVlxExternalRectObjCo.h"
#include "objects/CVlxExternalTextObjCo.h"
