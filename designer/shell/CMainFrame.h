#pragma once
// The designer's main frame: the child frames of the open forms in a multiple-document area,
// the menus, accelerators and tool bars of the designer resource library, the status bar and
// the working mode, each mode with its own tool bars and saved dock layout. Its window
// answers the frames' private messages, and it filters the keys of the whole program first
// (the boxes on its tool bars, Delete for the selection).

#include "designer/shell/CommandTarget.h"
#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"
#include "resources/panelry/api/CommandIds.h"
#include "resources/panelry/api/PanelryResources.h"

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <span>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class CChildFrame;
class CAttachedEdit;
class CDropDownChooser;
class CFontNameCombo;
class CImportObjectBar;
class CUndoRedoButton;
class CMainFrameText;
class CRecordSetEdit;
class CToolBarEdit;
class CZoomEdit;
class CScrapbookBar;
class FrameMessageWindow;

class CMainFrame : public QMainWindow, public CommandTarget {
public:
    CMainFrame();
    ~CMainFrame() override;

    bool Create();
    plat::HWND Handle() const;
    void BringToFront();

    void AddChildFrame(CChildFrame* frame);
    CChildFrame* ActiveChildFrame() const;
    QMdiArea* MdiArea() const { return m_mdiArea; }

    // The command's action (made on first use) and the route of a command.
    QAction* Action(unsigned command);
    void RouteCommand(unsigned command);
    bool IsCommandHandled(unsigned command) const;
    // Enables and checks each action by the route, and follows the lock keys.
    void UpdateCommandUI();
    // Installs the menu and accelerators of the active child frame (or the frame's own).
    void UpdateMenus();
    // The Window menu lists the open forms each time it opens (CMainFrameWindowMenu.cpp).
    void ListWindowsInWindowMenu();
    // The File menu lists the recent files each time it opens (CMainFrameRecentFiles.cpp).
    void ListRecentFilesInFileMenu();

    int WorkMode() const { return m_nWorkMode; }
    // FFM_SETMODE: saves the old mode's dock layout, hides its bars and shows the new mode's.
    void SetWorkMode(int mode, bool delayed = false);
    // Places and shows the top bars of the mode where they go on a screen of that width
    // when no layout of the mode was saved.
    void ApplyDefaultBarLayout(int mode, int screenWidth);
    // The print preview starts (mode 4) or ends (back to design).
    void SetPreviewMode(bool preview);
    // Saves the current layout and closes every child frame; false when one stays open.
    bool CloseFrame();
    // A child frame went away; the last one returns the frame to mode 0.
    void ChildFrameClosed(CChildFrame* frame);
    // FFM_REDRAW to every child frame.
    void RedrawAllFrames();

    QToolBar* ToolBar(int controlId) const;
    QComboBox* ZoomBox() const { return m_cmbZoom; }
    QComboBox* FillZoomBox() const { return m_cmbFillZoom; }
    QComboBox* FontSizeBox() const { return m_cmbFontSize; }
    QComboBox* FontNameBox() const;
    CFontNameCombo* FontNameCombo() const { return m_cmbFontName.get(); }
    QComboBox* LineSpacingBox() const { return m_cmbLineSpacing; }
    QLineEdit* RecordSetBox() const;
    QLabel* Indicator(int index) const { return m_indicators[index]; }
    int Zoom() const { return m_nZoom; }
    int RecordSetCount() const { return m_nRecordSetCount; }
    // The fill-zoom box's items, and its text for a magnification in percent.
    void SetFillZoomItems(const QStringList& items);
    void ShowFillZoom(int percent);

    // The keyboard filter for one key pressed while focus has the focus: true when the
    // frame took it.
    bool FilterKeyDown(QWidget* focus, int virtualKey);

    bool HandlesCommand(unsigned command) const override;
    void OnCommand(unsigned command) override;

    // ---- text attribute commands and their cache (CMainFrameText*.cpp) ----
    CMainFrameText* TextAttributes() const { return m_text.get(); }
    CScrapbookBar* ScrapbookBar() const { return m_scrapBar.get(); }

    // ---- bar toggles, document, template, folder and scrapbook commands, help
    //      (CMainFrameFrameCommands.cpp, CMainFrameHelp.cpp) ----
    static bool IsFrameCommand(unsigned command);
    bool IsFrameCommandEnabled(unsigned command) const;
    std::optional<bool> IsFrameCommandChecked(unsigned command) const;
    void OnFrameCommand(unsigned command);
    // The file, template, document information and scrapbook commands are off while an
    // OLE item is active in place (mode 3), whoever handles them.
    bool IsBlockedByWorkMode(unsigned command) const;
    // The help context (as WM_COMMANDHELP carries it) of the window under a help-mode click.
    unsigned HelpContextAt(QWidget* widget) const;

