/*
 * Keeps one table that ties each handle to its widget, its window object, or the state of a window
 * still waiting for a widget, and turns Qt's events into messages for those windows. Register and
 * RegisterDeferred hand out keys, AttachWidget moves an entry from the deferred state to a widget,
 * and Unregister ends it. Three maps must agree at the end of every locked step: the entries, the
 * index by widget and the index of deferred windows by parent. Changes to them are counted, so
 * that each thread can reuse its last lookup without taking the lock. Timers, posted messages and
 * focus changes all leave through SendMessage.
 */
#include "platform/ui/HandleTable.h"

#include "platform/ui/KeyboardTracker.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PostedMessageEvent.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCleanup.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>

namespace plat {
namespace {

// Lies below the first key given out (0x1000), and keys only grow from there, so no registered
// window gets this value. It has no entry in the table.
constexpr uintptr_t kDesktop = 0x10;

uintptr_t Key(HWND hwnd) { return reinterpret_cast<uintptr_t>(hwnd); }
HWND ToHandle(uintptr_t key) { return reinterpret_cast<HWND>(key); }

// Rich-edit windows ask for their deferred state on nearly every call, many times in a row
// for one handle, and a run of messages (one for each of many items) goes to one window.
// Each thread remembers its last answer of each kind with the count of table changes it was
// read at; any change (a handle registered, given its widget or ended) counts up, so a
// remembered answer is used only while nothing has changed since.
std::atomic<uint64_t> g_tableChanges{0};

template <typename T>
struct LastLookup {
    // All bits set is a count the table does not reach, so a fresh object holds no answer, not
    // even for the null handle, whose key equals the initial 0.
    uint64_t changes = ~uint64_t{0};
    uintptr_t key = 0;
    T* answer = nullptr;
    bool Holds(uintptr_t wanted) const
    {
        // The acquire load pairs with the release in CountTableChange. A matching count means the
        // answer is still current, and that includes a remembered null.
        return key == wanted && changes == g_tableChanges.load(std::memory_order_acquire);
    }
};
thread_local LastLookup<DeferredWindow> t_lastDeferred;
thread_local LastLookup<Window> t_lastWindow;

// Called with the table locked, after the change.
void CountTableChange() { g_tableChanges.fetch_add(1, std::memory_order_release); }

// Handles by (creation order, key).
std::vector<HWND> InOrder(std::vector<std::pair<uint64_t, uintptr_t>> found)
{
    // Pairs compare by their first member, so creation order decides and the key only breaks ties.
    std::sort(found.begin(), found.end());
    std::vector<HWND> handles;
    handles.reserve(found.size());
    for (const auto& item : found) handles.push_back(ToHandle(item.second));
    return handles;
}

} // namespace

// The first call creates the table and fixes its thread, so the QApplication should exist by then:
// the constructor connects to focus changes only if it finds one.
HandleTable& HandleTable::Instance()
{
    // Lives until the process ends; its Qt parts are never touched after QApplication is gone.
    static HandleTable* table = new HandleTable;
    return *table;
}

HandleTable::HandleTable()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Qt delivers posted events in the thread of the receiving object, so this makes posted
        // messages run on the application's thread whichever thread asked for the table first.
        moveToThread(app->thread());
        connect(app, &QApplication::focusChanged, this, &HandleTable::OnFocusChanged);
    }
    // Key state follows input from the first window on.
    KeyboardTracker::Instance();
}

HWND HandleTable::Desktop() { return ToHandle(kDesktop); }

// Registering a widget again returns the handle it already has. A window object is then filled in
// only where there was none: HandleOf may first register a bare widget, and a later call with its
// window keeps that handle. A window already recorded is not replaced.
HWND HandleTable::Register(QWidget* widget, Window* window)
{
    std::lock_guard lock(m_mutex);
    if (!widget) return nullptr;
    if (auto found = m_byWidget.find(widget); found != m_byWidget.end()) {
        Entry& entry = m_entries[found->second];
        if (!entry.window) entry.window = window;
        // Threads may remember a null window for this handle from the time it was bare, and the
        // count makes them look again.
        CountTableChange();
        return ToHandle(found->second);
    }
    // Keys go up by 4 and are not given back: the first is 0x1000, the next 0x1004. The key
    // therefore serves as the creation order too.
    const uintptr_t key = m_next;
    m_next += 4;
    Entry& entry = m_entries[key];
    entry.window = window;
    entry.order = key;
    Track(key, widget);
    CountTableChange();
    return ToHandle(key);
}

HWND HandleTable::RegisterDeferred(Window* window, DeferredWindow state)
{
    std::lock_guard lock(m_mutex);
    const uintptr_t key = m_next;
    m_next += 4;
    Entry& entry = m_entries[key];
    entry.window = window;
    entry.order = key;
    // The parent is read here, before the state is moved into the entry below. ForgetDeferred
    // later finds the key through the same m_parent, so the value must not change while the window
    // is deferred.
    m_deferredByParent[Key(state.m_parent)].insert(key);
    entry.deferred = std::make_unique<DeferredWindow>(std::move(state));
    CountTableChange();
    return ToHandle(key);
}

