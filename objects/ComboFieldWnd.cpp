// The combo box's fill-in window: creation, its life, focus, cursor and painting. The list's
// sources are in ComboFieldWndFill.cpp.
#include "objects/ComboFieldWnd.h"

#include "common/FieldWindowPaint.h"
#include "common/RichTextWnd.h"
#include "document/api/IFileComponent.h"
#include "objects/FieldWindowBounds.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WindowApi.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <utility>

namespace {

constexpr int kDropButtonWidth = 16;
constexpr int kListId = 3;
constexpr int kRendererId = 1;
constexpr int kEditorId = 1;
// The list control's rectangle height; only its drop-down shows.
constexpr int kListHeight = 600;
// The list font: the format's face at 12 points, in tenths of a point.
constexpr int kListFontTenths = 120;

template <class T>
plat::ComPtr<T> Ask(IUnknown* owner, REFIID iid)
{
    // The result is empty when there is no owner or it lacks the interface, so callers test it
    // before use.
    plat::ComPtr<T> result;
    if (owner) owner->QueryInterface(iid, result.PutVoid());
    return result;
}

// Hands the keys that drop the list to the fill-in window before the editor sees them.
class ListKeys : public QObject {
public:
    explicit ListKeys(CComboFieldWnd& window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers().testFlag(Qt::AltModifier);
        // F4 together with Alt is left alone, since that combination closes windows; the Down key
        // needs Alt, as plain Down moves the caret in the editor.
        const bool f4 = key->key() == Qt::Key_F4 && !alt;
        const bool altDown = key->key() == Qt::Key_Down && alt;
        if (!f4 && !altDown) return QObject::eventFilter(watched, event);
        m_window.ComboWndFillList();
        // Returning true ends the event here, so the editor does not act on the key as well.
        return true;
    }

private:
    CComboFieldWnd& m_window;
};

} // namespace

CComboFieldWnd::CComboFieldWnd() = default;

CComboFieldWnd::~CComboFieldWnd()
{
    // The window goes while the list and callbacks still exist, because OnDestroyed uses them.
    if (GetSafeHwnd()) DestroyWindow();
}

void CComboFieldWnd::SetOwner(IUnknown* owner)
{
    m_owner = owner;
    m_list.SetOwner(owner);
}

// Both callbacks and their arguments must be set before ComboWndCreate: the open callback runs
// during the window's creation, from WM_CREATE.
void CComboFieldWnd::SetOpenCallback(TextEditCallback open) { m_open = open; }
void CComboFieldWnd::SetCloseCallback(TextEditCallback close) { m_close = close; }

void CComboFieldWnd::SetCallbackArgs(uintptr_t first, uintptr_t second)
{
    m_first = first;
    m_second = second;
}

IFileComponent* CComboFieldWnd::Document() const
{
    plat::ComPtr<IObjComponent> core = Ask<IObjComponent>(m_owner, IID_IObjComponent);
    IUnknown* document = core ? core->GetDocument() : nullptr;
    if (!document) return nullptr;
    plat::ComPtr<IFileComponent> file;
    if (FAILED(document->QueryInterface(IID_IFileComponent, file.PutVoid()))) return nullptr;
    // The object holds the document for as long as this window exists.
    return file.Get();
}

bool CComboFieldWnd::AllowsTyping() const
{
    plat::ComPtr<IObjComponent> core = Ask<IObjComponent>(m_owner, IID_IObjComponent);
    // This decides between the two forms of the field. With fillIn set a real editor is created;
    // without it, or without a binding, the window only draws the text and the list is the way to
    // change it.
    const auto* binding = core ? static_cast<const DataBindingBlock*>(core->GetDataBinding()) : nullptr;
    return binding && binding->fillIn != 0;
}

plat::Rect CComboFieldWnd::TextArea() const
{
    // Text area and button split the client area without overlap: a width of 200 gives 0 to 184
    // for the text and 184 to 200 for the button. In a very narrow field the text width can fall
    // to zero or below, which OnPaint checks.
    plat::Rect area = GetClientRect();
    area.right -= kDropButtonWidth;
    return area;
}

plat::Rect CComboFieldWnd::DropButton() const
{
    plat::Rect button = GetClientRect();
    button.left = button.right - kDropButtonWidth;
    return button;
}

