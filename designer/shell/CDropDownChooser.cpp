/*
 * Offers a view's undo or redo steps in a popup list and posts the marked number of them back to
 * that view. Open copies the step descriptions before it creates the window, because the WM_CREATE
 * handler builds the list from that copy; Run then holds the caller in a modal loop. Presses
 * outside, system keys, focus loss, lost capture and both buttons end in a posted DCM_CLOSE, which
 * OnClose turns into the end of the loop and the destruction of the window. The view is remembered
 * by its handle and looked up again on closing.
 */
#include "designer/shell/CDropDownChooser.h"

#include "designer/pages/DesignerServices.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "objects/api/IDrawObject.h"
#include "platform/core/Locale.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Handles.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr int kChooserItemHeight = 18;
constexpr unsigned kChooserConfirmUp = 424;
constexpr unsigned kChooserConfirmDown = 421;
constexpr unsigned kChooserCancelUp = 423;
constexpr unsigned kChooserCancelDown = 422;
// The count line's wording: one step, several steps; undo, then redo.
constexpr unsigned kChooserUndoOne = 40007;
constexpr unsigned kChooserUndoMany = 40008;
constexpr unsigned kChooserRedoOne = 40009;
constexpr unsigned kChooserRedoMany = 40010;
constexpr unsigned kChooserFace = 40034;

// A push button that shows one bitmap raised and another while pressed.
class ChooserBitmapButton : public QAbstractButton {
public:
    ChooserBitmapButton(QPixmap up, QPixmap down, QWidget* parent)
        : QAbstractButton(parent), m_up(std::move(up)), m_down(std::move(down))
    {
        // Strong focus lets both Tab and a click focus the button. Focus moving here from the list
        // stays inside the chooser, so it does not close it.
        setFocusPolicy(Qt::StrongFocus);
    }
    // An empty bitmap still gives a button of 16 by 16 pixels.
    QSize sizeHint() const override { return m_up.size().expandedTo(QSize(16, 16)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPixmap& picture = isDown() ? m_down : m_up;
        painter.drawPixmap(QPoint(0, 0), picture);
    }

private:
    QPixmap m_up;
    QPixmap m_down;
};

// A COLORREF keeps red in its low byte, the reverse of Qt's packed colours, so the channels are
// taken out one by one; passing the number straight to QColor would swap red and blue.
QColor ChooserSysColour(int index)
{
    const COLORREF c = plat::GetSysColor(index);
    return QColor(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

// The chooser's font: the designer's face at 9 points, 12 pixels for Japanese (the same
// size on a 96-dpi screen).
QFont ChooserFont()
{
    QFont font(QString::fromStdString(DesignerString(kChooserFace)));
    if (plat::SystemLocale() == plat::LOCALE_JA_JP) font.setPixelSize(12);
    else font.setPointSize(9);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

// Watches the whole program's input while the chooser is open: a press outside its
// controls or a system key closes it and goes no further.
class CDropDownChooser::InputFilter : public QObject {
public:
    explicit InputFilter(CDropDownChooser& chooser) : m_chooser(chooser) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Returning false lets the press reach the list or button as usual. Other presses are
            // swallowed, so the click that dismisses the chooser does not also work on what lies
            // under it.
            if (m_chooser.IsOverControls(mouse->globalPosition().toPoint())) return false;
            // Posted rather than calling OnClose, since OnClose deletes this filter while its
            // eventFilter would still be running.
            m_chooser.PostMessage(DCM_CLOSE);
            return true;
        }
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Alt and F10 are the system keys; Return and Escape confirm and cancel. The
            // override comes first: taking it keeps a menu mnemonic from firing.
            if ((key->modifiers() & Qt::AltModifier) || key->key() == Qt::Key_Alt || key->key() == Qt::Key_F10 ||
                key->key() == Qt::Key_Escape) {
                m_chooser.PostMessage(DCM_CLOSE);
                key->accept();
                return true;
            }
            // Return arrives first as an override and then as a key press. Leaving the override
            // alone makes it confirm once, not twice.
            if (event->type() == QEvent::ShortcutOverride) return false;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // A direct call is possible here because OnConfirm only posts messages and leaves
                // the filter alive.
                m_chooser.OnConfirm();
                return true;
            }
            return false;
        }
        default: return false;
        }
    }

