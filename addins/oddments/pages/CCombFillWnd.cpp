/*
 * Lets the user edit a comb's value in place. Prepare builds the editor and must run before the
 * window is used; characters, keys and clicks then go to that editor, and a reported change
 * triggers a repaint. Painting asks the owning comb first, falls back to the window's own cell
 * painting, and puts the focus marks on top. On WM_DESTROY the text goes back to the host if it
 * differs from the text at opening.
 */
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
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr char32_t kCombBackspace = 8;
constexpr char32_t kCombReturn = 13;
constexpr char32_t kCombFirstPrintable = 32;
constexpr COLORREF kCombSelectionColour = 0xD77800; // the usual selection blue

// A code point above 0xFFFF becomes a surrogate pair in the QString and then one four-byte UTF-8
// sequence, so the editor receives it as a single character.
std::string CombUtf8OfCodePoint(char32_t character)
{
    return plat::Utf16ToUtf8(QString::fromUcs4(&character, 1).toStdU16String());
}

} // namespace

CCombFillWnd::~CCombFillWnd()
{
    // WM_DESTROY must arrive while this class and its members still exist, since its handler
    // writes the value back through the editor and the host.
    if (GetSafeHwnd()) DestroyWindow();
}

void CCombFillWnd::Prepare(Setup setup)
{
    // The editor takes the cells here, before they are moved out of setup below.
    m_editor.emplace(setup.cells, setup.value);
    // Read back from the editor and not from setup.value, so a difference made by loading the text
    // alone does not count as an edit.
    m_openedText = m_editor->Text();
    m_cellRects = std::move(setup.cellRects);
    m_cellsLogical = std::move(setup.cells);
    // Page coordinates become offsets from the comb's corner: with the corner at x 1000, a cell
    // from 1200 to 1500 becomes 200 to 500.
    for (CombCell& cell : m_cellsLogical) {
        RectBlock& block = cell.cellBlock;
        block.left -= setup.combTopLeft.x;
        block.right -= setup.combTopLeft.x;
        block.top -= setup.combTopLeft.y;
        block.bottom -= setup.combTopLeft.y;
    }
    m_textFormat = setup.format;
    m_hostObject = setup.hostObject;
    m_document = plat::ComPtr<IFileComponent>(setup.document);
    // The stored height is in half points: the font in screen pixels at the view's zoom.
    auto screen = plat::DeviceContext::ForScreen();
    const int dpi = screen ? screen->GetDeviceCaps(plat::LOGPIXELSY) : 96;
    plat::LogFont font = m_textFormat.font;
    font.lfWidth = 0;
    // A height of 24 half points at zoom 1 and 96 dpi gives 24 * 96 / 72 = 32, then 33 * -0.5 =
    // -16.5, cut to -16. The negative sign asks for a character height, not a cell height, and the
    // zero width lets the font's proportions follow it.
    font.lfHeight = static_cast<int32_t>(std::trunc((font.lfHeight * setup.zoom * dpi / 72.0 + 1) * -0.5));
    m_font.CreateFontIndirect(font);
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
        // The default handling runs first, then the value is written, and the document reference
        // goes last.
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        WriteBack();
        m_document = nullptr; // held only while the window paints: the document holds the comb
        return result;
    }
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

bool CCombFillWnd::OnCharacter(char32_t character)
{
    if (!m_editor) return false;
    // Backspace is handled as a character, while Delete arrives as a key in OnKey. Return and the
    // other control characters are dropped here, so they never enter the value.
    if (character == kCombBackspace) return m_editor->Backspace();
    if (character == kCombReturn || character < kCombFirstPrintable) return false;
    return m_editor->TypeCharacter(CombUtf8OfCodePoint(character));
}

bool CCombFillWnd::OnKey(plat::WPARAM key)
{
    if (!m_editor) return false;
    // Shift with a caret key selects inside the cell, as an edit of the cell's text would.
    // A cell holds one line, so Up and Down meet its ends as Home and End do.
    const bool shift = plat::GetKeyState(plat::VK_SHIFT) < 0;
    // A negative count is raised to 0, which makes End and Down stay at the cell's start.
    const int cellEnd = std::max(m_editor->CellCharCount(m_editor->CurrentCell()), 0);
    switch (key) {
    case plat::VK_LEFT: return shift ? m_editor->ExtendLeft() : m_editor->Left();
    case plat::VK_RIGHT: return shift ? m_editor->ExtendRight() : m_editor->Right();
    case plat::VK_DELETE: return m_editor->Delete();
    case plat::VK_HOME:
    case plat::VK_UP: return m_editor->MoveInCell(0, shift);
    case plat::VK_END:
    case plat::VK_DOWN: return m_editor->MoveInCell(cellEnd, shift);
    default: return false;
    }
}