BOOL CComboFieldWnd::ComboWndCreate(LONG left, LONG top, LONG right, LONG bottom, plat::Window* parent, LONG id,
                                    const std::optional<plat::Rect>& bounds)
{
    plat::ComPtr<ITextObject> text = Ask<ITextObject>(m_owner, IID_ITextObject);
    IFileComponent* document = Document();
    // An existing window makes the call fail, so a field cannot be opened twice over itself.
    if (!text || !document || !parent || GetSafeHwnd()) return FALSE;
    TextFormat format;
    if (FAILED(text->GetTextFormat(&format))) return FALSE;

    // The corners become pixels first. The added 1 takes in the last pixel, as the rectangle's
    // right and bottom edges are exclusive; Inflate then adds a pixel on each side, so 100 to 199
    // becomes 99 to 201.
    document->DocToClient(&left, &top);
    document->DocToClient(&right, &bottom);
    plat::Rect rect(left, top, right + 1, bottom + 1);
    // The drop button takes the field's right end: a button beyond it would cover
    // whatever lies to the right of the field.
    rect.Inflate(1, 1);
    rect = KeptInside(rect, bounds);
    // WM_CREATE is handled inside this call, so OnCreated runs before the list and editor exist. A
    // later failure returns FALSE with the window still there, until it is destroyed.
    if (!Create("WndComboBox", plat::WS_CHILD | plat::WS_VISIBLE, rect, parent->GetSafeHwnd(), id)) return FALSE;

    const plat::Rect client = GetClientRect();
    // Created without WS_VISIBLE, so the list control stays hidden and serves as the anchor for
    // its drop-down. Its id is what WM_COMMAND uses to recognise its messages.
    if (!m_list.Create(std::string(), plat::WS_CHILD, plat::Rect(0, 0, client.Width(), kListHeight), GetSafeHwnd(),
                       kListId))
        return FALSE;

    // For a client area of 200 by 24 this gives 1, 1, 182, 22, which ends short of the button at
    // 184.
    plat::Rect editorRect(1, 1, client.Width() - 18, client.Height() - 2);
    if (AllowsTyping()) {
        plat::ComPtr<ITextEditing> editing = Ask<ITextEditing>(m_owner, IID_ITextEditing);
        plat::Window* editor = nullptr;
        if (!editing || FAILED(editing->CreateEditor(kEditorId, &editorRect, this, &editor)) || !editor) return FALSE;
        m_editor = editor;
        if (QWidget* widget = editor->GetWidget()) {
            m_editorKeys = std::make_unique<ListKeys>(*this);
            widget->installEventFilter(m_editorKeys.get());
            // The focus may lie in a widget inside the editor, and key events go to that one
            // first, so each inner widget gets the filter too.
            for (QWidget* inside : widget->findChildren<QWidget*>()) inside->installEventFilter(m_editorKeys.get());
        }
    } else {
        CRichTextWnd* renderer = nullptr;
        if (FAILED(text->GetRichTextWnd(&renderer)) || !renderer) return FALSE;
        int16_t fitMode = 0;
        double zoom = 1.0;
        double unitsPerPixel = 0.0;
        // If the zoom cannot be read or is not positive, the text is shown at 1.0.
        if (FAILED(document->GetZoom(&fitMode, &zoom, &unitsPerPixel)) || zoom <= 0.0) zoom = 1.0;
        renderer->SetZoom(zoom);
        // The renderer comes from the text object and may still have a window from earlier use;
        // that one is removed so that it can be created under this parent.
        if (renderer->GetSafeHwnd()) renderer->DestroyWindow();
        RichTextCreateInfo info;
        info.rect = plat::Rect(1, 1, client.Width() - 17, client.Height() - 1);
        info.parent = GetSafeHwnd();
        info.id = kRendererId;
        info.renderOnly = 1;
        info.multiLine = format.multiLine;
        info.source = text->GetRtfHandle();
        info.vAlign = ShownVAlign(format);
        info.hAlign = ShownHAlign(format);
        info.bullet = format.bullet;
        info.lineSpacing = format.lineSpacing;
        if (!renderer->CreateFromRtf(info)) return FALSE;
        m_renderer = renderer;
        m_editor = renderer;
    }

    // Done once m_editor is set, because OnSetFocus passes the focus on to it when typing is
    // allowed.
    SetFocus();

    const plat::LogFont& font = format.font;
    // A weight of 700 is the usual value for bold, so heavier faces count as bold too.
    if (!m_list.CreateListFont(font.lfFaceName, kListFontTenths, font.lfWeight >= 700, font.lfItalic != 0))
        return FALSE;

    // ShowDropDown adds 3 to this height: a client height of 24 gives 18, and the list opens 21
    // pixels below the control's top.
    m_list.SetItemHeight(-1, client.Height() - 6);
    int dpi = 96;
    if (QWidget* widget = GetWidget(); widget && widget->screen())
        dpi = static_cast<int>(widget->screen()->logicalDotsPerInchY());
    // A sixth of an inch is 12 points, the size of the list font, and 8 pixels are added as
    // spacing: 96 dpi gives 16 + 8 = 24.
    m_list.SetItemHeight(0, dpi / 6 + 8);
    return TRUE;
}

