/*
 * Runs the in-place window of a date field from opening to storing. Prepare sets the host,
 * document and field text, then Create builds the window, the editor or renderer, and the hidden
 * popup. ShowValue puts a value into the host's text and remembers both forms; a date picked in
 * the calendar comes back through ApplyDate to the same place. Nothing reaches the field until
 * WM_DESTROY, when StoreValue reads the text back through ValueOfText. The remembered pair lets an
 * untouched text return its exact value.
 */
#include "addins/oddments/pages/CDateFillWnd.h"

#include "addins/oddments/AddInStrings.h"
#include "addins/oddments/date/CDateKind.h"
#include "addins/oddments/date/DateRecord.h"
#include "addins/oddments/date/DateValue.h"
#include "addins/oddments/date/TypedDateOrder.h"
#include "common/FieldWindowPaint.h"
#include "common/RichTextWnd.h"
#include "common/TypedText.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextEditing.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/core/DatePicture.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <cstring>

namespace {

constexpr int kDateEditorId = 1;

// Hands the keys that drop the calendar to the fill-in window before the editor sees them.
class CalendarKeys : public QObject {
public:
    explicit CalendarKeys(CDateFillWnd& window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers().testFlag(Qt::AltModifier);
        // F4 and Alt+Down are taken; Alt+F4 and a plain Down go on to the editor.
        if (!(key->key() == Qt::Key_F4 && !alt) && !(key->key() == Qt::Key_Down && alt))
            return QObject::eventFilter(watched, event);
        m_window.OnDropDown();
        return true;
    }

private:
    CDateFillWnd& m_window;
};

} // namespace

CDateFillWnd::~CDateFillWnd()
{
    // An object going away stores nothing: its host may be gone already.
    m_host = nullptr;
    // Destroying the window here, while this class's WindowProc still answers, runs the WM_DESTROY
    // cleanup; StoreValue then stops at the null host.
    if (GetSafeHwnd()) DestroyWindow();
}

// Must run before Create, which refuses to open without a host and a document.
void CDateFillWnd::Prepare(IUnknown* host, IFileComponent* document, std::string fieldText)
{
    m_host = host;
    m_document = plat::ComPtr<IFileComponent>(document);
    m_fieldText = std::move(fieldText);
}

// Tells whether the host takes typing, which decides between a live editor and a drawn text. The
// block is read afresh on each call, and a missing component or binding counts as no typing.
bool CDateFillWnd::HostIsFillIn() const
{
    plat::ComPtr<IObjComponent> component = m_owner.HostComponent();
    const void* binding = component ? component->GetDataBinding() : nullptr;
    if (!binding) return false;
    DataBindingBlock block;
    std::memcpy(&block, binding, sizeof block);
    return block.fillIn != 0;
}

plat::Rect CDateFillWnd::ButtonArea() const
{
    const plat::Rect client = GetClientRect();
    return {client.right - kButtonWidth, client.top, client.right, client.bottom};
}

// The part left of the button: a client 100 wide gives text 0 to 84 and button 84 to 100. A field
// narrower than the button gives a negative width, which OnPaint checks for.
plat::Rect CDateFillWnd::TextArea() const
{
    plat::Rect client = GetClientRect();
    client.right -= kButtonWidth;
    return client;
}