// The table keeps ownership of the result. The pointer ends when AttachWidget or Unregister drops
// the state, so it should not be held across calls that can do either.
DeferredWindow* HandleTable::DeferredOf(HWND hwnd) const
{
    auto& last = t_lastDeferred;
    if (last.Holds(Key(hwnd))) return last.answer;
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(Key(hwnd));
    // The count is read under the lock, and changes are counted under it too, so the count and the
    // answer belong to the same state of the table.
    last = {g_tableChanges.load(std::memory_order_relaxed), Key(hwnd),
            found == m_entries.end() ? nullptr : found->second.deferred.get()};
    return last.answer;
}

// Does nothing for an unknown handle, a null widget or a window that already has its widget.
void HandleTable::AttachWidget(HWND hwnd, QWidget* widget)
{
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(Key(hwnd));
    if (found == m_entries.end() || !found->second.deferred || !widget) return;
    // The index must be cleared first, as it needs the parent stored in the state that the next
    // line deletes.
    ForgetDeferred(found->first, *found->second.deferred);
    found->second.deferred.reset();
    CountTableChange();
    Track(found->first, widget);
}

void HandleTable::Track(uintptr_t key, QWidget* widget)
{
    Entry& entry = m_entries[key];
    entry.widget = widget;
    entry.rawWidget = widget;
    m_byWidget[widget] = key;
    // The lambda carries the key and not the widget, which is already being torn down when the
    // signal arrives.
    connect(widget, &QObject::destroyed, this, [this, key] { OnWidgetDestroyed(key); });
}

void HandleTable::ForgetDeferred(uintptr_t key, const DeferredWindow& state)
{
    const auto siblings = m_deferredByParent.find(Key(state.m_parent));
    if (siblings == m_deferredByParent.end()) return;
    siblings->second.erase(key);
    // Empty sets are removed, so parents whose deferred children are gone leave nothing behind in
    // the index.
    if (siblings->second.empty()) m_deferredByParent.erase(siblings);
}

// The entry is taken out under the lock, and the rest is undone after it is released, when lookups
// already treat the handle as ended. Calling it again for the same handle does nothing.
void HandleTable::Unregister(HWND hwnd)
{
    std::unique_lock lock(m_mutex);
    auto found = m_entries.find(Key(hwnd));
    if (found == m_entries.end()) return;
    if (found->second.deferred) ForgetDeferred(found->first, *found->second.deferred);
    Entry entry = std::move(found->second);
    m_entries.erase(found);
    CountTableChange();
    // The raw pointer serves as the map key because the QPointer is already null when the widget
    // is being destroyed. It is compared and never followed.
    if (entry.rawWidget) m_byWidget.erase(entry.rawWidget);
    lock.unlock();
    // For a widget that outlives its handle, this keeps its later destruction from reaching
    // OnWidgetDestroyed with an ended key.
    if (entry.widget) disconnect(entry.widget, &QObject::destroyed, this, nullptr);
    entry.timers.clear();
    detail::ReleaseCaptureOf(hwnd);
    detail::DestroyCaretOf(hwnd);
}

bool HandleTable::IsValid(HWND hwnd) const
{
    if (Key(hwnd) == kDesktop) return true;
    std::lock_guard lock(m_mutex);
    return m_entries.count(Key(hwnd)) != 0;
}

// Takes the lock every time: the QPointer becomes null when the widget goes, which is not counted
// as a change, so a remembered answer could outlive the widget.
QWidget* HandleTable::WidgetOf(HWND hwnd) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(Key(hwnd));
    return found == m_entries.end() ? nullptr : found->second.widget.data();
}

uint64_t HandleTable::Changes() const { return g_tableChanges.load(std::memory_order_acquire); }

Window* HandleTable::WindowOf(HWND hwnd) const
{
    auto& last = t_lastWindow;
    if (last.Holds(Key(hwnd))) return last.answer;
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(Key(hwnd));
    last = {g_tableChanges.load(std::memory_order_relaxed), Key(hwnd),
            found == m_entries.end() ? nullptr : found->second.window};
    return last.answer;
}

HWND HandleTable::Find(const QWidget* widget) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_byWidget.find(widget);
    return found == m_byWidget.end() ? nullptr : ToHandle(found->second);
}

// The lock is not held between the two calls, but Register looks the widget up again, so a handle
// given in between is returned and not doubled.
HWND HandleTable::HandleOf(QWidget* widget)
{
    if (!widget) return nullptr;
    if (HWND existing = Find(widget)) return existing;
    return Register(widget, nullptr);
}

HWND HandleTable::RegisteredAncestor(const QWidget* widget) const
{
    for (const QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (HWND hwnd = Find(parent)) return hwnd;
    }
    return nullptr;
}

