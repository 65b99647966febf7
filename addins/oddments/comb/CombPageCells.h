#pragma once
// What the comb page does to its working copy of the cells, without its windows: the
// selection of the preview strip, the values the selected cells share (or a mark where they
// differ), the edits that apply to the selected cells, and the append, insert and delete
// commands of its tool bar.

#include "addins/oddments/comb/CombLayout.h"

#include <string>
#include <vector>

inline constexpr int kCombPreviewSlots = 10;
inline constexpr int kCombPrefillTextLimit = 32;

// The selected cells' common values: -1 (the lists and colours) or 2 (the on/off values)
// where they differ.
struct CombPageValues {
    int lineStyle = -1;
    int lineWeight = -1;
    int lineColor = -1;
    int pattern = -1;
    int patternColor = -1;
    int fillColor = -1;
    int sideLeft = 2, sideTop = 2, sideRight = 2, sideBottom = 2;
    int corners[4] = {2, 2, 2, 2};
    int rounded = 2;
    int roundHeight = 0; // document units
    bool roundKnown = false;
    int toothHeight = -1;
    int prefill = 2;
    std::string prefillText;
    int length = 0;
    bool lengthKnown = false;
};

class CombPageCells {
public:
    CombCells m_cells;
    std::vector<int> m_selection; // ascending, no duplicates
    int m_firstVisible = 0;
    int m_focusIndex = 0;
    int m_anchor = 0;

    // Takes the comb's cells with the first one selected.
    void Reset(CombCells cells);
    CombPageValues Collect() const;
    bool IsSelected(int index) const;

    // A click on cell index in the preview with the modifier keys held.
    void Click(int index, bool shift, bool ctrl);

    // Edits of the selected cells.
    void SetLineStyle(int index);
    void SetLineWeight(int index);
    void SetToothHeight(int value);
    void SetLineColor(int colour);
    void SetPatternColor(int colour);
    void SetFillColor(int colour);
    void SetPattern(int key);
    // rounded: the check box is on; a value 2 leaves that side or corner as it is.
    void ApplyBorder(bool rounded, const int sides[4], const int corners[4]);
    void SetPrefill(int state);
    // At most 32 bytes, never cutting a character.
    void SetPrefillText(const std::string& text);
    // Only a positive whole number changes the lengths; false otherwise.
    bool SetLength(const std::string& text);
    void SetRoundHeight(int units);

    // The tool bar; false when there is nothing to do.
    bool Append();
    bool Insert();
    bool Delete();

    // The scroll bar: range 0..ScrollMax(), enabled only with more cells than slots.
    int ScrollMax() const;
    bool ScrollEnabled() const { return static_cast<int>(m_cells.size()) > kCombPreviewSlots; }

private:
    template <class Edit>
    void ForSelected(Edit edit);
};
