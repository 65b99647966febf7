// Tells windows of the modal states of their top-level windows, installed when this library
// loads. A run belongs to the top-level window of its owner; a run without one belongs to
// the window the user works in (the innermost modal dialog shown, else the active window,
// else the main window). Runs over the same top-level window nest into one state: its
// windows hear of the first beginning and of the last end only. Every run begins without a
// capture: the window holding it lies outside the run, which then could not have the mouse
// (it would go to the holder) nor Return and Escape (they wait for the holder's popup).
#include "platform/core/ModalState.h"
#include "platform/ui/Capture.h"
#include "platform/ui/HandleTable.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QWidget>

#include <map>
#include <vector>

namespace plat {
namespace {

QWidget* ownerTopLevel(HWND owner)
{
    const HandleTable& table = HandleTable::Instance();
    // A window that defers its widget reaches one through its parents.
    for (HWND hwnd = owner; hwnd && table.IsValid(hwnd); hwnd = GetParent(hwnd)) {
        if (QWidget* widget = table.WidgetOf(hwnd)) return widget->window();
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* main = table.WidgetOf(GetMainWindow());
    return main ? main->window() : nullptr;
}

// The window and its child windows within the same top-level window (an owned dialog is a
// top-level window of its own), parents first.
void collectWithin(HWND hwnd, std::vector<HWND>& out)
{
    HandleTable& table = HandleTable::Instance();
    out.push_back(hwnd);
    for (HWND child : table.ChildrenOf(hwnd)) {
        const QWidget* widget = table.WidgetOf(child);
        if (!widget || !widget->isWindow()) collectWithin(child, out);
    }
}

class ModalStates {
public:
    void Begin(HWND owner)
    {
        // The holder hears WM_CAPTURECHANGED and ends what it was tracking.
        if (GetCapture()) ReleaseCapture();
        QWidget* top = ownerTopLevel(owner);
        const HWND topHwnd = top ? HandleTable::Instance().HandleOf(top) : nullptr;
        m_runs.push_back(topHwnd);
        if (!topHwnd) return;
        State& state = m_states[topHwnd];
        if (state.depth++ > 0) return;
        collectWithin(topHwnd, state.windows);
        for (HWND hwnd : state.windows) {
            if (Window* window = Window::FromHandle(hwnd)) window->BeginModalState();
        }
    }

    void End()
    {
        // An observer added while a run was going on hears its end without its beginning.
        if (m_runs.empty()) return;
        const HWND topHwnd = m_runs.back();
        m_runs.pop_back();
        const auto found = m_states.find(topHwnd);
        if (found == m_states.end() || --found->second.depth > 0) return;
        const std::vector<HWND> windows = std::move(found->second.windows);
        m_states.erase(found);
        // Handles are never reused: a window gone meanwhile is simply not found.
        for (HWND hwnd : windows) {
            if (Window* window = Window::FromHandle(hwnd)) window->EndModalState();
        }
    }

private:
    struct State {
        int depth = 0;
        std::vector<HWND> windows; // the windows told of the beginning
    };
    std::vector<HWND> m_runs; // the top-level window of each run going on, innermost last
    std::map<HWND, State> m_states;
};

[[maybe_unused]] const int modalStatesObserver = AddModalStateObserver([](HWND owner, bool begins) {
    static ModalStates states;
    if (begins) {
        states.Begin(owner);
    } else {
        states.End();
    }
});

} // namespace
} // namespace plat
