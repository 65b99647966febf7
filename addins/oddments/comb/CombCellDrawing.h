#pragma once
// What the comb's painter and its fill-in window's own painting draw a cell by alike.

#include "addins/oddments/comb/CombCell.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

struct TextFormat;

// The top of the clip a cell's border is drawn in: the part of its height the tooth covers
// (all of it for a full tooth), reaching past the line's width where the tooth is whole.
LONG CombToothTop(const CombCell& cell, const plat::Rect& r);
// Single-line text flags from the text format's alignments.
UINT CombTextFlags(const TextFormat& format);
