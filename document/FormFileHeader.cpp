/*
 * Moves a parsed file header into the open document's state. The raw set-up and grid blocks are
 * kept whole, and the values the document works with are unpacked from them beside them.
 */
#include "document/FormFileHeader.h"

#include "document/FormDocumentState.h"

#include <utility>

void FormFileHeader::ApplyTo(FormDocumentState& state) const
{
    state.setup = setup;
    state.reserved132 = reserved132;
    state.sectionPositions = sectionPositions;
    state.passwords[0] = passwords[0];
    state.passwords[1] = passwords[1];

    state.unit = setup.unit;
    state.orientation = setup.orientation;
    state.paperCode = setup.paperCode;
    state.paperWidth = setup.paperWidth;
    state.paperHeight = setup.paperHeight;
    // The block keeps portrait measures; in memory they follow the orientation.
    if (setup.orientation == 2) std::swap(state.paperWidth, state.paperHeight);

    state.gridBlock = grid;
    // The block holds spacings as whole thousandths, so 2500 becomes 2.5; the header writer
    // multiplies by 1000 again.
    state.gridSpacingX = grid.spacingX * 0.001;
    state.gridSpacingY = grid.spacingY * 0.001;
    state.snapX = grid.snapX;
    state.snapY = grid.snapY;
    state.gridColour = static_cast<COLORREF>(grid.colour);
    state.gridVisible = grid.visible;

    state.verticalGuides = verticalGuides;
    state.horizontalGuides = horizontalGuides;
}
