#pragma once
// The child frame of one open form: a sub-window of the main frame around the form view,
// with the rulers above and left of it, the object list bar at its right and a status bar
// with the page tabs below. A hidden filler control takes the view's place in fill mode;
// the frame then installs the fill-mode menu and accelerators. It relays the private
// messages between the view, its bars and the main frame, and owns its document and view.

#include "designer/shell/CommandTarget.h"
#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"
#include "platform/com/Variant.h"
#include "resources/panelry/api/PanelryResources.h"

#include <QMdiSubWindow>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QGridLayout;
class QLabel;
class QMainWindow;
class QStatusBar;
class CChildStatusBar;
class ChildObjectListBar;
class ChildRulerBar;
class CVellumixDoc;
class CVellumixDocTemplate;
class CVellumixView;
class CFillerCtrlHost;
class FrameMessageWindow;

class CChildFrame : public QMdiSubWindow, public CommandTarget {
public:
    CChildFrame(std::unique_ptr<CVellumixDoc> document, CVellumixDocTemplate& docTemplate);
    ~CChildFrame() override;

    CVellumixDoc* Document() const { return m_document.get(); }
    CVellumixView* View() const { return m_view.get(); }
    CFillerCtrlHost* FillerControl() const { return m_filler.get(); }
    QMainWindow* Inner() const { return m_inner; }
    // The handle the view, the bars and the main frame send the frame's messages to.
    plat::HWND Handle() const;

    ChildRulerBar* HorzRuler() const { return m_horzRuler.get(); }
    ChildRulerBar* VertRuler() const { return m_vertRuler.get(); }
    ChildObjectListBar* ObjectListBar() const { return m_objectBar.get(); }
    QStatusBar* StatusBar() const;
    CChildStatusBar* ChildStatusBar() const { return m_statusBar; }

    int WorkMode() const { return m_mode; }
    // The document's title, with " *" while it has unsaved changes.
    void UpdateTitle();
    bool IsPreview() const { return m_preview; }
    int CurrentRecordSet() const { return m_curRecordSet; }
    int RecordSetCount() const { return m_recordSetCount; }
    // The menu and accelerators the main frame shows while this frame is active.
    std::span<const PanelryMenuItem> Menu() const { return m_mode == 2 ? m_fillMenu : m_designMenu; }
    std::span<const PanelryAccelerator> Accelerators() const { return m_accelerators; }

    void OnInitialUpdate();
    // Activation by the main frame's multiple-document area.
    void OnActivated();
    void OnDeactivated();
    // The keys go to the form (its view, or the filler control in fill mode) unless the focus
    // is inside the frame already.
    void TakeKeys();
    void SetZoom(double zoom);
    // The status bar's page, layer and zoom panes.
    void UpdateStatusPanes();

    // The route inside the frame: view, document, frame.
    bool RouteHandles(unsigned command) const;
    bool RouteCommand(unsigned command);
    // The check mark of a command the frame handles; nullopt for one without.
    std::optional<bool> CommandChecked(unsigned command) const;

    bool HandlesCommand(unsigned command) const override;
    void OnCommand(unsigned command) override;

    // Entering fill mode, or the control having opened the form anew: the keys go to the
    // form's first field.
    void FocusFirstField();

    // An event of the filler control (by its dispatch identifier).
    void OnFillerEvent(DISPID id, const std::vector<plat::Variant>& args);

    // The area the frame is shown in, less the steps by which Cascade staggers the
    // area's forms: cascaded forms, and a new one beside others, get a size to work in and
    // stay inside the area whatever size they were tiled to.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A new style brings new system sizes (scroll bars among them): WM_SETTINGCHANGE.
    void changeEvent(QEvent* event) override;

private:
    std::optional<plat::LRESULT> OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    // The active view's handle, or null; relays to the view answer fallback without one.
    plat::LRESULT SendToView(UINT message, plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT fallback);
    plat::LRESULT SendToObjectBar(UINT message, plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT fallback);
    plat::LRESULT SendToMainFrame(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    void CreateBars();
    void CreateStatusBar();
    void SetWorkMode(int mode);
    void SetPreview(bool preview);
    // Shows or hides the rulers, the object list bar and the status bar by the switches,
    // the working mode and the preview flag.
    void ApplyBarRules(bool statusBarByMode = true);
    void OnRefreshObjectBar();
    // Brings the tools shared by every form in line with this form's rotate mode.
    void LineUpToolWithView();
    // WM_SETTINGCHANGE: the frame and the view lay themselves out at the system's sizes.
    void OnSettingChange();
    LONG GetPageName(LONG index, char* buffer) const;
    bool FillerCommandEnabled(unsigned command) const;
    bool RunFillerCommand(unsigned command);
    // Copy, cut, paste and undo outside fill mode: to the in-place editor when one is open,
    // else to the view's own operation.
    bool DesignEditEnabled(unsigned command) const;
    void RunDesignEdit(unsigned command);
    void RebuildFillZoomBox();

    std::unique_ptr<CVellumixDoc> m_document;
    CVellumixDocTemplate& m_template;
    QMainWindow* m_inner = nullptr;
    std::unique_ptr<FrameMessageWindow> m_window;
    QGridLayout* m_grid = nullptr;
    std::unique_ptr<ChildRulerBar> m_horzRuler;
    std::unique_ptr<ChildRulerBar> m_vertRuler;
    std::unique_ptr<ChildObjectListBar> m_objectBar;
    CChildStatusBar* m_statusBar = nullptr;
    QLabel* m_pagePane = nullptr;
    QLabel* m_layerPane = nullptr;
    QLabel* m_zoomPane = nullptr;
    std::unique_ptr<CVellumixView> m_view;
    std::unique_ptr<CFillerCtrlHost> m_filler;

    bool m_rulersOn = true;
    bool m_statusBarOn = true;
    bool m_objectBarOn = false;
    int m_zoom = 0;
    bool m_preview = false;
    int m_mode = 1; // 1 design, 2 fill, 3 an OLE item active in place
    std::span<const PanelryMenuItem> m_fillMenu;
    std::span<const PanelryMenuItem> m_designMenu;
    std::span<const PanelryAccelerator> m_fillAccelerators;
    std::span<const PanelryAccelerator> m_designAccelerators;
    std::span<const PanelryAccelerator> m_accelerators;
    int m_curRecordSet = 0;
    int m_recordSetCount = 1;
    bool m_openingFirstField = false;
};
