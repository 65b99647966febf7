#pragma once
// The formula component's message boxes, captioned "Calcora".

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace formula {

// Buttons without an icon get the exclamation icon for OK, OK/Cancel, Yes/No and
// Yes/No/Cancel, none for Abort/Retry/Ignore and Retry/Cancel.
int FmlMessageBox(const std::string& text, uint32_t type);

// The messages of a run that stopped (a bound met, a circular reference refused). A caller
// that runs the formulas for many record sets in a row, such as an import, would see the
// same stop come again for each of them, one modal message after another; it holds the
// messages for the batch instead, and each stop is told once when the batch ends.
class FormulaMessageHold {
public:
    // Holds nest: the outermost End shows what was held, in the order first told.
    void Begin() { ++m_depth; }
    void End();
    // Shows text with an OK button now; while held, keeps it to show at the end unless a
    // message of the same key (the same stop) is kept already.
    void Tell(const std::string& key, const std::string& text);

private:
    int m_depth = 0;
    std::vector<std::pair<std::string, std::string>> m_held; // key, text
};

} // namespace formula
