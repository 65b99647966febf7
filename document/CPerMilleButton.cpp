/*
 * Draws the per-mille sign off screen and copies it into the middle of the button. paintEvent
 * wraps the widget's painter in a device context and passes it to DrawItem with the widget's whole
 * area. DrawItem is static and keeps no state, so other code can call it with its own context and
 * rectangle.
 */
#include "document/CPerMilleButton.h"

#include "common/QorSelectObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/SystemInfo.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// The sign is the code page's character 0x89, which is U+2030.
constexpr const char* kPerMilleSign = "\xE2\x80\xB0";

} // namespace

// Without a focus policy, a click or the Tab key leaves the keyboard focus in the dialog's fields.
CPerMilleButton::CPerMilleButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }

QSize CPerMilleButton::sizeHint() const { return {kSquareSize, kSquareSize}; }

void CPerMilleButton::DrawItem(plat::DeviceContext& dc, const plat::Rect& button)
{
    const plat::Rect square(0, 0, kSquareSize, kSquareSize);
    // Drawn once in a memory bitmap, so the screen never shows half a sign.
    plat::DeviceContext memory;
    if (!memory.CreateCompatibleDC(&dc)) return;
    plat::Bitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(dc.GetSafeHdc(), kSquareSize, kSquareSize)) return;
    const CQorSelectObject selectBitmap(&memory, &bitmap);
    memory.FillSolidRect(square, plat::GetSysColor(plat::COLOR_BTNFACE));
    {
        plat::LogFont face;
        face.lfHeight = kSquareSize;
        face.lfWeight = plat::FW_NORMAL;
        std::strncpy(face.lfFaceName, "Arial", sizeof face.lfFaceName - 1);
        plat::Font font(face);
        const CQorSelectObject selectFont(&memory, &font);
        memory.SetBkMode(plat::TRANSPARENT);
        memory.SetTextColor(0x000000);
        plat::Rect text = square;
        // The length counts bytes, not characters: the one sign is three bytes of UTF-8.
        memory.DrawText(kPerMilleSign, static_cast<int>(std::strlen(kPerMilleSign)), &text,
                        plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
    }

    // A button 20 wide puts the square at (20 - 12) / 2 = 4. One 8 wide would give -2, which max
    // raises to 0, so the square starts at the button's edge.
    const int left = button.left + std::max(0, (button.right - button.left - kSquareSize) / 2);
    const int top = button.top + std::max(0, (button.bottom - button.top - kSquareSize) / 2);
    dc.BitBlt(left, top, kSquareSize, kSquareSize, &memory, 0, 0, plat::SRCCOPY);
}

void CPerMilleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto dc = plat::DeviceContext::ForPainter(&painter);
    if (dc) DrawItem(*dc, plat::Rect(0, 0, width(), height()));
}
