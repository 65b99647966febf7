#pragma once
// The formula component's message boxes, captioned "Calcora".

#include <cstdint>
#include <string>

namespace formula {

// Buttons without an icon get the exclamation icon for OK, OK/Cancel, Yes/No and
// Yes/No/Cancel, none for Abort/Retry/Ignore and Retry/Cancel.
int FmlMessageBox(const std::string& text, uint32_t type);

} // namespace formula
