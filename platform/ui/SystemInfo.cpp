/*
 * Answers Windows-style colour and metric queries from Qt. Each call reads the application's
 * current palette, style, screen or style hints and keeps nothing, so a change of theme shows up
 * at the next call. Metrics without a Qt source here are fixed numbers.
 */
#include "platform/ui/SystemInfo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>

namespace plat {
namespace {

// Red goes in the lowest byte, the reverse of the usual RRGGBB: red 255, green 128, blue 0 gives
// 0x000080FF. Alpha is dropped.
COLORREF ToColorRef(const QColor& color)
{
    return static_cast<COLORREF>(color.red()) | (static_cast<COLORREF>(color.green()) << 8) |
           (static_cast<COLORREF>(color.blue()) << 16);
}

// The fallback serves only when there is no style at all; whatever number a style returns is
// passed on as it is.
int StyleMetric(QStyle::PixelMetric metric, int fallback)
{
    const QStyle* style = QApplication::style();
    return style ? style->pixelMetric(metric) : fallback;
}

// Without a screen the result is a null rectangle, whose width and height are 0. The available
// area leaves out space the desktop reserves, such as a taskbar.
QRect ScreenGeometry(bool available)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return available ? screen->availableGeometry() : screen->geometry();
}

} // namespace

COLORREF GetSysColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    // Roles are looked up in the active group unless a case names another, as the inactive
    // captions and the greyed text do.
    auto color = [&](QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) {
        return ToColorRef(palette.color(group, role));
    };
    switch (index) {
    case COLOR_SCROLLBAR: return color(QPalette::Midlight);
    case COLOR_BACKGROUND: return color(QPalette::Dark);
    case COLOR_ACTIVECAPTION: return color(QPalette::Highlight);
    case COLOR_INACTIVECAPTION: return color(QPalette::Highlight, QPalette::Inactive);
    case COLOR_MENU: return color(QPalette::Window);
    case COLOR_WINDOW: return color(QPalette::Base);
    case COLOR_WINDOWFRAME: return color(QPalette::Shadow);
    case COLOR_MENUTEXT: return color(QPalette::WindowText);
    case COLOR_WINDOWTEXT: return color(QPalette::Text);
    case COLOR_CAPTIONTEXT: return color(QPalette::HighlightedText);
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: return color(QPalette::Button);
    case COLOR_APPWORKSPACE: return color(QPalette::Mid);
    case COLOR_HIGHLIGHT: return color(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT: return color(QPalette::HighlightedText);
    case COLOR_BTNFACE: return color(QPalette::Button);
    case COLOR_BTNSHADOW: return color(QPalette::Dark);
    case COLOR_GRAYTEXT: return color(QPalette::Text, QPalette::Disabled);
    case COLOR_BTNTEXT: return color(QPalette::ButtonText);
    case COLOR_INACTIVECAPTIONTEXT: return color(QPalette::HighlightedText, QPalette::Inactive);
    case COLOR_BTNHIGHLIGHT: return color(QPalette::Light);
    case COLOR_3DDKSHADOW: return color(QPalette::Shadow);
    case COLOR_3DLIGHT: return color(QPalette::Midlight);
    case COLOR_INFOTEXT: return color(QPalette::ToolTipText);
    case COLOR_INFOBK: return color(QPalette::ToolTipBase);
    case COLOR_HOTLIGHT: return color(QPalette::Link);
    // 0 is also black, so a caller cannot tell an unknown index from a black colour.
    default: return 0;
    }
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return ScreenGeometry(false).width();
    case SM_CYSCREEN: return ScreenGeometry(false).height();
    case SM_CXFULLSCREEN: return ScreenGeometry(true).width();
    // The available area still includes the caption of a maximised window, so its height comes
    // off: 1040 with a 24 pixel title bar leaves 1016.
    case SM_CYFULLSCREEN: return ScreenGeometry(true).height() - StyleMetric(QStyle::PM_TitleBarHeight, 0);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    // Qt has one thickness for both directions, and the arrow sizes use it too, which makes the
    // arrows square. Window relies on this value both to place its own bars and to shrink its
    // client area.
    case SM_CXHSCROLL: return StyleMetric(QStyle::PM_ScrollBarExtent, 16);
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return StyleMetric(QStyle::PM_ScrollBarSliderMin, 16);
    case SM_CYCAPTION: return StyleMetric(QStyle::PM_TitleBarHeight, 20);
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return StyleMetric(QStyle::PM_DefaultFrameWidth, 3);
    case SM_CXICON:
    case SM_CYICON: return StyleMetric(QStyle::PM_LargeIconSize, 32);
    case SM_CXSMICON:
    case SM_CYSMICON: return StyleMetric(QStyle::PM_SmallIconSize, 16);
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU:
        // Text height, the margin above and below, and 4 more pixels: a 16 pixel font with a
        // margin of 2 gives 16 + 4 + 4 = 24.
        return QFontMetrics(QApplication::font()).height() + 2 * StyleMetric(QStyle::PM_MenuBarVMargin, 2) + 4;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return QGuiApplication::styleHints()->startDragDistance();
    case SM_CMOUSEBUTTONS: return 3;
    case SM_MOUSEWHEELPRESENT: return 1;
    default: return 0;
    }
}

UINT GetDoubleClickTime() { return static_cast<UINT>(QGuiApplication::styleHints()->mouseDoubleClickInterval()); }

} // namespace plat
