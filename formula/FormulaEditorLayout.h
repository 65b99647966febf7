#pragma once
// The Formula Editor's window rectangle and its five panes (the formula window, then the
// field, operator, function and variable palettes): their stored strings, and the pane
// arithmetic of rearranging, recalculating and showing or hiding a palette.

#include "platform/gdi/Geometry.h"

#include <array>
#include <optional>
#include <string>

namespace formula {

class FormulaEditorLayout {
public:
    enum Pane { kFormulaPane = 0, kFieldPane, kOperatorPane, kFunctionPane, kVariablePane, kPaneCount };
    static constexpr int kSplitter = 2;
    static constexpr int kMinWidth = 640;
    static constexpr int kMinHeight = 480;
    // The registry key of the editor's settings and the value names of the panes.
    static constexpr const char* kSettingsKey = "Software\\Karvatek Inc\\Zelt Formula\\Options";
    static const std::array<const char*, kPaneCount> kPaneNames;

    FormulaEditorLayout();

    plat::Rect m_window;
    std::array<plat::Rect, kPaneCount> m_panes;
    std::array<bool, kPaneCount> m_visible;

    // Reads the stored strings; false (and the defaults) when any is missing or malformed,
    // in which case the panes should be rearranged once the editor is up.
    bool Load();
    void Save() const;

    // The formula pane below, the visible palettes side by side sharing the width.
    void Rearrange(const plat::Rect& area);
    // Fits the panes to the area after a size change, a pane change or a splitter drag.
    void RecalcPanes(const plat::Rect& area);
    void ShowPane(int pane, const plat::Rect& area);
    void HidePane(int pane, const plat::Rect& area);
    int VisiblePaletteCount() const;

    // "%04d%04d%04d%04d" of left, right, top, bottom, each clamped to -999..9999.
    static std::string FormatRect(const plat::Rect& rect);
    // Exactly 16 characters of four fixed-width numbers; normalised.
    static std::optional<plat::Rect> ParseRect(const std::string& text);

private:
    void SetDefaults();
    // The formula pane's minimum top and height.
    static void LimitFormulaPane(plat::Rect& formula);
};

} // namespace formula
