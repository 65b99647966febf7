#pragma once
// A small owner-painted list of a page's layers: a header, per row the layer's flag as a
// check box and its name, a vertical scroll bar and an in-place edit of the current name.
// The window edits the layers it is given in place; the owner owns the list, learns of
// every stored change through its modified flag and of a new current row through a call.

#include "common/api/VlxLists.h"
#include "designer/pages/DesignerEdits.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Window.h"

#include <QFont>

#include <functional>
#include <string>

class CVlxLayerBase;

// Begins editing the current name; cancels an edit (1 when one was open) restoring the
// name it began with; stores the edit's text and keeps editing.
constexpr UINT ELM_REFRESH = 0x7ED;
constexpr UINT ELM_CANCELEDIT = 0x7EE;
constexpr UINT ELM_SAVEEDIT = 0x7EF;

class CEditableListWnd : public plat::Window {
public:
    static constexpr int kHeaderHeight = 21;
    static constexpr int kCheckWidth = 21;
    static constexpr int kEditId = 2;
    static constexpr int kNameCharacters = 64;

    CEditableListWnd() = default;
    ~CEditableListWnd() override;

    // The font description, filled before the window is created; rows are |lfHeight| + 5
    // pixels high.
    plat::LogFont m_logFont;
    // The owner's modified flag, set to TRUE on every stored flag or name.
    BOOL* m_modified = nullptr;
    // Tells the owner that a click made another row current.
    std::function<void()> m_onCurrentChanged;

    // Shrinks rect's height to whole rows (rect in, rect out).
    void RecalcLayout(plat::Rect* rect);
    // The owner's layers; the window deletes a layer it removes.
    void SetItemList(VlxLayerList* items) { m_items = items; }
    // Brings the scroll bar in line with the item count and scrolls to the top.
    void SetItems();
    void SetCurSel(int index);
    int GetCurSel() const { return m_current; }
    // index -1 appends; 0 to count - 1 inserts before that item; other indexes do nothing.
    void InsertItem(CVlxLayerBase* item, int index);
    void DeleteItem(int index);

    int RowHeight() const;
    int VisibleRows() const { return m_visibleRows; }
    int TopIndex() const;
    bool IsEditing() const { return m_edit.GetSafeHwnd() != nullptr; }
    QLineEdit* Editor() const { return m_edit.Edit(); }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    int Count() const;
    void SetModified();
    void BeginEdit();
    // Stores the edit's text as the current name; closes the edit unless keepOpen.
    void StoreEdit(bool keepOpen);
    void CloseEdit();
    void OnLeftButtonDown(plat::Point point);
    void OnKey(UINT key);
    void OnVScroll(UINT request, int thumb);
    void ScrollTo(int top);
    void EnsureVisible();
    bool CurrentVisible() const;
    void DrawRows(QPainter& painter, const plat::Rect& client);
    void DrawHeader(QPainter& painter, const plat::Rect& client);

    int m_visibleRows = 0;
    VlxLayerList* m_items = nullptr;
    CListItemEdit m_edit;
    QFont m_font;
    int m_current = 0;
    std::string m_savedText;
};