BOOL CDateFillWnd::Create(LONG left, LONG top, LONG right, LONG bottom, plat::Window* parent, UINT ctrlId)
{
    plat::ComPtr<IObjComponent> component = m_owner.HostComponent();
    plat::ComPtr<ITextObject> text = m_owner.HostText();
    if (!m_host || !m_document || !component || !text || !parent) return FALSE;
    const TextFormat format = m_owner.HostTextFormat();
    m_document->DocToClient(&left, &top);
    m_document->DocToClient(&right, &bottom);
    // The converted right and bottom edges count as inside the field, hence the 1 added. Left 10
    // and right 50 give 10 to 51, and 9 to 52 once inflated.
    plat::Rect rect{left, top, right + 1, bottom + 1};
    // The drop button takes the field's right end: a button beyond it would cover
    // whatever lies to the right of the field.
    rect.Inflate(1, 1);
    if (!plat::Window::Create("WndDate", plat::WS_CHILD | plat::WS_VISIBLE, rect, parent->GetSafeHwnd(),
                              static_cast<int>(ctrlId)))
        return FALSE;
    plat::Rect editing = TextArea();
    editing.Deflate(1, 1);
    // Also records the value and text shown, which ValueOfText needs at closing to recognise a
    // text nobody changed.
    ShowValue(m_fieldText);
    m_editor = nullptr;
    m_renderer = nullptr;
    if (HostIsFillIn()) {
        plat::ComPtr<ITextEditing> textEditing;
        component->QueryAddInInterface(IID_ITextEditing, textEditing.PutVoid());
        plat::Window* editor = nullptr;
        if (!textEditing || FAILED(textEditing->CreateEditor(kDateEditorId, &editing, this, &editor)) || !editor)
            return FALSE;
        m_editor = editor;
        if (QWidget* widget = editor->GetWidget()) {
            m_editorKeys = std::make_unique<CalendarKeys>(*this);
            widget->installEventFilter(m_editorKeys.get());
            // An event filter sees just the events of the object it is installed on, and the keys
            // go to whichever inner widget has the focus, so the inner widgets need it as well.
            for (QWidget* inside : widget->findChildren<QWidget*>()) inside->installEventFilter(m_editorKeys.get());
        }
    } else {
        CRichTextWnd* renderer = nullptr;
        if (FAILED(text->GetRichTextWnd(&renderer)) || !renderer) return FALSE;
        int16_t fitMode = 0;
        double zoom = 1.0;
        double unitsPerPixel = 0.0;
        // A failed call or a zoom of zero or less falls back to 1.0.
        if (FAILED(m_document->GetZoom(&fitMode, &zoom, &unitsPerPixel)) || zoom <= 0.0) zoom = 1.0;
        renderer->SetZoom(zoom);
        // The renderer comes from the host's text and may still have a window from earlier use;
        // that one goes before a new one is made inside this window.
        if (renderer->GetSafeHwnd()) renderer->DestroyWindow();
        RichTextCreateInfo info;
        info.rect = editing;
        info.parent = GetSafeHwnd();
        info.id = kDateEditorId;
        info.renderOnly = 1;
        info.multiLine = format.multiLine;
        info.source = text->GetRtfHandle();
        info.vAlign = ShownVAlign(format);
        info.hAlign = ShownHAlign(format);
        info.bullet = format.bullet;
        if (!renderer->CreateFromRtf(info)) return FALSE;
        m_renderer = renderer;
        m_editor = renderer;
    }
    // Comes after m_editor is set, because WM_SETFOCUS passes the focus on to the editor when the
    // host takes typing.
    SetFocus();
    plat::Window* frame = nullptr;
    m_document->GetFrameWindow(&frame);
    if (m_dropDown.GetSafeHwnd()) m_dropDown.DestroyWindow();
    m_dropDown.SetClassCursor(plat::LoadStandardCursor(plat::IDC_ARROW));
    // Made hidden and without a size; OnDropDown places it at each opening.
    if (!m_dropDown.Create("", plat::WS_POPUP, plat::Rect{}, frame ? frame->GetSafeHwnd() : GetSafeHwnd()))
        return FALSE;
    m_dropDown.SetOwner(this);
    return TRUE;
}

// The 2 added to each dimension is the popup's one-pixel border on both sides. For a window from
// (100, 200) to (250, 220) and a 240 by 180 calendar, the popup spans 100 to 342 and 220 to 402.
// With a screenBottom of 400 it would pass the edge, so it goes above, from 18 to 200.
plat::Rect CDateFillWnd::DropDownRect(const plat::Rect& window, int width, int height, int screenBottom)
{
    plat::Rect rect{window.left, window.bottom, window.left + width + 2, window.bottom + height + 2};
    if (rect.bottom > screenBottom) rect = {window.left, window.top - height - 2, window.left + width + 2, window.top};
    return rect;
}

