/*
 * Draws a narrow strip of four buttons around a label and a number field, and turns mouse presses
 * into navigation messages for the parent window. It keeps no record position of its own: the
 * owner sets a range with SetRange and reports the current record set through ShowRecord, which
 * fills the field. A press captures the mouse and is remembered in m_pressed until the release,
 * and OnPaint reads that value to choose the sunken glyph. Create must have succeeded before the
 * field can show anything.
 */
#include "database/CRecordNavigator.h"

#include "database/CDataGridWnd.h"
#include "database/DBStrings.h"
#include "platform/core/Locale.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontResolver.h"
#include "platform/ui/Capture.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>

namespace ledgerly {

namespace {

constexpr uint8_t kGb2312Charset = 134;
constexpr int kNavigatorGlyph = 16;

// The navigator's glyph strip: first, previous, next and last raised, then the same four
// sunken, 16 by 16 pixels each.
const QImage& NavigatorGlyphs()
{
    // The strip is drawn once, on the first call, and the same image is returned from then on.
    static const QImage strip = [] {
        QImage image(8 * kNavigatorGlyph, kNavigatorGlyph, QImage::Format_RGB32);
        image.fill(QColor(192, 192, 192));
        QPainter p(&image);
        for (int i = 0; i < 8; ++i) {
            const bool sunken = i >= 4;
            // A sunken glyph moves its triangle and bar one pixel right and down, and the edge
            // colours below swap, so the button seems to sink.
            const int x = i * kNavigatorGlyph + (sunken ? 1 : 0);
            const int y = sunken ? 1 : 0;
            const QRect cell(i * kNavigatorGlyph, 0, kNavigatorGlyph, kNavigatorGlyph);
            p.setPen(sunken ? QColor(128, 128, 128) : Qt::white);
            p.drawLine(cell.topLeft(), cell.topRight());
            p.drawLine(cell.topLeft(), cell.bottomLeft());
            p.setPen(sunken ? Qt::white : QColor(128, 128, 128));
            p.drawLine(cell.bottomLeft(), cell.bottomRight());
            p.drawLine(cell.topRight(), cell.bottomRight());
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            // The remainder picks the shape for both halves of the strip: 0 and 1 point left, 0
            // and 3 get the bar. For example, i = 7 is sunken with remainder 3, so it points right
            // and has a bar: the pressed "last" button.
            const bool left = i % 4 < 2;
            const bool bar = i % 4 == 0 || i % 4 == 3;
            const QPolygon triangle =
                left ? QPolygon({QPoint(x + 10, y + 4), QPoint(x + 10, y + 11), QPoint(x + 6, y + 7)})
                     : QPolygon({QPoint(x + 6, y + 4), QPoint(x + 6, y + 11), QPoint(x + 10, y + 7)});
            p.drawPolygon(triangle);
            if (bar) p.drawRect(left ? QRect(x + 4, y + 4, 1, 8) : QRect(x + 11, y + 4, 1, 8));
        }
        return image;
    }();
    return strip;
}

// Each button's left edge and its raised glyph.
struct NavigatorButton {
    int left;
    int glyph;
};
// The gap from 32 to 114 holds the label and the number field. The order must match
// kButtonMessages and the values kFirst to kLast, since both are reached from the index here.
constexpr NavigatorButton kNavigatorButtons[] = {{0, 0}, {16, 1}, {114, 2}, {130, 3}};

} // namespace

CRecordNavigator::CRecordNavigator() = default;
CRecordNavigator::~CRecordNavigator() = default;

bool CRecordNavigator::Create(plat::HWND parent, int x, int y)
{
    if (!Window::Create("State Bar", plat::WS_CHILD | plat::WS_VISIBLE, {x, y, x + kWidth, y + kHeight}, parent))
        return false;
    const bool chinese = plat::SystemLocale() == 2052;
    // The negative height asks for a character height of 12 pixels, not a cell height. The edit's
    // font below turns the sign round to get its pixel size.
    m_font.CreateFont(-12, 0, 0, 0, plat::FW_NORMAL, 0, 0, 0, chinese ? kGb2312Charset : uint8_t(plat::DEFAULT_CHARSET),
                      0, 0, 0, uint8_t(chinese ? plat::FIXED_PITCH | plat::FF_MODERN : plat::DEFAULT_PITCH), "Arial");
    // The edit covers x 65 to 113 and y 1 to 15, one pixel inside the field that OnPaint frames
    // from 64 to 114, so the black frame stays visible around it.
    if (!m_edit.Create(GetWidget(), {65, 1, 65 + 48, kHeight - 1})) return false;
    const plat::LogFont& lf = m_font.GetLogFont();
    QFont editFont(plat::ResolveFamily(lf.lfFaceName, lf.lfPitchAndFamily));
    editFont.setPixelSize(-lf.lfHeight);
    editFont.setFixedPitch(chinese);
    m_edit.Edit()->setFont(editFont);
    return true;
}

// Each button spans 16 pixels with its right edge excluded: x = 15 gives kFirst, 16 gives
// kPrevious and 32 gives kNone. The result is the table index plus one, which keeps 0 free for
// kNone.
int CRecordNavigator::ButtonAt(int x)
{
    for (int i = 0; i < 4; ++i)
        if (x >= kNavigatorButtons[i].left && x < kNavigatorButtons[i].left + kNavigatorGlyph) return i + 1;
    return kNone;
}

void CRecordNavigator::SetRange(int32_t low, int32_t high)
{
    m_low = low;
    m_high = high;
}

void CRecordNavigator::ResetRange()
{
    // With high below low no number lies in the range, so ShowRecord ignores every call until
    // SetRange is given a real one.
    SetRange(0, -1);
    if (m_edit.Edit()) m_edit.Edit()->clear();
}

void CRecordNavigator::ShowRecord(int32_t n)
{
    // An n outside the range leaves the field's old text in place.
    if (n < m_low || n > m_high || !m_edit.Edit()) return;
    // The sum is made in 64 bits because n + 1 would overflow for the largest 32-bit n.
    m_edit.Edit()->setText(QString::number(int64_t(n) + 1));
    m_edit.Edit()->deselect();
}

plat::LRESULT CRecordNavigator::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    static constexpr UINT kButtonMessages[] = {CDataGridWnd::DGM_FIRSTRECORD, CDataGridWnd::DGM_PREVRECORD,
                                               CDataGridWnd::DGM_NEXTRECORD, CDataGridWnd::DGM_ENDRECORD};
    switch (message) {
    case plat::WM_LBUTTONDOWN: {
        const int button = ButtonAt(plat::GET_X_LPARAM(lParam));
        if (button == kNone) break;
        SetFocus();
        // Capturing the mouse brings the release here even when the pointer has left the strip, so
        // the button cannot stay sunken.
        plat::SetCapture(GetSafeHwnd());
        plat::SendMessage(plat::GetParent(GetSafeHwnd()), kButtonMessages[button - 1]);
        m_pressed = button;
        Invalidate(false);
        return 0;
    }
    case plat::WM_LBUTTONUP:
        // A release without the capture does not belong to a press on one of the buttons and takes
        // the default path.
        if (plat::GetCapture() != GetSafeHwnd()) break;
        plat::ReleaseCapture();
        m_pressed = kNone;
        Invalidate(false);
        return 0;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CRecordNavigator::OnPaint(QPainter& painter, const plat::Rect&)
{
    const std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
    const plat::Rect client = GetClientRect();
    dc->FillSolidRect(client, plat::GetSysColor(plat::COLOR_BTNFACE));
    plat::Brush black;
    black.CreateSolidBrush(0);
    dc->FrameRect(client, &black);
    for (int i = 0; i < 4; ++i) {
        // The sunken glyphs lie four places after the raised ones. With kNext pressed, i = 2 gives
        // glyph 2 + 4 = 6, copied from x 96 to 112 of the strip.
        const int glyph = kNavigatorButtons[i].glyph + (m_pressed == i + 1 ? 4 : 0);
        dc->GetSafeHdc()->DrawImage(
            {kNavigatorButtons[i].left, 0, kNavigatorButtons[i].left + kNavigatorGlyph, kNavigatorGlyph},
            NavigatorGlyphs(), {glyph * kNavigatorGlyph, 0, (glyph + 1) * kNavigatorGlyph, kNavigatorGlyph},
            plat::SRCCOPY);
    }
    plat::Font* oldFont = dc->SelectObject(&m_font);
    dc->SetBkMode(plat::TRANSPARENT);
    plat::Rect label{32, 0, 64, client.bottom};
    dc->DrawText(DBString(IDS_DB_NAVIGATOR_LABEL), &label, plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE);
    // The old font goes back so that the context no longer has m_font selected when it is
    // destroyed.
    dc->SelectObject(oldFont);
    const plat::Rect field{64, 0, 114, client.bottom};
    dc->FillSolidRect(field, plat::GetSysColor(plat::COLOR_WINDOW));
    dc->FrameRect(field, &black);
    dc->Draw3dRect({146, 0, 150, client.bottom}, plat::GetSysColor(plat::COLOR_BTNHIGHLIGHT), 0);
}

} // namespace ledgerly
