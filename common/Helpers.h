#pragma once
// The shared helper functions every library compiles in: rounding, line widths and angles,
// point geometry, resource strings, help paths and component creation.

#include "common/ComponentCreation.h"
#include "common/HelpPaths.h"
#include "common/PointGeometry.h"
#include "common/ResourceStrings.h"
#include "common/RoundingAndAngles.h"
