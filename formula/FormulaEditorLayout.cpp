/*
 * Keeps the rectangles of the editor window and its panes, stores them as fixed-width strings in
 * the user's registry, and divides an area among them. Load either takes over a complete stored
 * layout or falls back to the defaults, and Save writes the strings that Load accepts. Rearrange
 * shares out the width afresh, while ShowPane and HidePane adjust neighbouring edges and leave the
 * final fit to RecalcPanes. Rectangles and visibility flags share the Pane index, and a hidden
 * palette keeps its rectangle for its return.
 */
#include "formula/FormulaEditorLayout.h"

#include "platform/registry/Registry.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace formula {

namespace {

// A fixed-width number: digits, or a minus sign followed by digits.
std::optional<int> ParseField(const std::string& field)
{
    // Reads "-012" as -12, which is how %04d pads a negative number. A lone minus sign or an empty
    // field has no digits and is refused, as is a blank or a plus sign.
    size_t start = field[0] == '-' ? 1 : 0;
    if (start == field.size()) return std::nullopt;
    int value = 0;
    for (size_t i = start; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return std::nullopt;
        value = value * 10 + (field[i] - '0');
    }
    return start ? -value : value;
}

} // namespace

const std::array<const char*, FormulaEditorLayout::kPaneCount> FormulaEditorLayout::kPaneNames = {
    "Formula", "Field", "Operator", "Function", "Variable"};

FormulaEditorLayout::FormulaEditorLayout() { SetDefaults(); }

void FormulaEditorLayout::SetDefaults()
{
    m_window = {0, 0, kMinWidth, kMinHeight};
    m_visible.fill(true);
    m_panes[kFormulaPane] = {0, 330, 434, 632};
    const int edges[4][2] = {{0, 107}, {109, 216}, {218, 325}, {327, 434}};
    for (int i = 0; i < 4; ++i) m_panes[kFieldPane + i] = {edges[i][0], 48, edges[i][1], 328};
}

std::string FormulaEditorLayout::FormatRect(const plat::Rect& rect)
{
    // Clamping holds each number to four characters, so the text is 16 characters long and
    // ParseRect can cut it by position. The default formula pane becomes 0000043403300632.
    auto clamp = [](int v) { return std::clamp(v, -999, 9999); };
    char text[32];
    std::snprintf(text, sizeof(text), "%04d%04d%04d%04d", clamp(rect.left), clamp(rect.right), clamp(rect.top),
                  clamp(rect.bottom));
    return text;
}

std::optional<plat::Rect> FormulaEditorLayout::ParseRect(const std::string& text)
{
    if (text.size() != 16) return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = ParseField(text.substr(size_t(i) * 4, 4));
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    // The text holds left, right, top, bottom, but plat::Rect takes left, top, right, bottom,
    // hence the swapped middle indexes.
    plat::Rect rect{values[0], values[2], values[1], values[3]};
    rect.Normalize();
    return rect;
}

bool FormulaEditorLayout::Load()
{
    std::unique_ptr<plat::RegistryKey> key = plat::RegistryKey::Open(plat::Hive::CurrentUser, kSettingsKey);
    // A missing key or value reads as an empty string, which fails the length checks below and so
    // leads to the defaults.
    auto read = [&key](const char* name) { return key ? key->GetString(name).value_or("") : std::string(); };
    const std::optional<plat::Rect> window = ParseRect(read("Border"));
    FormulaEditorLayout loaded;
    bool complete = window.has_value();
    for (int i = 0; i < kPaneCount && complete; ++i) {
        const std::string value = read(kPaneNames[size_t(i)]);
        const std::optional<plat::Rect> pane =
            value.size() == 17 && (value[0] == '0' || value[0] == '1') ? ParseRect(value.substr(1)) : std::nullopt;
        if (!pane) complete = false;
        else {
            loaded.m_visible[size_t(i)] = value[0] == '1';
            loaded.m_panes[size_t(i)] = *pane;
        }
    }
    if (!complete) {
        SetDefaults();
        return false;
    }
    *this = loaded;
    m_window = *window;
    m_window.right = std::max(m_window.right, m_window.left + kMinWidth);
    m_window.bottom = std::max(m_window.bottom, m_window.top + kMinHeight);
    return true;
}

