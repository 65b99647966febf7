/*
 * Filters typing in the tool bar's number edits and restores their shown value when the focus
 * leaves. CDigitEdit does both in its WindowProc and leaves the accepted characters and the
 * restored text to its two subclasses, which take that text from what the main frame has set on
 * them.
 */
#include "designer/pages/NumberEdits.h"

#include "platform/ui/KeyState.h"

#include <QLineEdit>

namespace {

constexpr char32_t kBackspace = 8;

bool IsDigit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

} // namespace

plat::LRESULT CDigitEdit::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // Keys held with Control are the edit's own commands (Ctrl+A, Ctrl+C, Ctrl+V...), not typing.
    const auto ch = static_cast<char32_t>(wParam);
    const bool command = ch < U' ' || plat::GetKeyState(plat::VK_CONTROL) < 0;
    if (message == plat::WM_CHAR && !command && !Accepts(ch)) return 0;
    if (message == plat::WM_KILLFOCUS) {
        // The base class handles the focus loss first, so the text that OnFocusLost sets is
        // written last.
        const plat::LRESULT result = CAttachedEdit::WindowProc(message, wParam, lParam);
        OnFocusLost();
        return result;
    }
    return CAttachedEdit::WindowProc(message, wParam, lParam);
}

bool CRecordSetEdit::Accepts(char32_t ch) const { return IsDigit(ch) || ch == kBackspace; }

void CRecordSetEdit::OnFocusLost()
{
    if (QLineEdit* edit = Edit()) edit->setText(QString::number(m_current + 1));
}

bool CZoomEdit::Accepts(char32_t ch) const { return IsDigit(ch) || ch == kBackspace || ch == U'%'; }

void CZoomEdit::OnFocusLost()
{
    const std::optional<int> zoom = m_activeZoom ? m_activeZoom() : std::nullopt;
    if (QLineEdit* edit = Edit(); edit && zoom) edit->setText(QStringLiteral("%1%").arg(*zoom));
}

int ZoomPercent(int workingMode, double fillerMagnification, double zoomFactor)
{
    // The cast drops the fraction: a factor of 1.259 gives 125.
    return static_cast<int>((workingMode != 0 ? fillerMagnification : zoomFactor) * 100);
}
