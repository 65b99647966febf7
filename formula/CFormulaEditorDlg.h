#pragma once
// The Formula Editor: four palettes in a row (fields, operators, functions, variables)
// over the formula window, editing one formula in place. It closes only through its
// closing check, which never loses the edited tree.

#include "formula/CFormulaWnd.h"
#include "formula/CHelpDialog.h"
#include "formula/FormulaEditorLayout.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QToolBar;

namespace formula {

class CFormulaBeginEnd;
class CFormulaEditorDlgTracker;
class CFormulaTree;
class FormulaSet;
struct FieldColumn;

class CFormulaEditorDlg : public CHelpDialog {
public:
    static constexpr int kTemplateId = 401;

    CFormulaEditorDlg(FormulaSet& set, CFormulaBeginEnd& root, QWidget* parent = nullptr);
    ~CFormulaEditorDlg() override;

    CFormulaWnd& FormulaWindow() { return m_formulaWnd; }
    CFormulaTree* Palette(int pane) const { return m_palettes[size_t(pane - FormulaEditorLayout::kFieldPane)]; }
    const FormulaEditorLayout& Layout() const { return m_layout; }
    // The client area below the tool bar where the panes lie.
    plat::Rect PaneArea() const;
    static plat::Rect PaneAreaOf(int width, int height);
    void ShowPane(int pane, bool show);
    void Rearrange();
    // Tool bar and menu commands, routed to the pane that has the focus.
    void OnCommand(int id);
    // Checks, enables or greys the tool bar buttons.
    void UpdateToolBar();
    QAction* ToolBarAction(int id) const;
    // The help context of the pane that has the focus (the editor's own without one).
    int HelpContextForFocus() const;
    // The closing check: true when the editor closed.
    bool CloseEditor();

    // Enter does nothing; Escape and the close box run the closing check.
    void accept() override {}
    void reject() override { CloseEditor(); }

    // The palettes' caption font: MS Sans Serif of height 9, or its Japanese (1041) and
    // Simplified Chinese (2052) forms.
    static plat::LogFont CaptionFont(uint32_t locale);
    // The splitter being dragged, or FormulaEditorLayout::kNoSplitter.
    int DraggedSplitter() const { return m_splitter; }
    const CFormulaEditorDlgTracker& Tracker() const { return *m_tracker; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The line under the tool bar, the panes' sunken edges and the palettes' captions.
    void paintEvent(QPaintEvent* event) override;
    // Splitter drags: a left press on a splitter starts one, any other press cancels it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void BuildFieldTree();
    // The palette text of every column of the field list, in its order: a table column's
    // header text where it has one, else the column's name. A header that another column of
    // the table shares, or that a new label cell holds, gets the column's name beside it.
    std::vector<QString> FieldLabels() const;
    void BuildOperatorTree();
    void BuildFunctionTree();
    void PositionPanes();
    // The pane width each palette asks for to show its labels whole.
    std::array<int, FormulaEditorLayout::kPaneCount> WantedWidths() const;
    void CreateToolBar();
    bool FormulaWindowHasFocus() const;
    bool VariablesHaveFocus() const;
    void BeginSplitterDrag(int splitter);
    void EndSplitterDrag(bool commit);

    FormulaSet& m_set;
    CFormulaBeginEnd& m_root;
    FormulaEditorLayout m_layout;
    bool m_rearrangeOnShow = false;
    std::array<CFormulaTree*, 4> m_palettes{};
    CFormulaWnd m_formulaWnd;
    QToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_actions;
    // The field and call prototypes of the field palette.
    std::vector<std::unique_ptr<CFormulaBase>> m_fieldPrototypes;
    CFormulaEditorDlgTracker* m_tracker = nullptr;
    int m_splitter = FormulaEditorLayout::kNoSplitter;
    plat::Rect m_dragStart;
    plat::Rect m_dragRect;
};

// Runs the editor on a formula (the runner behind "formula-editor").
int RunFormulaEditor(FormulaSet& set, CFormulaBeginEnd& root);

} // namespace formula
