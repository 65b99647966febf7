// The paragraph-model editing window: its module-wide state, creation, destruction, focus
// and the routing of its messages.
#include "objects/text/CZeltEdit.h"

#include "common/TextEditorMessages.h"
#include "objects/text/TextModelLayout.h"

#include "platform/ui/Caret.h"
#include "platform/ui/WindowApi.h"

#include <QLoggingCategory>
#include <QScopeGuard>

#include <exception>
#include <utility>

// Runs one editing session on a module-wide state that belongs to no window object. BeginEditing
// copies the owner's paragraphs into that state, and creating the window then claims g_liveWindow
// in OnCreate, so the preparation has to come before the creation. Messages pass through
// HandleMessage to the handlers, with WindowProc around it to stop exceptions. OnDestroy lays the
// model out, puts it at the owner's address, reports the end and resets the state for the next
// session. The owner's pointer must therefore stay valid until the window is gone.
Q_LOGGING_CATEGORY(lcZeltEdit, "vellumix.zeltedit")

using namespace textmodel;

namespace {

// The settings a window starts with: several paragraphs, broken into lines, each run in
// its own format, at 96 pixels per inch.
ZeltEditState InitialState()
{
    ZeltEditState state;
    state.settings.multipleParagraphs = 1;
    state.settings.multiLine = 1;
    state.settings.characterFormatting = 1;
    return state;
}

ZeltEditState g_state = InitialState();
// The window that edits now; a second one is refused while it lives.
CZeltEdit* g_liveWindow = nullptr;

} // namespace

ZeltEditState& CZeltEdit::State() { return g_state; }

CZeltEdit::CZeltEdit()
    : m_cursor(plat::LoadStandardCursor(plat::IDC_IBEAM)), m_rotatedCursor(plat::LoadStandardCursor(plat::IDC_IBEAM))
{
}

CZeltEdit::~CZeltEdit()
{
    // Close here, while this class still handles the destruction messages.
    if (GetSafeHwnd()) DestroyWindow();
}

bool CZeltEdit::BeginEditing(TextParagraph** ownerModel, const TextLayoutSettings& settings, plat::HWND notifyWindow)
{
    // A live window's caret and working model are in g_state, and the lines below would free them
    // under it.
    if (g_liveWindow) return false;
    // Frees what an earlier preparation left behind when no window followed to hand the model
    // over.
    FreeModel(&g_state.model);
    // The reset also drops the caret paragraph and the selection, which referred to the model just
    // freed.
    g_state = InitialState();
    g_state.settings = settings;
    g_state.ownerModel = ownerModel;
    g_state.notifyWindow = notifyWindow;
    g_state.typingFormat = settings.defaultFormat;
    TextParagraph* last = nullptr;
    for (TextParagraph* source = ownerModel ? *ownerModel : nullptr; source; source = source->next) {
        TextParagraph* copy = NewParagraph();
        copy->text = source->text;
        // NewParagraph supplies a run of its own; it goes, because copies of the source's runs
        // take its place.
        delete copy->firstRun;
        copy->firstRun = nullptr;
        TextRun* lastRun = nullptr;
        for (const TextRun* run = source->firstRun; run; run = run->next) {
            auto* runCopy = new TextRun(*run);
            // The copied links still point into the owner's list, so both are set anew; otherwise
            // edits would reach the owner's runs.
            runCopy->previous = lastRun;
            runCopy->next = nullptr;
            (lastRun ? lastRun->next : copy->firstRun) = runCopy;
            lastRun = runCopy;
        }
        // The editing operations read firstRun without a null test, so a paragraph without runs
        // gets an empty one.
        if (!copy->firstRun) copy->firstRun = new TextRun;
        copy->previous = last;
        (last ? last->next : g_state.model) = copy;
        last = copy;
    }
    if (!g_state.model) g_state.model = NewParagraph();
    NormaliseModel(g_state.model, g_state.settings);
    LayoutModel(g_state.model, g_state.settings);
    return true;
}

bool CZeltEdit::CreateEditor(const plat::Rect& rect, plat::HWND parent, int id)
{
    if (g_liveWindow) return false;
    return Create(std::string(), plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_CLIPSIBLINGS, rect, parent, id);
}

void CZeltEdit::SetLifecycleCallbacks(LifecycleCallback created, LifecycleCallback destroyed, uintptr_t cookie,
                                      uintptr_t context)
{
    m_created = created;
    m_destroyed = destroyed;
    m_cookie = cookie;
    m_context = context;
}

void CZeltEdit::SetBackgroundCallback(BackgroundCallback callback, uintptr_t cookie, uintptr_t context)
{
    m_background = callback;
    m_backgroundCookie = cookie;
    m_backgroundContext = context;
}

void CZeltEdit::SetCursors(plat::HCURSOR cursor, plat::HCURSOR rotatedCursor)
{
    m_cursor = cursor;
    m_rotatedCursor = rotatedCursor;
}

void CZeltEdit::Repaint() { Invalidate(false); }

void CZeltEdit::Notify(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    const plat::HWND target = g_state.notifyWindow;
    // The target can be destroyed before the editor, so its handle is tested at each send.
    if (target && plat::IsWindow(target)) plat::SendMessage(target, message, wParam, lParam);
}

// ---- messages ----------------------------------------------------------------------------

plat::LRESULT CZeltEdit::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // A failing edit must not unwind through the event loop: it is logged and dropped.
    try {
        return HandleMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        qCWarning(lcZeltEdit) << "message" << Qt::hex << message << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcZeltEdit) << "message" << Qt::hex << message << "failed";
    }
    return 0;
}

