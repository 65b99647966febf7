#pragma once
// The status bar of a child frame: the page tabs over pane 0, then the current page's name
// (pane 1, stretching), the current layer's name (pane 2) and the zoom (pane 3). A press on
// pane 1, 2 or 3 asks the main frame for the page, layer or zoom dialog; the bar passes the
// page tabs' requests on to the frame and the frame's PTM_SETPAGE on to the tabs.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"
#include "resources/panelry/api/CommandIds.h"

#include <QStatusBar>

#include <memory>
#include <optional>

class QLabel;
class FrameMessageWindow;
namespace plat {
class Window;
}

class CChildStatusBar : public QStatusBar {
public:
    static constexpr int kPageTabsId = 1000;
    static constexpr int kHeight = 21;
    // Commands a press on the page, layer and zoom panes posts to the main frame.
    static constexpr unsigned kPageDialogCommand = ID_FORM_PAGES;
    static constexpr unsigned kLayerDialogCommand = ID_FORM_LAYERS;
    static constexpr unsigned kZoomDialogCommand = ID_ZOOM_OTHER;

    // frame: the window the tabs' requests go to (the child frame).
    CChildStatusBar(plat::HWND frame, QWidget* parent = nullptr);
    ~CChildStatusBar() override;

    // Gives the bar its handle (control id) and creates the page tabs (the designer's
    // own unless tabs are given); false when the bar's window cannot be made.
    bool Create(int id, std::unique_ptr<plat::Window> tabs = nullptr);
    plat::HWND Handle() const;
    plat::Window* PageTabs() const { return m_pageTabs.get(); }
    // Pane 1 page, 2 layer, 3 zoom.
    QLabel* Pane(int index) const { return m_panes[index - 1]; }
    // The pane's rectangle in the bar's coordinates (0 to 3).
    QRect PaneRect(int index) const;

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<plat::LRESULT> OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    void PlacePageTabs();

    plat::HWND m_frame;
    std::unique_ptr<FrameMessageWindow> m_window;
    std::unique_ptr<plat::Window> m_pageTabs;
    QWidget* m_tabsPane = nullptr;
    QLabel* m_panes[3] = {};
};