private:
    CDropDownChooser& m_chooser;
};

CDropDownChooser::CDropDownChooser() = default;

CDropDownChooser::~CDropDownChooser()
{
    // The filter goes before the window, so events and focus changes raised by the destruction no
    // longer reach the chooser.
    m_filter.reset();
    if (GetSafeHwnd()) DestroyWindow();
}

// For a button with left 100 and bottom 50, undo gives (100, 50) to (260, 254) and redo gives
// (100, 51) to (260, 255).
plat::Rect CDropDownChooser::PlaceUnder(const plat::Rect& button, bool undo)
{
    const int top = button.bottom + (undo ? 0 : 1);
    return plat::Rect(button.left, top, button.left + kWidth, top + kHeight);
}

bool CDropDownChooser::Open(CVellumixView& view, bool undo, const plat::Rect& button, plat::HWND owner)
{
    const CUndoRedoBuffer& buffer = view.UndoBuffer();
    const bool empty = undo ? buffer.UndoList().empty() : buffer.RedoList().empty();
    if (empty || view.WorkingMode() == 1 || GetSafeHwnd()) return false;
    // Sent, not posted, so the view has dealt with it before the steps are copied below.
    view.SendMessage(FVM_ENDEDIT, 0, 0);

    // The same object can be opened again after closing, so the previous steps have to go first.
    m_steps.clear();
    if (undo) {
        for (const auto& record : buffer.UndoList()) m_steps.push_back(record->Description());
    } else {
        for (const auto& record : buffer.RedoList()) m_steps.push_back(record->Description());
    }
    m_undo = undo;
    m_view = view.GetSafeHwnd();
    // Creation runs OnCreate, which needs m_steps filled. If it fails, the view has not been
    // marked as having an open chooser and no filter is installed.
    if (!Create(std::string(), plat::WS_POPUP, PlaceUnder(button, undo), owner)) return false;
    plat::SetWindowPos(GetSafeHwnd(), plat::HWND_TOP, 0, 0, 0, 0,
                       plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOACTIVATE | plat::SWP_SHOWWINDOW);
    view.SetChooserOpen(true);
    m_filter = std::make_unique<InputFilter>(*this);
    qApp->installEventFilter(m_filter.get());
    // The filter is the context object of this connection, so deleting it also disconnects the
    // lambda and its captured pointer to the chooser.
    QObject::connect(qApp, &QApplication::focusChanged, m_filter.get(),
                     [this](QWidget* old, QWidget* now) { OnFocusChanged(old, now); });
    m_list.SetFocus();
    return true;
}

void CDropDownChooser::Run()
{
    if (GetSafeHwnd()) RunModalLoop();
}

QAbstractButton* CDropDownChooser::ConfirmButton() const { return m_confirm; }
QAbstractButton* CDropDownChooser::CancelButton() const { return m_cancel; }

// The row index counts from 0, so row 4 means 5 steps. No current row (-1) counts as the first
// one, giving 1; without a list the result is 0.
int CDropDownChooser::MarkedSteps() const
{
    const QListWidget* list = m_list.List();
    return list ? std::max(list->currentRow(), 0) + 1 : 0;
}

std::string CDropDownChooser::CountText() const
{
    const int steps = MarkedSteps();
    const unsigned id =
        steps > 1 ? (m_undo ? kChooserUndoMany : kChooserRedoMany) : (m_undo ? kChooserUndoOne : kChooserRedoOne);
    QString text = QString::fromStdString(DesignerString(id));
    // Three undo steps take the plural undo text with 3 in place of %d. A count of 0 is shown as
    // 1, matching the singular wording chosen above.
    text.replace(QLatin1String("%d"), QString::number(std::max(steps, 1)));
    return text.toStdString();
}

