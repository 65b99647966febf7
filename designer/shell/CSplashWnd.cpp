#include "designer/shell/CSplashWnd.h"

#include "common/Dib.h"
#include "platform/archive/ByteStream.h"
#include "platform/core/Locale.h"
#include "platform/core/ModalState.h"
#include "platform/gdi/DeviceContext.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

bool g_enabled = false;
CSplashWnd* g_splash = nullptr;

std::vector<std::string>& History()
{
    static std::vector<std::string> texts;
    return texts;
}

// The strip of the picture that carries the progress text.
QRect TextStrip(const QImage& picture) { return QRect(QPoint(10, 406), QPoint(picture.width() - 11, 421)); }

} // namespace

void CSplashWnd::EnableSplashScreen(bool enable) { g_enabled = enable; }

namespace {

// The program's splash bitmap, read as a device-independent bitmap and drawn once, in its own
// size, into the picture the window shows.
QImage LoadSplashPicture()
{
    QFile resource(QStringLiteral(":/IDB_SPLASH"));
    if (!resource.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = resource.readAll();
    plat::MemoryStream stream(bytes.constData(), static_cast<size_t>(bytes.size()));
    CDib dib;
    if (!dib.Read(&stream)) return {};
    const plat::Size size = dib.GetDimensions();
    if (size.cx <= 0 || size.cy <= 0) return {};
    QImage picture(size.cx, size.cy, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        const auto dc = plat::DeviceContext::ForImage(&picture);
        if (!dc || !dib.Draw(dc.get(), 0, 0, size.cx, size.cy)) return {};
    }
    return picture;
}

} // namespace

CSplashWnd* CSplashWnd::Instance() { return g_splash; }

const std::vector<std::string>& CSplashWnd::ShownTexts() { return History(); }

void CSplashWnd::ShowSplashScreen(const std::string& fontFace)
{
    if (!g_enabled || g_splash) return;
    QImage picture = LoadSplashPicture();
    if (picture.isNull()) return;
    History().clear();
    g_splash = new CSplashWnd(std::move(picture), fontFace);
    g_splash->show();
    g_splash->raise();
}

CSplashWnd::CSplashWnd(QImage picture, const std::string& fontFace)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(std::move(picture))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(m_picture.size());
    m_textFont = QFont(fontFace.empty() ? QStringLiteral("Liberation Sans") : QString::fromStdString(fontFace));
    // Japanese systems get a slightly larger face for their characters.
    m_textFont.setPixelSize((plat::SystemLocale() & 0xFFFF) == 1041 ? 10 : 11);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
    qApp->installEventFilter(this);
    // A box or dialog waiting for an answer must not sit under the splash, which stays on
    // top for seconds: the splash gives way to it.
    m_modalObserver = plat::AddModalStateObserver([](plat::HWND, bool begins) {
        if (begins) HideSplashScreen();
    });
}

CSplashWnd::~CSplashWnd()
{
    plat::RemoveModalStateObserver(m_modalObserver);
    if (g_splash == this) g_splash = nullptr;
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
    if (m_text.empty()) return;
    const QRect strip = TextStrip(m_picture);
    painter.setClipRect(strip);
    painter.setFont(m_textFont);
    painter.setPen(Qt::black);
    painter.drawText(strip, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(m_text));
}

void CSplashWnd::ShowProgressText(const std::string& text)
{
    if (!g_splash) return;
    History().push_back(text);
    g_splash->m_text = text;
    g_splash->repaint(TextStrip(g_splash->m_picture));
}

void CSplashWnd::StartCloseTimer(int milliseconds)
{
    if (g_splash) QTimer::singleShot(milliseconds, g_splash, [] { HideSplashScreen(); });
}

void CSplashWnd::AcceptInput()
{
    if (g_splash) g_splash->m_ignoreInput = false;
}

void CSplashWnd::KeepOnTop()
{
    if (g_splash) g_splash->raise();
}

void CSplashWnd::HideSplashScreen()
{
    if (!g_splash) return;
    CSplashWnd* splash = g_splash;
    g_splash = nullptr;
    qApp->removeEventFilter(splash);
    splash->close();
    if (QWidget* main = QApplication::activeWindow()) main->update();
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (m_ignoreInput || g_splash != this) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
        // A click on the splash only closes it; a key or click meant for the designer's own
        // windows closes it and still arrives, so that nothing typed at start is lost.
        const bool onSplash = watched == this;
        HideSplashScreen();
        return onSplash;
    }
    default: return false;
    }
}
