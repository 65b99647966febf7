#pragma once
// The designer's main frame: the child frames of the open forms in a multiple-document area,
// the menus, accelerators and tool bars of the designer resource library, the status bar and
// the working mode, each mode with its own tool bars and saved dock layout.

#include "designer/shell/CommandTarget.h"
#include "platform/ui/Handles.h"

#include <QMainWindow>
#include <map>

class QAction;
class QComboBox;
class QMdiArea;
class QToolBar;
class CChildFrame;

class CMainFrame : public QMainWindow, public CommandTarget {
public:
    CMainFrame();
    ~CMainFrame() override;

    bool Create();
    plat::HWND Handle();
    void BringToFront();

    void AddChildFrame(CChildFrame* frame);
    CChildFrame* ActiveChildFrame() const;
    QMdiArea* MdiArea() const { return m_mdiArea; }

    // The command's action (made on first use) and the route of a command.
    QAction* Action(unsigned command);
    void RouteCommand(unsigned command);
    bool IsCommandHandled(unsigned command) const;
    // Enables each action by whether a link of the route handles it.
    void UpdateCommandUI();

    int WorkMode() const { return m_nWorkMode; }
    // FFM_SETMODE: saves the old mode's dock layout, hides its bars and shows the new mode's.
    void SetWorkMode(int mode, bool delayed = false);
    // A child frame went away; the last one returns the frame to mode 0.
    void ChildFrameClosed();

    QToolBar* ToolBar(int controlId) const;
    QComboBox* ZoomBox() const { return m_cmbZoom; }
    QComboBox* FillZoomBox() const { return m_cmbFillZoom; }
    QComboBox* FontSizeBox() const { return m_cmbFontSize; }

    bool HandlesCommand(unsigned command) const override;
    void OnCommand(unsigned command) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QToolBar* CreateBar(int controlId, unsigned resource, unsigned title);
    void CreateBars();
    void ShowMenuOf(bool documents);
    void SaveBarState(const char* name, std::initializer_list<int> hide);
    bool LoadBarState(const char* name);
    void LoadMainBarState();
    void LoadDesignBarState();
    void LoadFillerBarState();
    void OnZoomBox(QComboBox* box);

    int m_nWorkMode = 0;
    int m_nZoom = 0;
    QMdiArea* m_mdiArea = nullptr;
    std::map<unsigned, QAction*> m_actions;
    std::map<int, QToolBar*> m_bars;
    QComboBox* m_cmbZoom = nullptr;
    QComboBox* m_cmbFillZoom = nullptr;
    QComboBox* m_cmbFontSize = nullptr;
    bool m_documentMenu = false;
};
