#pragma once
// The tables of the designer resource library, each in a file of its own, looked up by id.

#include "resources/panelry/api/PanelryResources.h"

#include <span>
#include <string_view>

namespace panelry {

// The string id's text; empty when the table has none.
std::string_view FindString(unsigned id);
// A command's prompt and, after a newline, its tool tip; empty for an unknown command.
std::string_view FindCommandPrompt(unsigned command);
// Empty spans and null for unknown ids.
std::span<const PanelryMenuItem> FindMenu(unsigned id);
std::span<const PanelryAccelerator> FindAccelerators(unsigned id);
const PanelryToolBar* FindToolBar(unsigned id);
// Draws (once) and returns the picture; false when there is none.
bool FindPicture(unsigned kind, unsigned id, PanelryPicture* out);

} // namespace panelry