    // The add-in object bar (created hidden in tool bar 2002).
    CImportObjectBar* ImportObjectBar() const { return m_importBar.get(); }
    // ---- the scrapbook and add-in bars' toggles, the add-in types, the undo and redo
    //      buttons without a form (CMainFrameBarCommands.cpp) ----
    static bool IsBarCommand(unsigned command);
    bool IsBarCommandEnabled(unsigned command) const;
    std::optional<bool> IsBarCommandChecked(unsigned command) const;
    void OnBarCommand(unsigned command);
    // A form in design mode, not previewed, with an add-in library loaded.
    bool AddInToolsEnabled() const;
    void UpdateBarButtons();

    // ---- the undo and redo steps chooser (CMainFrameChooser.cpp) ----
    CDropDownChooser* StepChooser() const { return m_chooser.get(); }
    // Opens the chooser of the active view's undo (ID_EDIT_UNDO_LIST) or redo (ID_EDIT_REDO_LIST)
    // steps under the tool bar's undo or redo button; false when it did not open.
    bool OpenStepChooser(unsigned command);
    // The two-part undo (0) and redo (1) buttons, made where tool bars are not flat.
    CUndoRedoButton* UndoRedoButton(int kind) const { return m_undoRedoButtons[kind].get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    std::optional<plat::LRESULT> OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    // WM_SETMESSAGESTRING: the status bar shows string id of the resource library, or, when
    // id is 0, the text text points at (nothing when that is null).
    void ShowMessageString(plat::WPARAM id, plat::LPARAM text);
    QToolBar* CreateBar(int controlId, unsigned resource, unsigned title);
    void CreateBars();
    void CreateZoomBoxes();
    void CreateTextBarBoxes();
    void CreateRecordSetBox();
    void CreateIndicators();
    void CreateImportObjectBar();
    // The undo and redo buttons' list parts: the two-part buttons, or the tool buttons'
    // drop-down arrows on flat tool bars.
    void CreateUndoRedoButtons();
    void SaveBarState(const char* name, std::initializer_list<int> hide);
    bool LoadBarState(const char* name);
    void SaveCurrentBarState();
    void LoadMainBarState();
    void LoadDesignBarState();
    void LoadFillerBarState();
    // Saves the old mode's layout and hides its bars, then shows the new mode's.
    void SwitchWorkMode(int mode);
    void OnZoomBox(QComboBox* box);
    void OnSubWindowActivated(QMdiSubWindow* sub);
    bool FilterReturn(QWidget* focus);
    // Before a key can be a shortcut: true when the widget with the focus keeps it for its
    // own editing; else the commands that own the key are enabled as the moment stands.
    bool KeepsOwnKey(QWidget* focus, const QKeyEvent& key) const;
    void RefreshShortcutOwners(const QKeyEvent& key);
    // The fill-zoom box's Return: true when the magnification changed.
    bool ApplyFillZoom();
    std::optional<plat::LRESULT> OnFrameMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    void ToggleBar(int controlId);
    void OnDocumentInfo();
    void OnFolderOptions();
    void OnScrapbookImport();
    // Opens topic (0: the default topic) of the help folder; false when nothing opened.
    bool OpenHelpTopic(unsigned topic);
    bool OnCommandHelp(plat::LPARAM context);
    void OnContextHelp();
    // WM_ACTIVATE: the frame became the active window.
    void OnFrameActivated();

    int m_nWorkMode = 0;
    // A mode switch is under way; a mode asked for meanwhile waits for its end.
    bool m_switchingMode = false;
    std::optional<int> m_waitingMode;
    int m_nZoom = 0;
    int m_nRecordSetCount = 0;
    int m_nCurRecordSet = 0;
    std::unique_ptr<FrameMessageWindow> m_window;
    QMdiArea* m_mdiArea = nullptr;
    QPointer<QMdiSubWindow> m_activeSub;
    std::map<unsigned, QAction*> m_actions;
    std::map<int, QToolBar*> m_bars;
    QComboBox* m_cmbZoom = nullptr;
    QComboBox* m_cmbFillZoom = nullptr;
    QComboBox* m_cmbFontSize = nullptr;
    std::unique_ptr<CFontNameCombo> m_cmbFontName;
    QComboBox* m_cmbLineSpacing = nullptr;
    // The boxes' edit fields: the zoom boxes', the font-size box's, the line-spacing box's and
    // the record-set box.
    std::unique_ptr<CZoomEdit> m_editZoom;
    std::unique_ptr<CZoomEdit> m_editFillZoom;
    std::unique_ptr<CAttachedEdit> m_editFontSize;
    std::unique_ptr<CToolBarEdit> m_editLineSpacing;
    std::unique_ptr<CRecordSetEdit> m_editRecordSet;
    QLabel* m_indicators[3] = {};
    const PanelryMenuItem* m_shownMenu = nullptr;
    const PanelryAccelerator* m_shownAccelerators = nullptr;
    std::unique_ptr<CMainFrameText> m_text;
    std::unique_ptr<CScrapbookBar> m_scrapBar;
    bool m_helpMode = false;
    std::unique_ptr<CImportObjectBar> m_importBar;
    std::unique_ptr<CDropDownChooser> m_chooser;
    std::unique_ptr<CUndoRedoButton> m_undoRedoButtons[2];
};
