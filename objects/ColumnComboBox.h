#pragma once
// The multi-column drop-down list of a combo box's fill-in window. The control itself stays
// hidden; only its drop-down appears, a popup that draws every row from the list's own table
// (fixed row heights, no sorting). Choosing a row copies its cells into the combo box object
// and makes the value column's text the field's text.

#include "common/AutoFillTable.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>
#include <vector>

class QFont;
class QPainter;
class ColumnComboPopup;

class CColumnComboBox : public plat::Window {
public:
    CColumnComboBox();
    ~CColumnComboBox() override;

    // The combo box object (not referenced: it owns the fill-in window that owns this list).
    void SetOwner(IUnknown* owner) { m_owner = owner; }
    IUnknown* Owner() const { return m_owner; }

    // Empties the table and makes rows x columns empty cells, each column 4 pixels wide.
    // FALSE for negative counts or when the table cannot take them.
    BOOL InitTable(LONG rows, LONG columns);
    // Widens the column to the trimmed text's width in the list font + 12, at most 400; a
    // column that would be exactly 12 (an empty text) becomes 80.
    void FitColumnWidth(LONG column, const std::string& text);
    // One list entry per table row; the entries are drawn from the table.
    void ResetItems();
    // The selected row into the owner: its cells as the chosen row, the value column's text
    // as the field's text; then the parent hears CBN_SELCHANGE (it takes the focus back).
    void OnSelChange();

    // The list font: the given face at `tenthsOfPoint` / 10 points. FALSE when it cannot be made.
    BOOL CreateListFont(const std::string& face, int tenthsOfPoint, bool bold, bool italic);
    void DeleteListFont();
    const QFont* ListFont() const { return m_font.get(); }

    CAutoFillTable& Table() { return m_table; }
    const CAutoFillTable& Table() const { return m_table; }
    const std::vector<int>& ColumnWidths() const { return m_widths; }
    int ValueColumn() const { return m_valueColumn; }
    void SetValueColumn(int column) { m_valueColumn = column; }
    const std::string& ValueText() const { return m_valueText; }

    // Entries of the list (ResetItems makes one per table row) and the current selection.
    int GetCount() const { return m_itemCount; }
    int GetCurSel() const { return m_curSel; }
    void SetCurSel(int index);
    // Row heights: the selection field (index -1) and every list entry (any other index).
    void SetItemHeight(int index, int height);
    int GetItemHeight(int index) const { return index < 0 ? m_fieldHeight : m_itemHeight; }
    void SetDroppedWidth(int width) { m_droppedWidth = width; }
    int GetDroppedWidth() const { return m_droppedWidth; }

    // Drops the list down under the control's rectangle, or closes it. Closing notifies the
    // parent with a close-up (CBN_CLOSEUP through WM_COMMAND).
    void ShowDropDown(bool show);
    bool GetDroppedState() const;
    // The drop-down's rectangle in screen pixels while it is shown.
    plat::Rect DroppedRect() const;
    // The left and right edges of the screen the given window is on (the primary screen's
    // width from the system metrics when the window has none).
    static void ScreenSpan(plat::HWND window, int* left, int* right);
    // The row a user chooses: selects it, applies it and closes the list.
    void ChooseRow(int index);

    // Draws entry `index` into rect (the popup's pixels), selected or not.
    void DrawItem(QPainter& painter, int index, const plat::Rect& rect, bool selected) const;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    friend class ColumnComboPopup;
    // The drop-down went away (chosen, cancelled or clicked outside): tell the parent.
    void PopupClosed();

    bool m_quietClose = false;

    IUnknown* m_owner = nullptr;
    std::string m_valueText;
    std::unique_ptr<QFont> m_font;
    CAutoFillTable m_table;
    std::vector<int> m_widths;
    int m_valueColumn = -1;
    int m_itemCount = 0;
    int m_curSel = -1;
    int m_fieldHeight = 0;
    int m_itemHeight = 0;
    int m_droppedWidth = 0;
    std::unique_ptr<ColumnComboPopup> m_popup;
};