plat::LRESULT CDropDownChooser::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: return OnCreate();
    case plat::WM_SIZE:
        OnSize(plat::LOWORD(static_cast<uintptr_t>(lParam)), plat::HIWORD(static_cast<uintptr_t>(lParam)));
        return 0;
    // Default handling runs first, then losing the mouse capture closes the chooser like a press
    // outside.
    case plat::WM_CAPTURECHANGED: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        PostMessage(DCM_CLOSE);
        return result;
    }
    case DCM_CLOSE: OnClose(); return 0;
    default: return DefWindowProc(message, wParam, lParam);
    }
}

int CDropDownChooser::OnCreate()
{
    QWidget* self = GetWidget();
    self->setCursor(Qt::ArrowCursor);
    QListWidget* list = m_list.CreateList(self, kListId, &m_steps);
    // Answering WM_CREATE with -1 makes the creation fail, and Open then returns false.
    if (!list) return -1;
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(true);
    m_font = ChooserFont();
    list->setFont(m_font);
    // The width of 0 is harmless because the list stretches its rows to its own width. At a client
    // height of 204 the list is 164 high and shows nine full rows of 18.
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(0, kChooserItemHeight));
    // The first row is marked from the start, so confirming at once takes one step. It is set
    // before the connection below, which therefore does not fire for it.
    list->setCurrentRow(0);
    QObject::connect(list, &QListWidget::currentRowChanged, self, [this] {
        // Only the count line depends on the marked row, so only its strip is repainted.
        plat::Rect strip = TextStrip();
        plat::InvalidateRect(GetSafeHwnd(), &strip, TRUE);
    });
    list->show();

    m_confirm = MakeButton(kConfirmId, kChooserConfirmUp, kChooserConfirmDown);
    m_cancel = MakeButton(kCancelId, kChooserCancelUp, kChooserCancelDown);
    QObject::connect(m_confirm.data(), &QAbstractButton::clicked, self, [this] { OnConfirm(); });
    QObject::connect(m_cancel.data(), &QAbstractButton::clicked, self, [this] { PostMessage(DCM_CLOSE); });
    const plat::Rect client = GetClientRect();
    // The controls exist only now, and OnSize ignores sizes that arrive before the list does, so
    // the layout is done here explicitly.
    OnSize(client.Width(), client.Height());
    return 0;
}

QAbstractButton* CDropDownChooser::MakeButton(int id, unsigned upBitmap, unsigned downBitmap)
{
    // The window's widget is the parent and deletes the button; the QPointer members then become
    // null by themselves.
    auto* button = new ChooserBitmapButton(DesignerBitmap(upBitmap), DesignerBitmap(downBitmap), GetWidget());
    button->setObjectName(QString::number(id));
    button->show();
    return button;
}

// A client of 160 by 204 gives a list of 144 by 164 at (8, 8), with confirm at x 120 and cancel at
// x 136, side by side at y 179.
void CDropDownChooser::OnSize(int cx, int cy)
{
    QListWidget* list = m_list.List();
    if (!list) return;
    list->setGeometry(8, 8, cx - 16, cy - 40);
    if (m_cancel) m_cancel->setGeometry(cx - 24, cy - 25, 16, 16);
    if (m_confirm) m_confirm->setGeometry(cx - 40, cy - 25, 16, 16);
}

plat::Rect CDropDownChooser::TextStrip() const
{
    const plat::Rect client = GetClientRect();
    // In a client of 160 by 204 this is (8, 174) to (118, 200), ending 2 pixels left of the
    // confirm button.
    return plat::Rect(8, client.bottom - 30, client.right - 42, client.bottom - 4);
}

