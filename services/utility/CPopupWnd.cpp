#include "services/utility/CPopupWnd.h"

#include "platform/core/Locale.h"
#include "platform/ui/Capture.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"
#include "services/utility/PopupDrawing.h"
#include "services/utility/api/QorUtility.h"
#include "services/utility/ToolwickStrings.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr uint32_t PopupFontNameId = 40113;
// WM_ENTERIDLE's wParam: the idle loop is a dialog's.
constexpr plat::WPARAM MsgfDialogBox = 0;

plat::Size ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {1024, 768};
    return {screen->geometry().width(), screen->geometry().height()};
}

constexpr uint32_t LanguageJapanese = 0x0411;
// Japanese popups ask for 12-pixel characters; the others for a 9-pixel cell, which the
// face's smallest size (8 points) serves.
constexpr int JapaneseCharacterPixels = 12;
constexpr int SmallestPointSize = 8;

// The popup font: the face of string 40113 at the size the system language wants.
QFont MakePopupFont()
{
    QFont font(QString::fromStdString(ToolwickString(PopupFontNameId)));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    if ((plat::SystemLocale() & 0xFFFF) == LanguageJapanese) {
        font.setPixelSize(JapaneseCharacterPixels);
    } else {
        font.setPointSize(SmallestPointSize);
    }
    return font;
}

} // namespace

CPopupWnd::~CPopupWnd() = default;

plat::Rect CPopupWnd::PlacePopup(const plat::Rect& button, plat::Size popup, plat::Size screen)
{
    plat::Rect r{button.left, button.bottom, button.left + popup.cx, button.bottom + popup.cy};
    if (screen.cy < r.bottom) r.Offset(0, (button.top - popup.cy) - r.top);
    if (r.top < 0) r.Offset(0, -r.top);
    if (screen.cx < r.right) r.Offset(screen.cx - r.right, 0);
    if (r.left < 0) r.Offset(-r.left, 0);
    return r;
}

BOOL CPopupWnd::CreatePopup(int buttonLeft, int buttonTop, int buttonRight, int buttonBottom, int width, int height,
                            plat::HWND parent)
{
    const plat::Rect rect =
        PlacePopup({buttonLeft, buttonTop, buttonRight, buttonBottom}, {width, height}, ScreenSize());
    m_parent = parent;
    if (!Create("", plat::WS_POPUP, rect, parent)) return 0;
    m_accepted = false;
    if (QWidget* widget = GetWidget()) {
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        widget->setFocusPolicy(Qt::NoFocus);
        widget->show();
        widget->raise();
    }
    m_closedByCapture = false;
    plat::SetCapture(GetSafeHwnd());
    // Switching to another application takes the capture away, as it does a window's.
    const QMetaObject::Connection deactivation =
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive && plat::GetCapture() == GetSafeHwnd()) plat::ReleaseCapture();
        });
    // The parent hears when the popup's loop goes idle.
    const QMetaObject::Connection idle =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [this] {
            if (m_parent && ContinueModal())
                plat::SendMessage(m_parent, plat::WM_ENTERIDLE, MsgfDialogBox, plat::HandleToParam(GetSafeHwnd()));
        });
    // The loop ends when the capture goes (the popup then closes and reports) or when the
    // application quits (the popup stays and reports nothing).
    RunPopupLoop();
    QObject::disconnect(idle);
    QObject::disconnect(deactivation);
    if (m_closedByCapture) {
        OnPopupClosed();
        // The window manager may have made the popup active; the window that opened it takes
        // the keys again, or Escape and Return would reach no window at all.
        if (QWidget* owner = plat::WidgetFromHandle(m_parent)) owner->window()->activateWindow();
    }
    return 1;
}

int CPopupWnd::RunPopupLoop()
{
    return RunModalLoop([this](UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
        if (message == plat::WM_KEYDOWN) OnPopupKey(static_cast<int>(wParam), lParam);
    });
}

void CPopupWnd::OnPopupClosed() { m_accepted = false; }

void CPopupWnd::OnPopupKey(int virtualKey, plat::LPARAM)
{
    switch (virtualKey) {
    case plat::VK_RETURN:
    case plat::VK_SPACE: Accept(); break;
    case plat::VK_ESCAPE: Cancel(); break;
    default: break;
    }
}

void CPopupWnd::Accept()
{
    m_accepted = true;
    plat::ReleaseCapture();
}

void CPopupWnd::Cancel()
{
    m_accepted = false;
    plat::ReleaseCapture();
}

void CPopupWnd::PostResult(plat::WPARAM wParam, plat::LPARAM lParam) const
{
    plat::PostMessage(m_notify, PKN_RESULT, wParam, lParam);
}

int CPopupWnd::OnCreate()
{
    m_tools.clear();
    m_shownTool = -1;
    m_font = MakePopupFont();
    return 0;
}

void CPopupWnd::OnDestroy()
{
    HideTool();
    m_tools.clear();
}

plat::LRESULT CPopupWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: return OnCreate();
    case plat::WM_DESTROY: OnDestroy(); break;
    case plat::WM_CAPTURECHANGED:
        // Every way of closing goes through the loss of the capture.
        if (ContinueModal()) {
            m_closedByCapture = true;
            EndModalLoop(0);
        }
        return 0;
    case plat::WM_RBUTTONDOWN: Cancel(); break;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CPopupWnd::AddTool(int id, const plat::Rect& rect, const std::string& text)
{
    m_tools.push_back({id, rect, text});
}

void CPopupWnd::ShowToolAt(plat::Point point)
{
    QWidget* widget = GetWidget();
    for (const Tool& tool : m_tools) {
        if (!tool.rect.PtInRect(point)) continue;
        if (m_shownTool == tool.id) return;
        m_shownTool = tool.id;
        if (widget)
            QToolTip::showText(widget->mapToGlobal(QPoint(point.x, point.y)), QString::fromStdString(tool.text), widget,
                               popup::ToQRect(tool.rect));
        return;
    }
    HideTool();
}

void CPopupWnd::HideTool()
{
    if (m_shownTool >= 0) QToolTip::hideText();
    m_shownTool = -1;
}

void CPopupWnd::PaintFrame(QPainter& painter) const
{
    const plat::Rect client = GetClientRect();
    painter.fillRect(popup::ToQRect(client), popup::Color(popup::SysColor::BtnFace));
    popup::Draw3dRect(painter, client, popup::Color(popup::SysColor::Light3d),
                      popup::Color(popup::SysColor::DkShadow3d));
    plat::Rect inner = client;
    inner.Deflate(1, 1);
    popup::DrawRaised(painter, inner);
}