void CComboFieldWnd::OnCreated()
{
    if (plat::ComPtr<IObjComponent> core = Ask<IObjComponent>(m_owner, IID_IObjComponent)) core->ShowPrompt(FALSE);
    // The callback is taken out before it is called, so it runs once even if it leads back here.
    if (TextEditCallback open = std::exchange(m_open, nullptr)) open(m_first, m_second);
}

void CComboFieldWnd::OnDestroyed()
{
    m_list.DeleteListFont();
    m_list.Table().RemoveAll();
    // Called while m_editor and m_renderer are still set; they are cleared only afterwards. The
    // list's font and rows are already gone by then.
    if (TextEditCallback close = std::exchange(m_close, nullptr)) close(m_first, m_second);
    m_editor = nullptr;
    m_renderer = nullptr;
    // Deleting the filter object also detaches it from any widget that still has it installed.
    m_editorKeys.reset();
}

void CComboFieldWnd::OnSetFocus()
{
    if (m_list.GetSafeHwnd()) {
        plat::Window* view = nullptr;
        // Brings the view's pending painting up to date before the field takes the focus.
        if (IFileComponent* document = Document(); document && SUCCEEDED(document->GetViewWindow(&view)) && view)
            view->UpdateWindow();
    }
    if (AllowsTyping()) {
        // With typing allowed the focus belongs to the editor, so this window hands it on.
        // Otherwise it keeps the focus and repaints to show the focus rectangle.
        if (m_editor && m_editor->GetSafeHwnd()) m_editor->SetFocus();
    } else {
        Invalidate(false);
    }
}

void CComboFieldWnd::OnListChoice()
{
    // The drop-down had the focus, so it is given back after a choice. The repaint in the other
    // branch is what shows the new text, since there this window draws it itself.
    if (AllowsTyping() && m_editor && m_editor->GetSafeHwnd()) {
        m_editor->SetFocus();
    } else {
        SetFocus();
        Invalidate();
    }
}

plat::LRESULT CComboFieldWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        OnCreated();
        return result;
    }
    case plat::WM_DESTROY: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        OnDestroyed();
        return result;
    }
    // When typing is allowed the editor covers the text area and gets the clicks there, leaving
    // mainly the button to this case.
    case plat::WM_LBUTTONDOWN: ComboWndFillList(); return 0;
    case plat::WM_KEYDOWN:
    // Alt+Down arrives as a system key message, so both kinds are tested. While the editor has the
    // focus, ListKeys does this work instead.
    case plat::WM_SYSKEYDOWN:
        if (!OpensDropDown(message, wParam)) break;
        ComboWndFillList();
        return 0;
    case plat::WM_SETFOCUS: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        OnSetFocus();
        return result;
    }
    case plat::WM_KILLFOCUS:
        // The focus rectangle is painted only while the window has the focus.
        if (!AllowsTyping()) Invalidate(false);
        break;
    case plat::WM_SETCURSOR: {
        plat::Point point;
        plat::GetCursorPos(&point);
        plat::ScreenToClient(GetSafeHwnd(), &point);
        if (DropButton().PtInRect(point)) {
            plat::SetCursor(plat::LoadStandardCursor(plat::IDC_ARROW));
            // Returning TRUE keeps the default handling from replacing the arrow.
            return TRUE;
        }
        break;
    }
    case plat::WM_COMMAND:
        if (plat::LOWORD(wParam) == kListId) {
            if (plat::HIWORD(wParam) == plat::CBN_CLOSEUP) {
                // The button is painted according to whether the list is down, so closing has to
                // redraw it. After a choice this message comes first and CBN_SELCHANGE follows.
                Invalidate();
                UpdateWindow();
            } else if (plat::HIWORD(wParam) == plat::CBN_SELCHANGE) OnListChoice();
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CComboFieldWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    PaintDropButton(painter, DropButton(), m_list.GetDroppedState());
    const plat::Rect area = TextArea();
    // The button is painted in both forms, but with typing allowed the editor's own window shows
    // the text.
    if (area.Width() <= 0 || AllowsTyping()) return;
    std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
    plat::ComPtr<ITextObject> text = Ask<ITextObject>(m_owner, IID_ITextObject);
    TextFormat format;
    // If the renderer, the text object or its format is not available, a null renderer is passed
    // on instead.
    const bool shown = m_renderer && text && SUCCEEDED(text->GetTextFormat(&format));
    // The renderer holds the field's text: made from the owner's RTF, then given each row
    // chosen (the owner's SetText goes to its live window, not to the RTF). Drawing the RTF
    // would load the text the window opened with over the row chosen, and the closing
    // field would store that.
    PaintFieldWindowText(dc.get(), area, Document(), shown ? m_renderer : nullptr, nullptr, format,
                         plat::GetFocus() == GetSafeHwnd());
}
