#pragma once
// The main frame's scrapbook bar: a combo of the scrapbooks the scrapbook component keeps,
// the scraps of the chosen one in a grid (CScrapBookWnd) with its scroll bar, a small tool
// bar and a context menu of the scrapbook and scrap commands. Dragging the bar's right
// edge changes the number of columns.

#include "common/api/VlxLists.h"
#include "designer/shell/CScrapBookWnd.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Window.h"
#include "resources/panelry/api/CommandIds.h"

#include <QFont>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QMainWindow;
class QToolBar;
class CVellumixView;
class SplitterTrackOverlay;

// What the bar uses of its surroundings: the scrapbook collection, the two options that
// belong to the bar, the main frame's active form view and the main frame's layout.
struct ScrapbookBarHost {
    plat::DispatchDriver* collection = nullptr;
    int* columns = nullptr;            // "ScrapBarWidth", 1 to 4
    std::string* currentLib = nullptr; // "CurrentScrapLib"
    std::function<CVellumixView*()> activeView;
    std::function<void()> relayout;
    // The view inserts a scrap's objects with their bounding rectangle at a point in
    // document units; the drag of a scrap's objects (bounding rectangle in document units)
    // out of the grid runs until the user drops or cancels it.
    std::function<void(CVellumixView& view, VlxObjectList* objects, plat::Point at, const plat::Rect& bounds)>
        dropScrap;
    std::function<void(CScrapBookWnd& window, const VlxObjectList* objects, const plat::Rect& bounds)> dragScrap;
    // The commands of the bar's menu and tool bar that are the main frame's (importing and
    // exporting scrapbooks, hiding the bar).
    std::function<void(unsigned command)> frameCommand;
};
// The host of the running designer (the application's collection and options).
ScrapbookBarHost ApplicationScrapbookHost();

class CScrapbookBar : public plat::Window {
public:
    static constexpr int kBarId = 2003;
    static constexpr int kScrapWindowId = 3000;
    static constexpr int kComboId = 3001;
    static constexpr int kScrollBarId = 0xEA10;
    static constexpr int kToolBarId = 0xE800;
    static constexpr int kColumnWidth = 80;
    static constexpr int kMinColumns = 1;
    static constexpr int kMaxColumns = 4;

    // The bar's commands (the designer resource library's identifiers).
    enum : unsigned {
        kAddScrap = ID_SCRAPBOOK_ADD_SELECTION,
        kRenameScrap = ID_SCRAPBOOK_RENAME_SCRAP,
        kDeleteScrap = ID_SCRAPBOOK_DELETE_SCRAP,
        kNewScrapbook = ID_SCRAPBOOK_NEW,
        kRenameScrapbook = ID_SCRAPBOOK_RENAME,
        kDeleteScrapbook = ID_SCRAPBOOK_DELETE,
        kInsertScrap = ID_SCRAPBOOK_INSERT_SCRAP,
        kMenuCommand = ID_SCRAPBOOK_MENU,
    };

    explicit CScrapbookBar(ScrapbookBarHost host);
    ~CScrapbookBar() override;

    // ---- what the main frame calls ----------------------------------------------------
    // Empties the combo and lists the component's scrapbooks, choosing "CurrentScrapLib".
    void FillCombo();
    // The bar's commands: whether one is the bar's, whether it is enabled now, and running it.
    // Running any other command of the bar's menu or tool bar hands it to the main frame.
    static bool IsScrapbookCommand(unsigned command);
    bool IsCommandEnabled(unsigned command) const;
    void OnCommand(unsigned command);
    // The context menu (the shell shows it at the cursor, which is on the menu button when
    // that opened it).
    void ShowContextMenu();

    // ---- state ------------------------------------------------------------------------
    int Columns() const;
    int BarWidth() const { return m_barWidth; }
    QComboBox* Combo() const { return m_combo; }
    QToolBar* ToolBar() const { return m_toolBar; }
    CScrapBookWnd& ScrapWindow() { return m_scrapWnd; }
    plat::ScrollBar& ScrollBar() { return m_scrollBar; }
    const QFont& Font() const { return m_font; }
    CVellumixView* ActiveView() const { return m_host.activeView ? m_host.activeView() : nullptr; }
    plat::DispatchDriver* Collection() const { return m_host.collection; }
    const ScrapbookBarHost& Host() const { return m_host; }

    // The combo's selection changed.
    void OnScrapbookChanged();

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    // ---- creation and layout (CScrapbookBar.cpp) -------------------------------------
    int OnCreate();
    void RecalcLayout();
    QFont MakeFont() const;

    // ---- commands (CScrapbookBarCommands.cpp) ----------------------------------------
    void NewScrapbook();
    void RenameScrapbook();
    void DeleteScrapbook();
    void AddScrap();
    void RenameScrap();
    void DeleteScrap();
    void InsertScrap();
    void SelectCombo(int index);

    // ---- column splitter (CScrapbookBarSplitter.cpp) ---------------------------------
    bool InSplitterZone(plat::Point point) const;
    void OnLeftButtonDown(plat::Point point);
    void OnMouseMove(plat::Point point);
    void OnLeftButtonUp();
    void EndColumnDrag();
    void DrawTrackLine(int x);

    ScrapbookBarHost m_host;
    QToolBar* m_toolBar = nullptr;
    CScrapBookWnd m_scrapWnd{*this};
    plat::ScrollBar m_scrollBar;
    QComboBox* m_combo = nullptr;
    QFont m_font;
    int m_barWidth = 0;
    bool m_dragging = false;
    int m_dragStartX = 0;
    int m_dragColumns = 0;
    int m_dragBaseX = 0;
    std::unique_ptr<SplitterTrackOverlay> m_overlay;
    // The bar outside the grid takes no drop: a drag over it shows the no-drop cursor.
    CObjectDropTarget m_dropTarget;
};

// The main frame's bar (control 2003), hidden in a dock of frame, after the component was
// initialised with the scrapbook folder; null when it cannot be made.
std::unique_ptr<CScrapbookBar> CreateScrapbookBar(QMainWindow& frame);
