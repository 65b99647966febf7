#pragma once
// The process's table of window handles: handle -> widget and window object. Handles are
// tokens that are never reused, so a stale handle is recognised instead of reaching a new
// window. Timers live with their handle and end with it. One user-interface thread uses
// the windows; the table itself is guarded so that a handle can be tested from anywhere.
// A window that defers its widget holds a handle without one, with its state kept here.

#include "platform/ui/DeferredWindow.h"
#include "platform/ui/Handles.h"
#include "platform/com/ComBase.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

class QTimer;

namespace plat {

class Window;

class HandleTable : public QObject {
public:
    static HandleTable& Instance();

    // A handle for the widget; its window object (null for a bare widget) receives the
    // messages. When Qt deletes the widget the handle ends and the window is told.
    HWND Register(QWidget* widget, Window* window);
    // A handle for a window that has no widget yet; the table keeps its state until
    // AttachWidget gives it one.
    HWND RegisterDeferred(Window* window, DeferredWindow state);
    // The state of a window that has no widget yet, or null.
    DeferredWindow* DeferredOf(HWND hwnd) const;
    // Gives a deferred window its widget; the handle stays the same.
    void AttachWidget(HWND hwnd, QWidget* widget);
    // Ends the handle: its timers stop, capture and caret go.
    void Unregister(HWND hwnd);

    bool IsValid(HWND hwnd) const;
    QWidget* WidgetOf(HWND hwnd) const;
    Window* WindowOf(HWND hwnd) const;
    // Counts every change of the table (a handle registered, given its widget or ended): an
    // answer read at one count holds while the count stays.
    uint64_t Changes() const;
    // The handle of a registered widget, or null.
    HWND Find(const QWidget* widget) const;
    // The handle of the widget, registering a bare widget when it has none.
    HWND HandleOf(QWidget* widget);
    // The nearest registered ancestor of a widget (not the widget itself), or null.
    HWND RegisteredAncestor(const QWidget* widget) const;
    // Registered windows whose nearest registered ancestor is hwnd, and deferred windows
    // whose parent it is, in creation order.
    std::vector<HWND> ChildrenOf(HWND hwnd) const;
    // Only the deferred ones; safe while widgets are being deleted.
    std::vector<HWND> DeferredChildrenOf(HWND hwnd) const;

    // The desktop: a valid handle without a widget; children of it are top-level windows.
    static HWND Desktop();

    UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs);
    bool KillTimer(HWND hwnd, UINT_PTR id);

    // Posted messages arrive here and are delivered if their window still exists.
    bool event(QEvent* event) override;

private:
    HandleTable();
    void OnFocusChanged(QWidget* old, QWidget* now);
    void OnWidgetDestroyed(uintptr_t key);
    void Track(uintptr_t key, QWidget* widget);
    void ForgetDeferred(uintptr_t key, const DeferredWindow& state);
    // Registered widgets below widget whose nearest registered ancestor it is.
    void CollectRegisteredBelow(const QWidget* widget, std::vector<std::pair<uint64_t, uintptr_t>>& found) const;

    struct Entry {
        QPointer<QWidget> widget;
        const QWidget* rawWidget = nullptr;
        Window* window = nullptr;
        uint64_t order = 0;
        std::unique_ptr<DeferredWindow> deferred;
        std::map<UINT_PTR, std::unique_ptr<QTimer>> timers;
    };
    mutable std::recursive_mutex m_mutex;
    std::unordered_map<uintptr_t, Entry> m_entries;
    std::unordered_map<const QWidget*, uintptr_t> m_byWidget;
    // Windows without a widget by their parent's key; keys grow, so a set is creation order.
    std::unordered_map<uintptr_t, std::set<uintptr_t>> m_deferredByParent;
    uintptr_t m_next = 0x1000;
};

} // namespace plat