void FormulaEditorLayout::Save() const
{
    std::unique_ptr<plat::RegistryKey> key = plat::RegistryKey::Create(plat::Hive::CurrentUser, kSettingsKey);
    if (!key) return;
    key->SetString("Border", FormatRect(m_window));
    for (int i = 0; i < kPaneCount; ++i) {
        std::string value = m_visible[size_t(i)] ? "1" : "0";
        value += FormatRect(m_panes[size_t(i)]);
        key->SetString(kPaneNames[size_t(i)], value);
    }
}

plat::Rect FormulaEditorLayout::PlaceWindow(plat::Rect stored, const plat::Rect& work, const plat::Rect& owner,
                                            bool* maximised)
{
    // Only the size of stored reaches the result; its position matters just for the maximised
    // test. On a 1920 by 1040 work area, a stored width of 2000 becomes 0 to 1920, but with a
    // height of 600 the window is not maximised.
    if (stored.Width() >= work.Width()) stored = {0, stored.top, work.Width(), stored.bottom};
    if (stored.Height() >= work.Height()) stored = {stored.left, 0, stored.right, work.Height()};
    *maximised = stored == plat::Rect{0, 0, work.Width(), work.Height()};
    const plat::Point centre = owner.CenterPoint();
    return {plat::Point{centre.x - stored.Width() / 2, centre.y - stored.Height() / 2}, stored.GetSize()};
}

int FormulaEditorLayout::VisiblePaletteCount() const
{
    return int(std::count(m_visible.begin() + kFieldPane, m_visible.end(), true));
}

void FormulaEditorLayout::LimitFormulaPane(plat::Rect& formula)
{
    formula.top = std::max(formula.top, kMinFormulaTop);
    // Checked last, so the minimum height wins over the minimum top: with bottom 50, a top of 26
    // leaves 24 and moves up to 14.
    if (formula.Height() < kMinFormulaHeight) formula.top = formula.bottom - kMinFormulaHeight;
}

int FormulaEditorLayout::WidthFor(const std::array<int, kPaneCount>& wanted)
{
    int width = kSplitter * (kPaneCount - 2);
    for (int i = kFieldPane; i < kPaneCount; ++i) width += wanted[size_t(i)];
    return std::max(width, int(kMinWidth));
}

void FormulaEditorLayout::Rearrange(const plat::Rect& area, const std::array<int, kPaneCount>& wanted)
{
    plat::Rect& formula = m_panes[kFormulaPane];
    formula = area;
    const int visible = VisiblePaletteCount();
    if (visible > 0) formula.top = area.top + (kSplitter + area.Height()) / 2;
    LimitFormulaPane(formula);
    if (visible == 0) return;
    const std::array<int, kPaneCount> widths = PaletteWidths(area.Width() - kSplitter * (visible - 1), wanted);
    int x = area.left;
    plat::Rect* last = nullptr;
    for (int i = kFieldPane; i < kPaneCount; ++i) {
        if (!m_visible[size_t(i)]) continue;
        plat::Rect& pane = m_panes[size_t(i)];
        pane.left = x;
        pane.right = x + widths[size_t(i)];
        pane.bottom = formula.top - kSplitter;
        x = pane.right + kSplitter;
        last = &pane;
    }
    // Integer division can leave a few pixels over, and the last visible palette takes them. The
    // pointer is set because visible is above zero here.
    last->right = area.right;
}

std::array<int, FormulaEditorLayout::kPaneCount> FormulaEditorLayout::PaletteWidths(
    int room, const std::array<int, kPaneCount>& wanted) const
{
    std::array<int, kPaneCount> widths{};
    int64_t wishes = 0;
    for (int i = kFieldPane; i < kPaneCount; ++i)
        if (m_visible[size_t(i)]) wishes += wanted[size_t(i)];
    // Wishes that do not fit are cut in proportion: 200, 100, 100 and 200 in a room of 300 become
    // 100, 50, 50 and 100. The 64-bit product cannot overflow before the division.
    if (wishes > 0 && wishes >= room) {
        for (int i = kFieldPane; i < kPaneCount; ++i)
            if (m_visible[size_t(i)]) widths[size_t(i)] = int(wanted[size_t(i)] * int64_t{room} / wishes);
        return widths;
    }
    // Every palette gets an equal share; one that wants more keeps its wish, and the others
    // share what it leaves. The room exceeds the wishes, so one palette at least shares.
    std::array<bool, kPaneCount> kept{};
    int sharing = VisiblePaletteCount();
    int left = room;
    // Each kept wish can lower the share, so a palette already passed may now want more than it,
    // which takes another pass. With room 400 and wishes 90, 160, 50 and 0, the first pass keeps
    // 160 and the share falls from 100 to 80; the second keeps 90, and the other two get 75 each.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = kFieldPane; i < kPaneCount; ++i) {
            if (!m_visible[size_t(i)] || kept[size_t(i)] || wanted[size_t(i)] <= left / sharing) continue;
            kept[size_t(i)] = changed = true;
            left -= wanted[size_t(i)];
            --sharing;
        }
    }
    for (int i = kFieldPane; i < kPaneCount; ++i)
        if (m_visible[size_t(i)]) widths[size_t(i)] = kept[size_t(i)] ? wanted[size_t(i)] : left / sharing;
    return widths;
}