// Opens the popup on the date now in the text, even if that is not stored yet. It is no toggle:
// with the popup already shown it just repaints the window.
void CDateFillWnd::OnDropDown()
{
    if (!m_dropDown.GetSafeHwnd()) return;
    CDateCalendar& calendar = m_dropDown.Calendar();
    const QSize size = calendar.MinimumSize();
    plat::Rect window;
    plat::GetWindowRect(GetSafeHwnd(), &window);
    QWidget* widget = GetWidget();
    const QScreen* screen = widget && widget->screen() ? widget->screen() : QApplication::primaryScreen();
    // QRect's bottom is the last row inside, so 1 is added to get the exclusive edge. With no
    // screen known, the limit equals the popup's own bottom and it opens below.
    const int screenBottom = screen ? screen->availableGeometry().bottom() + 1 : window.bottom + size.height() + 2;
    const plat::Rect rect = DropDownRect(window, size.width(), size.height(), screenBottom);
    if (m_dropDown.IsShown()) {
        Invalidate();
        UpdateWindow();
        return;
    }
    std::string typed;
    if (plat::ComPtr<ITextObject> text = m_owner.HostText()) text->GetText(&typed);
    // A text that reads as no date becomes empty here, and the calendar then starts on today.
    typed = ValueOfText(typed).value_or(std::string());
    if (typed.size() == 8) {
        const DateParts date = ReadDateValue(typed);
        calendar.SetCurSel(QDate(date.year, date.month, date.day));
    } else {
        calendar.SetCurSel(CDateCalendar::GetToday());
    }
    // Sizing comes before showing, so the calendar is laid out by the popup's WM_SIZE first.
    plat::SetWindowPos(m_dropDown.GetSafeHwnd(), plat::HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), 0);
    plat::ShowWindow(m_dropDown.GetSafeHwnd(), plat::SW_SHOW);
    // The button is drawn pressed while the popup is shown, so it has to be repainted now.
    Invalidate();
    UpdateWindow();
    if (QWidget* grid = calendar.Calendar()) grid->setFocus();
}

// The point goes from document units to the parent view's client area, to the screen and then into
// this window, where it can be tested against the button. The request is posted, so the click
// being handled finishes first.
void CDateFillWnd::DropDownIfOnButton(LONG x, LONG y)
{
    plat::HWND view = GetSafeHwnd() ? plat::GetParent(GetSafeHwnd()) : nullptr;
    if (!m_document || !view) return;
    m_document->DocToClient(&x, &y);
    plat::Point point{x, y};
    plat::ClientToScreen(view, &point);
    plat::ScreenToClient(GetSafeHwnd(), &point);
    if (ButtonArea().PtInRect(point)) PostMessage(DFM_DROPDOWN);
}

// Changes the text, not the field: the value waits in m_shownValue until the window is destroyed.
// Nothing happens once the host's component or text is gone.
void CDateFillWnd::ApplyDate(const std::string& value)
{
    if (!m_owner.HostComponent() || !m_owner.HostText()) return;
    ShowValue(value);
    m_dropDown.Hide();
    SetFocus();
}

void CDateFillWnd::CloseDropDown()
{
    m_dropDown.Hide();
    SetFocus();
}

// The value and its text are kept together because the picture may hide part of the date. If 15
// March 2024 shows as "March 2024", the day survives in m_shownValue alone.
void CDateFillWnd::ShowValue(const std::string& value)
{
    plat::ComPtr<ITextObject> text = m_owner.HostText();
    if (!text) return;
    m_shownValue = value;
    m_shownText = DateEditText(value, DatePictureOf(m_owner.Record()));
    text->SetText(m_shownText.c_str());
}

std::optional<std::string> CDateFillWnd::ValueOfText(const std::string& typed) const
{
    // Left as shown, the text stands for the value it shows, also where the picture shows
    // only part of the date.
    if (typed == m_shownText) {
        std::string value = m_shownValue;
        NormalizeDateText(value);
        return value;
    }
    // Digits of any script count as the digits they are.
    const std::string text = PlainTypedText(typed);
    // Digits alone are completed from today's date and do not go through the picture or the number
    // order.
    if (::IsAllDigits(text)) {
        std::string value = text;
        NormalizeDateText(value);
        return value;
    }
    // The picture's own forms first (names, its weekday), then its order of numbers: the
    // one order the field reads in, so that no day and month swap with the digits typed.
    const QDate today = QDate::currentDate();
    const DateParts now{today.year(), today.month(), today.day()};
    const std::string picture = DatePictureOf(m_owner.Record());
    // An empty result means the picture did not match, and the number order gets its turn. That
    // last step is the one that can return nothing; the earlier ones return a value.
    if (!picture.empty())
        if (std::string read = ReadDatePictureText(text, picture, now); !read.empty()) return read;
    return ReadDateInOrder(text, FieldDateOrder(picture, plat::SystemQLocale()), plat::SystemQLocale(), now);
}

void CDateFillWnd::NormalizeDateText(std::string& text)
{
    const QDate today = QDate::currentDate();
    text = ::NormalizeDateText(text, {today.year(), today.month(), today.day()});
}

// The leading :: reaches the free function; without it the method would call itself without end.
BOOL CDateFillWnd::IsAllDigits(std::string_view text) { return ::IsAllDigits(text) ? TRUE : FALSE; }

