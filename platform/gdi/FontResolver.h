#pragma once
// From a logical font to an installed Qt font. The forms' usual faces resolve to their
// metric-compatible counterparts (Arial -> Liberation Sans, Times New Roman -> Liberation
// Serif, Courier New -> Liberation Mono). Fonts are made large, without hinting or
// kerning, and scaled to the requested size, so text measures the same at every zoom and
// on screen, printer and PDF.

#include "platform/gdi/GdiTypes.h"

#include <QFont>
#include <QString>

namespace plat {

// The installed family a face name draws with; an unknown face falls back by the record's
// pitch and family.
QString ResolveFamily(const char* face, uint8_t pitchAndFamily);
// Whether a face name draws with itself or a compatible family (not a fallback).
bool IsAvailableFace(const char* face);
// The family bits (FF_ROMAN, FF_SWISS, FF_MODERN...) and the pitch of an installed family.
uint8_t FamilyBitsOf(const QString& family);
bool IsFixedPitchFamily(const QString& family);
// Makes Qt's own font matching resolve the face names above the same way, so text that
// keeps the name it gives ("Arial") lays out with the installed counterpart.
void InstallFaceSubstitutions();

struct FontInstance {
    QFont font;                   // pixel size = em height x scale
    double logicalPerPixel = 1.0; // logical units per font pixel
    double emLogical = 0;         // character (em) height in logical units
    QString family;
};

// The font for a logical font; defaultEm is the em height (logical units) used when the
// record's height is 0.
FontInstance MakeFontInstance(const LogFont& lf, double defaultEm);

// Design values of a font's family, from its tables: units per em, and the cell height
// (ascent + descent) and average width in those units.
struct DesignMetrics {
    int unitsPerEm = 2048;
    int cellHeight = 0;
    int averageWidth = 0;
    int box[4] = {};        // xMin, yMin, xMax, yMax
    double italicAngle = 0; // degrees, counter-clockwise (negative for a right slant)
};
DesignMetrics DesignMetricsOf(const QFont& font);

} // namespace plat