plat::LRESULT CZeltEdit::HandleMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: return OnCreate();
    case plat::WM_DESTROY:
        DefWindowProc(message, wParam, lParam);
        OnDestroy();
        return 0;
    case plat::WM_CHAR:
        // Tab and Escape are not typed as text: they skip OnChar and get the default handling
        // alone.
        if (wParam == '\t' || wParam == 0x1B) return DefWindowProc(message, wParam, lParam);
        OnChar(static_cast<char32_t>(wParam));
        return DefWindowProc(message, wParam, lParam);
    case plat::WM_KEYDOWN: OnKeyDown(static_cast<int>(wParam)); return 0;
    case plat::WM_LBUTTONDOWN: OnLButtonDown({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)}); return 0;
    case plat::WM_MOUSEMOVE: OnMouseMove({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)}); return 0;
    case plat::WM_LBUTTONUP: OnLButtonUp(); return 0;
    case plat::WM_RBUTTONDOWN:
    case plat::WM_MBUTTONDOWN: SetFocus(); return DefWindowProc(message, wParam, lParam);
    case plat::WM_SETFOCUS:
        DefWindowProc(message, wParam, lParam);
        OnSetFocus();
        return 0;
    case plat::WM_KILLFOCUS:
        DefWindowProc(message, wParam, lParam);
        OnKillFocus();
        return 0;
    // Returning 1 keeps the default handling from setting another cursor.
    case plat::WM_SETCURSOR: plat::SetCursor(m_cursor); return 1;
    case TEM_EDITCOMMAND: return GetSafeHwnd() ? OnEditCommand(wParam) : 0;
    case TEM_SETSELFACE:
    case TEM_SETFACE:
    case TEM_ENABLEFORMAT:
    case TEM_SETBOLD:
    case TEM_SETITALIC:
    case TEM_SETUNDERLINE:
    case TEM_SETVALIGN:
    case TEM_SETHALIGN:
    case TEM_SETFONTSIZE:
    case TEM_STEPFONTSIZE:
    case TEM_SETCHARSCALE:
    case TEM_SETCOLOR:
    case TEM_SETROTATION: return GetSafeHwnd() ? OnFormatCommand(message, wParam, lParam) : 0;
    default: return DefWindowProc(message, wParam, lParam);
    }
}

plat::LRESULT CZeltEdit::OnCreate()
{
    // Checked again at the moment of claiming; -1 from WM_CREATE makes the creation fail.
    if (g_liveWindow && g_liveWindow != this) return -1;
    g_liveWindow = this;
    m_modified = false;
    // WM_SETCURSOR uses m_cursor alone, so for rotated text it is replaced here. SetCursors has to
    // come before the creation for this to pick up its rotated cursor.
    if (g_state.settings.rotation != 0) m_cursor = m_rotatedCursor;
    // Cleared before the call, so one registration gives one call.
    if (LifecycleCallback created = std::exchange(m_created, nullptr)) created(m_cookie, m_context);
    return 0;
}

void CZeltEdit::OnDestroy()
{
    // A window refused by OnCreate may be destroyed too, and must not clear the state of the one
    // that lives.
    if (g_liveWindow != this) return;
    // Whatever happens below, the state is cleared for the next window.
    const auto clear = qScopeGuard([this] {
        // Runs on return or exception, after the callback and the notification: during those,
        // IsModified still answers for the finished session and BeginEditing still refuses. The
        // model is null here if the owner took it.
        FreeModel(&g_state.model);
        m_modified = false;
        const plat::HWND notify = g_state.notifyWindow;
        // The settings and the notify window outlive the reset; the text origin and inner frame go
        // back to zero.
        TextLayoutSettings settings = g_state.settings;
        settings.originX = settings.originY = 0;
        settings.innerFrame = {};
        g_state = InitialState();
        g_state.settings = settings;
        g_state.notifyWindow = notify;
        g_liveWindow = nullptr;
        if (plat::GetCaretOwner() == GetSafeHwnd()) plat::DestroyCaret();
    });
    if (g_state.model) {
        NormaliseModel(g_state.model, g_state.settings);
        LayoutModel(g_state.model, g_state.settings, g_state.originFrozen);
    }
    // The owner takes the edited model over in place of the one it lent.
    if (g_state.ownerModel) {
        // The lent model is freed before its address is overwritten. The exchange leaves
        // g_state.model null, so the guard cannot free what the owner now holds.
        FreeModel(g_state.ownerModel);
        *g_state.ownerModel = std::exchange(g_state.model, nullptr);
    }
    // Called after the hand-over, so the callback finds the edited model at the owner's address.
    if (LifecycleCallback destroyed = std::exchange(m_destroyed, nullptr)) destroyed(m_cookie, m_context);
    if (m_modified) Notify(TEN_CLOSED, 0);
}

void CZeltEdit::OnSetFocus()
{
    if (!g_state.model) return;
    // Confirms that the caret paragraph is still in the list before it is used.
    if (ParagraphIndex(g_state.model, g_state.caretParagraph) >= 0) {
        // PlaceCaret loads the typing format from the run at the caret. Keeping the old one aside
        // preserves a format that was chosen but not yet typed with when the focus leaves and
        // returns.
        const RunFormat typing = g_state.typingFormat;
        PlaceCaret(g_state.caretParagraph, g_state.caretOffset);
        g_state.typingFormat = typing;
    } else {
        // No valid caret yet, as right after BeginEditing: it starts at the text found at point
        // (0, 0).
        const TextHit hit = PointToOffset(g_state.settings, g_state.model, {0, 0});
        PlaceCaret(ParagraphAt(g_state.model, hit.paragraph), hit.offset);
    }
}

void CZeltEdit::OnKillFocus()
{
    // A caret that another window has made in the meantime is left alone.
    if (plat::GetCaretOwner() != GetSafeHwnd()) return;
    plat::HideCaret(GetSafeHwnd());
    plat::DestroyCaret();
}