void CCombFillWnd::OnClick(plat::Point point)
{
    if (!m_editor) return;
    for (size_t i = 0; i < m_cellRects.size(); ++i) {
        if (!m_cellRects[i].PtInRect(point)) continue;
        // A click in another cell only moves to that cell through ClickCell; a second click there
        // places the caret by position.
        if (static_cast<int>(i) != m_editor->CurrentCell()) {
            if (m_editor->ClickCell(static_cast<int>(i))) Invalidate(false);
            return;
        }
        // In the cell being typed, the caret goes to the character boundary nearest the click.
        auto dc = plat::DeviceContext::ForScreen();
        if (!dc) return;
        // CaretX measures with whatever font the context holds, so the window's font has to be
        // selected before the loop.
        dc->SelectObject(&m_font);
        int nearest = 0;
        int distance = std::numeric_limits<int>::max();
        for (int stop : m_editor->CaretStops()) {
            const int d = std::abs(CaretX(*dc, stop) - point.x);
            // The strict comparison keeps the earlier stop on a tie: with stops at 10 and 20, a
            // click at 15 takes whichever is listed first.
            if (d < distance) {
                distance = d;
                nearest = stop;
            }
        }
        m_editor->MoveInCell(nearest, false);
        Invalidate(false);
        return;
    }
}

// Adds the width of the text before pos to the aligned start of the whole text. Centred in an area
// from 100 to 200, a text 40 wide starts at 130, and 15 of it before the caret gives 145. The
// current cell must index m_cellRects: OnClick has just matched it and DrawFocusMarks checks it.
int CCombFillWnd::CaretX(const plat::DeviceContext& dc, int pos) const
{
    const int cell = m_editor->CurrentCell();
    const plat::Rect& area = m_cellRects[static_cast<size_t>(cell)];
    const CombValueText shown(m_editor->GetCellText(cell), 0);
    const int before = dc.GetTextExtent(shown.Slice(0, pos)).cx;
    const int whole = dc.GetTextExtent(shown.Utf8()).cx;
    // Where the single-line text starts, as the comb aligns it in the cell.
    int left = area.left;
    if (m_textFormat.hAlign == kTextAlignCentre) left = area.left + (area.Width() - whole) / 2;
    else if (m_textFormat.hAlign == kTextAlignRight) left = area.right - whole;
    return left + before;
}

void CCombFillWnd::WriteBack()
{
    if (!m_editor || !m_hostObject || m_editor->Text() == m_openedText) return;
    plat::ComPtr<IObjComponent> component;
    m_hostObject->QueryInterface(IID_IObjComponent, component.PutVoid());
    if (component) component->SetFieldValue(m_editor->Text().c_str());
    // The current text becomes the new reference, so another call writes nothing until the text
    // changes again.
    m_openedText = m_editor->Text();
}

void CCombFillWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
    if (!dc) return;
    if (!m_owner.PaintCombBuffered(dc.get(), TRUE, 0, 0)) PaintCellsItself(dc.get());
    DrawFocusMarks(dc.get());
}

void CCombFillWnd::DrawFocusMarks(plat::DeviceContext* dc)
{
    if (!m_editor || !m_focused) return;
    const int cell = m_editor->CurrentCell();
    if (cell < 0 || cell >= static_cast<int>(m_cellRects.size())) return;
    const plat::Rect& area = m_cellRects[static_cast<size_t>(cell)];
    dc->DrawFocusRect(area);
    // The caret after the characters before it in the aligned text; a selection framed in
    // the highlight colour (a widget's painter cannot invert).
    const int saved = dc->SaveDC();
    dc->SelectObject(&m_font);
    const int x = CaretX(*dc, m_editor->CaretPos());
    // Leaves two pixels free above and below, so a cell 20 high gets a caret of 16; very low cells
    // still get one pixel.
    const int height = std::max(area.Height() - 4, 1);
    if (m_editor->HasSelection()) {
        plat::Brush highlight;
        highlight.CreateSolidBrush(kCombSelectionColour);
        dc->FrameRect({CaretX(*dc, m_editor->SelectionStart()), area.top + 2, CaretX(*dc, m_editor->SelectionEnd()) + 1,
                       area.top + 2 + height},
                      &highlight);
    }
    dc->FillSolidRect(x, area.top + 2, 1, height, m_textFormat.textColour);
    // Puts back the font that was selected before, so m_font does not stay in the caller's
    // context.
    dc->RestoreDC(saved);
}
