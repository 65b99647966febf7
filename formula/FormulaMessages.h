#pragma once
// The formula component's message boxes, captioned "Calcora".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace formula {

// Buttons without an icon get the exclamation icon for OK, OK/Cancel, Yes/No and
// Yes/No/Cancel, none for Abort/Retry/Ignore and Retry/Cancel.
int FmlMessageBox(const std::string& text, uint32_t type);

// A formula that a bound stopped in one recalculation: what it wrote is put back, and
// the formulas that depend on it were not run.
struct FormulaStop {
    uint32_t formulaId = 0;
    std::string formula;             // its name
    std::string reason;              // how the bound stopped it: "after 120 steps"
    std::vector<std::string> fields; // the fields left without their new results
    int32_t recordSet = -1;          // the record set's index; -1 when there is none
};

// The message of a stop met in the record sets given by index (any order, repeats
// allowed): the formula, the bound, the record sets by number (the first ten, then how
// many others) and the fields not computed there.
std::string StopMessage(const FormulaStop& stop, std::vector<int32_t> recordSets);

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
    // Tells of a formula stopped at a bound. While held, the stops of one formula become
    // one message that names every record set it stopped in and every field it left
    // without a result; its bound is the one first met.
    void TellStop(const FormulaStop& stop);

private:
    struct Held {
        std::string key;
        std::string text;                // a plain message
        std::optional<FormulaStop> stop; // or a stop, gathering the later ones
        std::vector<int32_t> recordSets;
    };
    int m_depth = 0;
    std::vector<Held> m_held;
};

} // namespace formula
