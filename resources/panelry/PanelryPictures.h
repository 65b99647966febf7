#pragma once
// The pictures of the designer resource library: how each is drawn and at which size.

#include "resources/panelry/api/PanelryResources.h"

#include <cstdint>

class QPainter;

namespace panelry {

struct PictureSpec {
    unsigned kind; // PanelryPictureKind
    unsigned id;
    uint16_t width;
    uint16_t height;
    int16_t hotX;
    int16_t hotY;
    uint32_t colorKey; // 0x00BBGGRR or PANELRY_NO_COLOR_KEY (drawn on a transparent ground)
    void (*draw)(QPainter& painter, const PictureSpec& spec);
};

// The spec of a picture; null when there is none.
const PictureSpec* FindPictureSpec(unsigned kind, unsigned id);

// Draws command's tool-bar picture into the 16 x 15 cell at the painter's origin.
void DrawCommandGlyph(QPainter& painter, uint32_t command);

} // namespace panelry
