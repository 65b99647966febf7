#pragma once
// The formula window of the Formula Editor: shows one formula as indented lines, scrolls
// it, keeps a selected node and edits the tree by drops, pastes and deletions. The rules
// live in FormulaEditState; this class adds painting, input, the clipboard and drags.

#include "formula/FormulaEditState.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Window.h"

#include <functional>

class QMimeData;

namespace formula {
struct FormulaDropRecord;
}

namespace plat {
class DeviceContext;
}

namespace formula {

class CFormulaWnd : public plat::Window {
public:
    // The control id the editor gives the window.
    static constexpr int kControlId = 1003;

    CFormulaWnd();
    ~CFormulaWnd() override;

    // Creates the child window as the editor does.
    bool CreateIn(plat::HWND parent, const plat::Rect& rect);
    // Shows a formula (the tree stays the caller's); post FEM_LAYOUT afterwards.
    void SetFormulaRoot(CFormulaBeginEnd* root);
    CFormulaBeginEnd* FormulaRoot() const { return m_state.Root(); }
    CFormulaBase* CurrentNode() const { return m_state.Current(); }
    void SetCurrentNode(CFormulaBase* node);
    bool Touched() const { return m_state.Touched(); }
    const FormulaEditState& State() const { return m_state; }
    // Called with the notices to the parent, for a parent that is no platform window.
    void SetStateChanged(std::function<void()> changed) { m_stateChanged = std::move(changed); }

    virtual void UpdateScrollBars();
    // The largest right and bottom edge over the tree.
    virtual plat::Point GetFormulaExtent() const;
    // Tracks the "&Formula Wnd" popup of menu 101 at a client point; the chosen command
    // comes back to this window.
    virtual void ShowContextMenu(plat::Point client);

    // The drop target's operations, for data offered at a client point.
    DWORD OnDragEnter(const QMimeData* data, UINT keyState, plat::Point point);
    DWORD OnDragOver(const QMimeData* data, UINT keyState, plat::Point point);
    DWORD OnDragScroll(UINT keyState, plat::Point point);
    void OnDragLeave();
    bool OnDrop(const QMimeData* data, DWORD effect, plat::Point point);
    // The drop target within the formula for a client point; it becomes the current node.
    CFormulaBase* FindDropTarget(plat::Point client);

    // The font of the formula: MS PGothic, 12 pixels, fixed pitch, modern family, Shift-JIS.
    static plat::LogFont FontDescription();
    // The halftone checkerboard in one colour (the other black), for XOR feedback.
    static plat::Brush CheckerBrush(COLORREF color);
    // Drag data of a node: the transfer block under the formula format.
    static QMimeData* MakeDragData(CFormulaBase& node);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    void LayoutFormula();
    void OnScroll(int bar, int code);
    void OnLeftButtonDown(plat::Point client);
    void OnMouseMove(UINT keyState, plat::Point client);
    void OnRightButtonDown(plat::Point client);
    void OnKeyDown(int key);
    void OnCommand(UINT id);
    plat::LRESULT OnDropMessage(const FormulaDropRecord& record);
    void Copy();
    void Cut();
    void Paste();
    void DeleteNode();
    void SyntaxCheck();
    void EnterValue();
    void SwitchSetup();
    // Lays out, repaints, marks the formula touched and tells the editor.
    void Refresh();

    CFormulaBase* HitTestStatements(plat::Point logical, bool dropMode) const;
    // A drop-over answer: the target's acceptor decides on the data's header.
    DWORD DropEffectFor(const QMimeData* data, UINT keyState);
    plat::Point ScrollOffset() const;
    plat::Point ToLogical(plat::Point client) const;
    plat::Rect ClientHighlight(const CFormulaBase& node) const;
    void InvalidateHighlight();
    void DrawSelection(plat::DeviceContext& dc);
    void NotifyParent();

    FormulaEditState m_state;
    plat::Font m_font;
    // A left press on a node that may become a drag once the pointer leaves the start area.
    std::function<void()> m_stateChanged;
    CFormulaBase* m_pressNode = nullptr;
    plat::Point m_pressPoint;
};

} // namespace formula