// The caller holds the lock. The walk goes through unregistered widgets and stops at each
// registered one: for a page holding a plain panel that holds a registered button, the button is
// found, but nothing below the button.
void HandleTable::CollectRegisteredBelow(const QWidget* widget,
                                         std::vector<std::pair<uint64_t, uintptr_t>>& found) const
{
    for (QObject* object : widget->children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (!child) continue;
        if (const auto registered = m_byWidget.find(child); registered != m_byWidget.end()) {
            found.emplace_back(m_entries.at(registered->second).order, registered->second);
        } else {
            CollectRegisteredBelow(child, found);
        }
    }
}

// Only the parent's own subtree is visited: with many windows alive (kept renderers) a scan
// of the whole table on every destroy would make tearing a page down quadratic.
std::vector<HWND> HandleTable::ChildrenOf(HWND hwnd) const
{
    std::vector<std::pair<uint64_t, uintptr_t>> found;
    {
        std::lock_guard lock(m_mutex);
        const auto entry = m_entries.find(Key(hwnd));
        if (entry != m_entries.end() && entry->second.widget) CollectRegisteredBelow(entry->second.widget, found);
        if (const auto deferred = m_deferredByParent.find(Key(hwnd)); deferred != m_deferredByParent.end()) {
            // at() relies on each key in this index having an entry, which holds because
            // ForgetDeferred runs before an entry is erased.
            for (uintptr_t key : deferred->second) found.emplace_back(m_entries.at(key).order, key);
        }
    }
    return InOrder(std::move(found));
}

// Returns a copy, so the caller may destroy the children while going through it.
std::vector<HWND> HandleTable::DeferredChildrenOf(HWND hwnd) const
{
    std::vector<HWND> children;
    std::lock_guard lock(m_mutex);
    if (const auto deferred = m_deferredByParent.find(Key(hwnd)); deferred != m_deferredByParent.end()) {
        for (uintptr_t key : deferred->second) children.push_back(ToHandle(key));
    }
    return children;
}

// Returns 0 for an unknown handle. An id already in use on that window keeps its timer, which
// starts over with the new interval.
UINT_PTR HandleTable::SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs)
{
    std::lock_guard lock(m_mutex);
    auto found = m_entries.find(Key(hwnd));
    if (found == m_entries.end()) return 0;
    auto& timer = found->second.timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        connect(timer.get(), &QTimer::timeout, this, [hwnd, id] { plat::SendMessage(hwnd, WM_TIMER, id, 0); });
    }
    // QTimer takes an int, so a longer interval is cut to the largest one: 0xFFFFFFFF would
    // otherwise turn into -1.
    timer->start(static_cast<int>(std::min<UINT>(elapseMs, 0x7FFFFFFF)));
    return id == 0 ? 1 : id;
}

bool HandleTable::KillTimer(HWND hwnd, UINT_PTR id)
{
    std::unique_ptr<QTimer> timer;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_entries.find(Key(hwnd));
        if (found == m_entries.end()) return false;
        auto it = found->second.timers.find(id);
        if (it == found->second.timers.end()) return false;
        // Ownership leaves the map under the lock, so the id is free for a new SetTimer at once,
        // even while the old timer waits to be deleted.
        timer = std::move(it->second);
        found->second.timers.erase(it);
    }
    // A timer may be killed from its own WM_TIMER handler: delete it once the signal is done.
    timer->stop();
    timer.release()->deleteLater();
    return true;
}

bool HandleTable::event(QEvent* event)
{
    if (event->type() != PostedMessageEvent::Type()) return QObject::event(event);
    const auto* posted = static_cast<PostedMessageEvent*>(event);
    // Checked at delivery and not only when posting, as the window may have ended while the
    // message was queued.
    if (IsValid(posted->hwnd()))
        plat::SendMessage(posted->hwnd(), posted->message(), posted->wParam(), posted->lParam());
    return true;
}

void HandleTable::OnFocusChanged(QWidget* old, QWidget* now)
{
    HWND oldHandle = Find(old);
    HWND newHandle = Find(now);
    if (oldHandle) plat::SendMessage(oldHandle, WM_KILLFOCUS, reinterpret_cast<WPARAM>(newHandle), 0);
    // The handler of WM_KILLFOCUS can destroy either window, so both handles are tested again
    // before the second message.
    if (newHandle && IsValid(newHandle)) {
        plat::SendMessage(newHandle, WM_SETFOCUS, reinterpret_cast<WPARAM>(IsValid(oldHandle) ? oldHandle : nullptr),
                          0);
    }
}

// With a window object, only that object is told, and the entry is not removed here. For a bare
// widget this method ends the handle itself.
void HandleTable::OnWidgetDestroyed(uintptr_t key)
{
    Window* window = WindowOf(ToHandle(key));
    if (window) {
        window->WidgetGone();
        return;
    }
    // Deferred children of a bare widget end with it, as they would in its widget.
    for (HWND child : DeferredChildrenOf(ToHandle(key))) {
        // Looked up anew for each child, since destroying one may already have ended another in
        // the copied list.
        if (Window* deferred = WindowOf(child)) deferred->DestroyWindow();
    }
    Unregister(ToHandle(key));
}

} // namespace plat