void CDropDownChooser::OnPaint(QPainter& painter, const plat::Rect&)
{
    const QListWidget* list = m_list.List();
    if (!list) return;
    const plat::Rect client = GetClientRect();
    const QRect listArea = list->geometry();
    // Built from x plus width because QRect::right() lies one pixel short of the edge, while
    // plat::Rect takes the edge itself.
    plat::Rect field(listArea.x(), listArea.y(), listArea.x() + listArea.width(), listArea.y() + listArea.height());
    // Two pixels on each side make room for the two one-pixel rings of the sunken edge around the
    // list.
    field.Inflate(2, 2);
    {
        // The device context lives only in this block, so it is gone before the painter's own font
        // and pen are set.
        const auto dc = plat::DeviceContext::ForPainter(&painter);
        dc->FillSolidRect(client, plat::GetSysColor(plat::COLOR_BTNFACE));
        dc->Draw3dRect(client, plat::GetSysColor(plat::COLOR_BTNHIGHLIGHT), plat::GetSysColor(plat::COLOR_3DDKSHADOW));
        dc->FillSolidRect(field, plat::GetSysColor(plat::COLOR_WINDOW));
        // The list's sunken field: shadow and highlight outside, dark shadow and face inside.
        dc->Draw3dRect(field, plat::GetSysColor(plat::COLOR_BTNSHADOW), plat::GetSysColor(plat::COLOR_BTNHIGHLIGHT));
        plat::Rect inner = field;
        inner.Deflate(1, 1);
        dc->Draw3dRect(inner, plat::GetSysColor(plat::COLOR_3DDKSHADOW), plat::GetSysColor(plat::COLOR_BTNFACE));
    }
    const plat::Rect strip = TextStrip();
    painter.setFont(m_font);
    painter.setPen(ChooserSysColour(plat::COLOR_BTNTEXT));
    painter.drawText(QRect(strip.left, strip.top, strip.Width(), strip.Height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(CountText()));
}

// The close is posted ahead of the steps. The count is read here, while the list still exists,
// because the window may be gone when the view handles the message.
void CDropDownChooser::OnConfirm()
{
    PostMessage(DCM_CLOSE);
    plat::PostMessage(m_view, FVM_UNDOSTEPS, m_undo ? 1 : 0, MarkedSteps());
}

void CDropDownChooser::OnClose()
{
    // Several closes can be queued, for example from a confirm followed by a focus change; those
    // after the first find no window and stop here.
    if (!GetSafeHwnd()) return;
    if (ContinueModal()) EndModalLoop(0);
    // Removed before the window is destroyed, because focus leaving the dying controls would
    // otherwise ask for another close.
    m_filter.reset();
    DestroyWindow();
    if (auto* view = dynamic_cast<CVellumixView*>(plat::Window::FromHandle(m_view))) {
        view->SetChooserOpen(false);
        view->UpdateFrameExtent(0);
    }
}

void CDropDownChooser::OnFocusChanged(QWidget* old, QWidget* now)
{
    // Moving from the list to a button keeps the chooser open; moving to another widget or to none
    // closes it. A change that did not start in a control is ignored, such as the first focus
    // given by Open.
    if (IsControl(old) && !IsControl(now)) PostMessage(DCM_CLOSE);
}

bool CDropDownChooser::IsControl(const QWidget* widget) const
{
    if (!widget) return false;
    const QListWidget* list = m_list.List();
    // The list's inner widgets, such as its viewport and scroll bar, can hold the focus
    // themselves, so they count as the list.
    return (list && (widget == list || list->isAncestorOf(widget))) || widget == m_confirm || widget == m_cancel;
}

bool CDropDownChooser::IsOverControls(const QPoint& global) const
{
    const QWidget* controls[] = {m_list.List(), m_confirm, m_cancel};
    // The point is converted to each control's own coordinates, where its rectangle starts at (0,
    // 0). A null entry is skipped.
    for (const QWidget* control : controls)
        if (control && control->rect().contains(control->mapFromGlobal(global))) return true;
    return false;
}
