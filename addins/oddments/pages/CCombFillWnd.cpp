#include "addins/oddments/pages/CCombFillWnd.h"

#include "addins/oddments/comb/CCombKind.h"
#include "addins/oddments/comb/CombValueText.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/core/CodePage.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

#include <QString>

#include <algorithm>

namespace {

constexpr char32_t kCombBackspace = 8;
constexpr char32_t kCombReturn = 13;
constexpr char32_t kCombFirstPrintable = 32;
constexpr COLORREF kCombSelectionColour = 0xD77800; // the usual selection blue

std::string CombUtf8OfCodePoint(char32_t character)
{
    return plat::Utf16ToUtf8(QString::fromUcs4(&character, 1).toStdU16String());
}

} // namespace

CCombFillWnd::~CCombFillWnd()
{
    if (GetSafeHwnd()) DestroyWindow();
}

void CCombFillWnd::Prepare(const CombCells& cells, const std::string& value, std::vector<plat::Rect> cellRects,
                           const TextFormat& format, IUnknown* hostObject)
{
    m_editor.emplace(cells, value);
    m_openedText = m_editor->Text();
    m_cellRects = std::move(cellRects);
    m_textFormat = format;
    m_hostObject = hostObject;
    const int endCell = m_editor->FindEndCell();
    if (endCell >= 0) m_editor->OpenAt(endCell);
}

std::string CCombFillWnd::GetCellText(int index) const
{
    return m_editor ? m_editor->GetCellText(index) : std::string();
}

plat::LRESULT CCombFillWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CHAR:
        if (OnCharacter(static_cast<char32_t>(wParam))) Invalidate(false);
        return 0;
    case plat::WM_KEYDOWN:
        if (OnKey(wParam)) Invalidate(false);
        return 0;
    case plat::WM_LBUTTONDOWN:
        OnClick({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)});
        SetFocus();
        break;
    case plat::WM_SETFOCUS:
    case plat::WM_KILLFOCUS:
        m_focused = message == plat::WM_SETFOCUS;
        Invalidate(false);
        break;
    case plat::WM_DESTROY: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        WriteBack();
        return result;
    }
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

bool CCombFillWnd::OnCharacter(char32_t character)
{
    if (!m_editor) return false;
    if (character == kCombBackspace) return m_editor->Backspace();
    if (character == kCombReturn || character < kCombFirstPrintable) return false;
    return m_editor->TypeCharacter(CombUtf8OfCodePoint(character));
}

bool CCombFillWnd::OnKey(plat::WPARAM key)
{
    if (!m_editor) return false;
    // Shift with Left or Right selects inside the cell, as an edit of the cell's text would.
    const bool shift = plat::GetKeyState(plat::VK_SHIFT) < 0;
    switch (key) {
    case plat::VK_LEFT: return shift ? m_editor->ExtendLeft() : m_editor->Left();
    case plat::VK_RIGHT: return shift ? m_editor->ExtendRight() : m_editor->Right();
    case plat::VK_DELETE: return m_editor->Delete();
    default: return false;
    }
}

void CCombFillWnd::OnClick(plat::Point point)
{
    if (!m_editor) return;
    for (size_t i = 0; i < m_cellRects.size(); ++i) {
        if (!m_cellRects[i].PtInRect(point)) continue;
        if (m_editor->ClickCell(static_cast<int>(i))) Invalidate(false);
        return;
    }
}

void CCombFillWnd::WriteBack()
{
    if (!m_editor || !m_hostObject || m_editor->Text() == m_openedText) return;
    plat::ComPtr<IObjComponent> component;
    m_hostObject->QueryInterface(IID_IObjComponent, component.PutVoid());
    if (component) component->SetFieldValue(m_editor->Text().c_str());
    m_openedText = m_editor->Text();
}

void CCombFillWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
    if (!dc) return;
    m_owner.PaintCombBuffered(dc.get(), TRUE, 0, 0);
    if (!m_editor || !m_focused) return;
    const int cell = m_editor->CurrentCell();
    if (cell < 0 || cell >= static_cast<int>(m_cellRects.size())) return;
    const plat::Rect& area = m_cellRects[static_cast<size_t>(cell)];
    dc->DrawFocusRect(area);
    // The caret after the characters before it in the cell; a selection framed in the
    // highlight colour (a widget's painter cannot invert).
    const CombValueText shown(m_editor->GetCellText(cell), 0);
    const auto xAt = [&](int pos) { return area.left + 2 + dc->GetTextExtent(shown.Slice(0, pos)).cx; };
    const int x = xAt(m_editor->CaretPos());
    const int height = std::max(area.Height() - 4, 1);
    if (m_editor->HasSelection()) {
        plat::Brush highlight;
        highlight.CreateSolidBrush(kCombSelectionColour);
        dc->FrameRect(
            {xAt(m_editor->SelectionStart()), area.top + 2, xAt(m_editor->SelectionEnd()) + 1, area.top + 2 + height},
            &highlight);
    }
    dc->FillSolidRect(x, area.top + 2, 1, height, m_textFormat.textColour);
}