void FormulaEditorLayout::RecalcPanes(const plat::Rect& area)
{
    plat::Rect& formula = m_panes[kFormulaPane];
    formula = area;
    const int visible = VisiblePaletteCount();
    for (int i = kFieldPane; i < kPaneCount; ++i)
        if (m_visible[size_t(i)]) {
            // The first visible palette alone decides the height of the row; the bottoms of the
            // others are overwritten below.
            formula.top = std::max(formula.top, m_panes[size_t(i)].bottom + kSplitter);
            break;
        }
    LimitFormulaPane(formula);
    if (visible == 0) return;
    const int share = (area.Width() - kSplitter * (visible - 1)) / visible;
    int x = area.left;
    int later = visible;
    plat::Rect* last = nullptr;
    for (int i = kFieldPane; i < kPaneCount; ++i) {
        if (!m_visible[size_t(i)]) continue;
        --later;
        plat::Rect& pane = m_panes[size_t(i)];
        pane.bottom = formula.top - kSplitter;
        pane.left = x;
        // Holds back the minimum width and a gap for each visible palette still to come: with
        // area.right at 434 and three to come, the limit is 413.
        const int limit = area.right - later * (kMinPaletteWidth + kSplitter);
        if (pane.right <= pane.left) pane.right = pane.left + share;
        pane.right = std::min(pane.right, limit);
        x = pane.right + kSplitter;
        last = &pane;
    }
    last->right = area.right;
}

void FormulaEditorLayout::HidePane(int pane, const plat::Rect& area)
{
    if (pane < kFieldPane || pane >= kPaneCount || !m_visible[size_t(pane)]) return;
    m_visible[size_t(pane)] = false;
    const plat::Rect gone = m_panes[size_t(pane)];
    // The nearest visible palette to the right takes over the room: hiding the field palette at 0
    // to 107 makes an operator palette at 109 to 216 start at 0.
    for (int i = pane + 1; i < kPaneCount; ++i)
        if (m_visible[size_t(i)]) {
            m_panes[size_t(i)].left = gone.left;
            RecalcPanes(area);
            return;
        }
    int right = gone.right;
    for (int i = pane - 1; i >= kFieldPane; --i) {
        if (!m_visible[size_t(i)]) continue;
        m_panes[size_t(i)].right = right;
        right = m_panes[size_t(i)].left - kSplitter;
    }
    RecalcPanes(area);
}

void FormulaEditorLayout::ShowPane(int pane, const plat::Rect& area)
{
    if (pane < kFieldPane || pane >= kPaneCount || m_visible[size_t(pane)]) return;
    plat::Rect& shown = m_panes[size_t(pane)];
    m_visible[size_t(pane)] = true;
    bool placed = false;
    for (int i = pane + 1; i < kPaneCount && !placed; ++i)
        if (m_visible[size_t(i)]) {
            plat::Rect& next = m_panes[size_t(i)];
            if (next.left < shown.right + kSplitter) next.left = shown.right + kSplitter;
            placed = true;
        }
    for (int i = pane - 1; i >= kFieldPane && !placed; --i)
        if (m_visible[size_t(i)]) {
            plat::Rect& before = m_panes[size_t(i)];
            // RecalcPanes keeps right edges where it can, so the left neighbour must give way
            // first. With the function palette at 218 to 434, showing the variable palette at 327
            // cuts it to 325; uncut, it would only be limited to 427, leaving the variable palette
            // 5 pixels.
            if (before.right > shown.left - kSplitter) before.right = shown.left - kSplitter;
            shown.top = before.top;
            shown.bottom = before.bottom;
            placed = true;
        }
    if (!placed) {
        shown.left = area.left;
        shown.right = area.right;
    }
    RecalcPanes(area);
}

} // namespace formula