void CDateFillWnd::StoreValue()
{
    if (!m_host) return;
    plat::ComPtr<IObjComponent> component = m_owner.HostComponent();
    plat::ComPtr<ITextObject> text = m_owner.HostText();
    if (!component || !text) return;
    std::string typed;
    text->GetText(&typed);
    // This tests whether there is a value, not whether it has text: an empty string is stored too,
    // and just an unreadable text leaves the field alone.
    if (const std::optional<std::string> value = ValueOfText(typed)) {
        component->SetFieldValue(value->c_str());
        return;
    }
    // A guess would store a date the user never meant without a word: the field keeps its
    // date. The box waits until the window is gone and the move that ended it is over.
    const QLocale locale = plat::SystemQLocale();
    const std::string advice =
        DateOrderAdvice(FieldDateOrder(DatePictureOf(m_owner.Record()), locale), locale, QDate::currentDate().year());
    const std::string message =
        "\"" + typed + "\" is not a date this field can read. " + advice + " The field keeps its date.";
    // The lambda carries its own copy of the message and nothing of this object, which may be gone
    // when the event loop runs it.
    QMetaObject::invokeMethod(
        qApp,
        [message] { plat::MessageBox(nullptr, message, AddInString(kStrDate), plat::MB_OK | plat::MB_ICONWARNING); },
        Qt::QueuedConnection);
}

plat::LRESULT CDateFillWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case DFM_DROPDOWN: OnDropDown(); return 0;
    // A press anywhere on this window's own surface asks for the calendar, not just one on the
    // button. Posting lets the default handling of the press end before the popup opens.
    case plat::WM_LBUTTONDOWN: PostMessage(DFM_DROPDOWN); break;
    case plat::WM_KEYDOWN:
    case plat::WM_SYSKEYDOWN:
        if (!OpensDropDown(message, wParam)) break;
        OnDropDown();
        return 0;
    case plat::WM_SETFOCUS: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        plat::Window* view = nullptr;
        if (m_document && SUCCEEDED(m_document->GetViewWindow(&view)) && view) view->UpdateWindow();
        // A host that takes typing gets the focus in its editor. Otherwise the focus stays here
        // and the repaint brings up the focus rectangle.
        if (HostIsFillIn() && m_editor && m_editor->GetSafeHwnd()) m_editor->SetFocus();
        else Invalidate(false);
        return result;
    }
    case plat::WM_KILLFOCUS:
        // The focus rectangle is painted only while the window has the focus.
        if (!HostIsFillIn()) Invalidate(false);
        break;
    // Returning TRUE keeps the default handling from replacing the arrow over the button.
    case plat::WM_SETCURSOR: {
        plat::Point point;
        plat::GetCursorPos(&point);
        plat::ScreenToClient(GetSafeHwnd(), &point);
        if (ButtonArea().PtInRect(point)) {
            plat::SetCursor(plat::LoadStandardCursor(plat::IDC_ARROW));
            return TRUE;
        }
        break;
    }
    // The text is read while the host's pointers and the editor's are still set. The popup loses
    // its owner before it is destroyed, so hiding it cannot call back into this closing window.
    // The key filter goes last; Qt drops a deleted filter from the objects it watched.
    case plat::WM_DESTROY: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        StoreValue();
        m_dropDown.SetOwner(nullptr);
        if (m_dropDown.GetSafeHwnd()) m_dropDown.DestroyWindow();
        m_editor = nullptr;
        m_renderer = nullptr;
        m_editorKeys.reset();
        return result;
    }
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

// The button is drawn for both kinds of host. The text is drawn here just for a host without
// typing, since a live editor is a child window that shows its own.
void CDateFillWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    PaintDropButton(painter, ButtonArea(), m_dropDown.IsShown());
    const plat::Rect area = TextArea();
    if (area.Width() <= 0 || HostIsFillIn()) return;
    std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
    plat::ComPtr<ITextObject> text = m_owner.HostText();
    const TextFormat format = m_owner.HostTextFormat();
    // The renderer holds the field's text: made from the host's RTF, then given each date
    // chosen (the host's SetText goes to its live window, not to the RTF). Drawing the RTF
    // would load the text the window opened with over the date chosen, and the closing
    // field would store that.
    PaintFieldWindowText(dc.get(), area, m_document.Get(), text ? m_renderer : nullptr, nullptr, format,
                         plat::GetFocus() == GetSafeHwnd());
}
