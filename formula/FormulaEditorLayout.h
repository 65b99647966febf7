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

    // The formula pane below, the visible palettes side by side sharing the width equally,
    // except that a palette that wants more (wanted: 0 for no wish) gets its wish while the
    // width allows; when the area is narrower than the wishes, each is cut in proportion.
    void Rearrange(const plat::Rect& area, const std::array<int, kPaneCount>& wanted = {});
    // The window width that gives every palette its wanted width, at least the minimum.
    static int WidthFor(const std::array<int, kPaneCount>& wanted);
    // Fits the panes to the area after a size change, a pane change or a splitter drag.
    void RecalcPanes(const plat::Rect& area);
    void ShowPane(int pane, const plat::Rect& area);
    void HidePane(int pane, const plat::Rect& area);
    int VisiblePaletteCount() const;

    // Splitters: 0 above the formula pane, 1-3 after the field, operator and function
    // palettes (between a visible palette and the next visible one); kNoSplitter for none.
    static constexpr int kNoSplitter = -1;
    int HitTestSplitter(plat::Point client, const plat::Rect& area) const;
    // The rectangle a drag of the splitter starts with.
    plat::Rect SplitterRect(int splitter) const;
    // The rectangle moved to follow the pointer (y for splitter 0, x for the others), kept
    // within the room the splitter may move in.
    plat::Rect TrackSplitter(int splitter, const plat::Rect& start, plat::Point pointer, const plat::Rect& area) const;
    // Commits a drag that moved the rectangle from start to end, then fits the panes.
    void MoveSplitter(int splitter, const plat::Rect& start, const plat::Rect& end, const plat::Rect& area);

    // The editor's window at opening: the stored rectangle fitted to the work area (as wide
    // or as tall as it, it spans it from its edge), centred over the owner's rectangle.
    // maximised tells whether the fitted rectangle covers the whole work area.
    static plat::Rect PlaceWindow(plat::Rect stored, const plat::Rect& work, const plat::Rect& owner, bool* maximised);

    // "%04d%04d%04d%04d" of left, right, top, bottom, each clamped to -999..9999.
    static std::string FormatRect(const plat::Rect& rect);
    // Exactly 16 characters of four fixed-width numbers; normalised.
    static std::optional<plat::Rect> ParseRect(const std::string& text);

private:
    static constexpr int kMinFormulaTop = 26;
    static constexpr int kMinFormulaHeight = 36;
    // What a palette keeps at least when its neighbour is widened.
    static constexpr int kMinPaletteWidth = 5;

    // The visible palette right of the splitter after pane, or kFormulaPane for none.
    int PaneRightOf(int splitter) const;
    void SetDefaults();
    // The widths of the visible palettes sharing room, as Rearrange gives them.
    std::array<int, kPaneCount> PaletteWidths(int room, const std::array<int, kPaneCount>& wanted) const;
    // The formula pane's minimum top and height.
    static void LimitFormulaPane(plat::Rect& formula);
};

} // namespace formula
