/*
 * Implements the comb: it keeps the cells itself, while rectangle, line, fill and text stay with
 * the host and are reached through interfaces requested anew for each call. Creation runs from
 * button down through mouse moves to the finish, whose block has the corner layout that InitNew
 * reads. Loading, style copies and the property page replace the cells as a whole, whereas the two
 * Init methods append to them. The rubber band is toggled, so m_bandShown has to match what is on
 * the view.
 */
#include "addins/oddments/comb/CCombKind.h"

#include "addins/api/IAddInLibrary.h"
#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/CreationView.h"
#include "addins/oddments/OddmentsLogging.h"
#include "addins/oddments/comb/CombRecord.h"
#include "addins/oddments/comb/CombValueText.h"
#include "addins/oddments/pages/CCombFillWnd.h"
#include "addins/oddments/pages/CComboTextPage.h"
#include "common/ArchiveBlocks.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/archive/Archive.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/PropertySheet.h"

#include <algorithm>
#include <cstring>

CCombKind::CCombKind(plat::com::ObjectBase& outer, plat::ComPtr<IFileComponent>& sharedDocument,
                     plat::com::LastError& lastError)
    : CAddInKindPart(outer, AddInKind::Comb, &sharedDocument),
      m_secondDocument(sharedDocument),
      m_lastError(lastError),
      m_fillWindow(std::make_unique<CCombFillWnd>(*this))
{
}

// Defined here, where CCombFillWnd is a complete type, as deleting the window requires.
CCombKind::~CCombKind() = default;

plat::ComPtr<IObjComponent> CCombKind::HostComponent() const
{
    plat::ComPtr<IObjComponent> component;
    if (m_host) m_host->QueryInterface(IID_IObjComponent, component.PutVoid());
    return component;
}

namespace {

// An interface the host lends its add-in; null when it lends none.
template <class Itf>
plat::ComPtr<Itf> CombLentInterface(IObjComponent* component, const IID& iid)
{
    // A missing component also gives null, so callers need to check only the final pointer.
    plat::ComPtr<Itf> out;
    if (component) component->QueryAddInInterface(iid, out.PutVoid());
    return out;
}

} // namespace

plat::ComPtr<IRectStyle> CCombKind::HostRectStyle() const
{
    return CombLentInterface<IRectStyle>(HostComponent().Get(), IID_IRectStyle);
}

plat::ComPtr<ILineFill> CCombKind::HostLineFill() const
{
    return CombLentInterface<ILineFill>(HostComponent().Get(), IID_ILineFill);
}

plat::ComPtr<ITextObject> CCombKind::HostText() const
{
    return CombLentInterface<ITextObject>(HostComponent().Get(), IID_ITextObject);
}

std::optional<plat::Rect> CCombKind::GetCombHostRect() const
{
    auto style = HostRectStyle();
    plat::Rect rect;
    if (!style || FAILED(style->GetRect(&rect))) return std::nullopt;
    return rect;
}

TextFormat CCombKind::HostTextFormat() const
{
    TextFormat format;
    if (auto text = HostText()) text->GetTextFormat(&format);
    return format;
}

int16_t CCombKind::WorkingMode() const
{
    int16_t mode = 0;
    if (m_document) m_document->GetWorkingMode(&mode);
    return mode;
}

void CCombKind::SetFillInFlag(IObjComponent* component) const
{
    DataBindingBlock binding;
    // The current block is copied first so that its other fields survive; SetDataBinding receives
    // a whole block. The component must not be null.
    if (const void* current = component->GetDataBinding()) std::memcpy(&binding, current, sizeof(binding));
    binding.fillIn = 1;
    component->SetDataBinding(&binding);
}

BOOL CCombKind::IsFillInField()
{
    auto component = HostComponent();
    const void* binding = component ? component->GetDataBinding() : nullptr;
    if (!binding) return FALSE;
    DataBindingBlock block;
    std::memcpy(&block, binding, sizeof(block));
    // Returns the stored number itself, so callers should test for non-zero and not compare with
    // TRUE.
    return block.fillIn;
}

HRESULT CCombKind::InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL points)
{
    plat::Rect rect;
    if (points) {
        if (const auto* corners = static_cast<const int32_t*>(plat::GlobalLock(points))) {
            // A block too small for four corners is ignored and the rectangle stays zero.
            if (plat::GlobalSize(points) >= 4 * sizeof(int32_t))
                rect = {corners[0], corners[1], corners[2], corners[3]};
            plat::GlobalUnlock(points);
        }
    }
    // Four zeros count as no points given, and the coordinates passed as arguments take over.
    if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) rect = {x1, y1, x2, y2};
    rect = rect.Normalized();
    auto component = HostComponent();
    if (auto style = HostRectStyle()) {
        RectBlock block;
        // The block is read before it is changed, so that fields other than the edges and sides
        // keep the host's values.
        style->GetRectBlock(&block);
        block.left = rect.left;
        block.top = rect.top;
        block.right = rect.right;
        block.bottom = rect.bottom;
        block.sides = 0; // the comb's own outline is not drawn
        style->SetRectBlock(&block);
    }
    // The cells are laid out before the component check, so a comb without a host still gets them.
    const CombCells added = CombCreationLayout(rect);
    m_cells.insert(m_cells.end(), added.begin(), added.end());
    if (!component) return S_OK;
    if (auto text = HostText()) {
        TextFormat format = HostTextFormat();
        format.hAlign = kTextAlignCentre;
        format.vAlign = kTextAlignCentre;
        text->SetTextFormat(&format);
    }
    SetFillInFlag(component.Get());
    if (auto lineFill = HostLineFill()) {
        FillBlock fill;
        lineFill->GetFill(reinterpret_cast<LONG*>(&fill));
        fill.background = kNoBackground;
        lineFill->SetFill(reinterpret_cast<const LONG*>(&fill));
    }
    return S_OK;
}

// Turns an existing object into a comb: line, fill and rectangle block of the source are gathered
// in one model cell, which is then copied for each cell of the standard layout.
HRESULT CCombKind::InitFromObject(IUnknown* source)
{
    auto component = HostComponent();
    auto style = HostRectStyle();
    auto text = HostText();
    plat::ComPtr<IObjComponent> from;
    if (source) source->QueryInterface(IID_IObjComponent, from.PutVoid());
    // All interfaces are checked before anything is changed, so a refusal leaves the comb as it
    // was.
    if (!component || !style || !text || !from) return E_FAIL;
    IObjComponent* raw = from.Get();
    CombCell model;
    plat::ComPtr<ILineFill> sourceLineFill;
    plat::ComPtr<ILineStyle> sourceLine;
    if (SUCCEEDED(QueryComponentInterface(&raw, IID_ILineFill, sourceLineFill.PutVoid())) && sourceLineFill) {
        LineStyleBlock line;
        FillBlock fill;
        sourceLineFill->GetLineStyle(reinterpret_cast<LONG*>(&line));
        sourceLineFill->GetFill(reinterpret_cast<LONG*>(&fill));
        model.lineWidth = line.width;
        model.lineStyle = line.dashStyle;
        model.lineColor = line.colour;
        model.lineWeight = line.widthIndex;
        model.patternColor = fill.foreground;
        model.fillColor = fill.background;
        model.pattern = fill.pattern;
    } else if (SUCCEEDED(QueryComponentInterface(&raw, IID_ILineStyle, sourceLine.PutVoid())) && sourceLine) {
        LineStyleBlock line;
        sourceLine->GetLineStyle(reinterpret_cast<LONG*>(&line));
        model.lineWidth = line.width;
        model.lineStyle = line.dashStyle;
        model.lineColor = line.colour;
        model.lineWeight = line.widthIndex;
    }
    plat::Rect rect;
    plat::ComPtr<IRectStyle> sourceStyle;
    if (SUCCEEDED(QueryComponentInterface(&raw, IID_IRectStyle, sourceStyle.PutVoid())) && sourceStyle) {
        sourceStyle->GetRectBlock(&model.cellBlock);
        sourceStyle->GetRect(&rect);
    } else {
        // Without a rectangle style only the position is known, and the model keeps its default
        // cell block.
        from->GetPosition(&rect.left, &rect.top, &rect.right, &rect.bottom);
    }
    RectBlock own;
    style->GetRectBlock(&own);
    own.left = rect.left;
    own.top = rect.top;
    own.right = rect.right;
    own.bottom = rect.bottom;
    own.sides = 0;
    style->SetRectBlock(&own);
    for (CombCell laid : CombCreationLayout(rect)) {
        CombCell cell = model;
        // Only the four edges come from the layout; the rest of the cell block, such as its sides,
        // stays as taken from the source.
        cell.cellBlock.left = laid.cellBlock.left;
        cell.cellBlock.top = laid.cellBlock.top;
        cell.cellBlock.right = laid.cellBlock.right;
        cell.cellBlock.bottom = laid.cellBlock.bottom;
        m_cells.push_back(cell);
    }
    TextFormat format = HostTextFormat();
    plat::ComPtr<ITextObject> sourceText;
    if (SUCCEEDED(QueryComponentInterface(&raw, IID_ITextObject, sourceText.PutVoid())) && sourceText) {
        // The source's format is taken over whole, alignment included. Only a source without text
        // gets the host's format, centred.
        sourceText->GetTextFormat(&format);
    } else {
        format.hAlign = kTextAlignCentre;
        format.vAlign = kTextAlignCentre;
    }
    text->SetTextFormat(&format);
    SetFillInFlag(component.Get());
    if (auto lineFill = HostLineFill()) {
        FillBlock fill;
        lineFill->GetFill(reinterpret_cast<LONG*>(&fill));
        fill.background = kNoBackground;
        fill.pattern = kPlainPattern;
        lineFill->SetFill(reinterpret_cast<const LONG*>(&fill));
    }
    return S_OK;
}

HRESULT CCombKind::Serialize(plat::Archive* ar)
{
    auto lineFill = HostLineFill();
    auto style = HostRectStyle();
    auto text = HostText();
    // Checked before the archive is touched, so a missing interface neither writes nor consumes
    // part of a record.
    if (!ar || !HostComponent() || !lineFill || !style || !text) return E_FAIL;
    if (ar->IsStoring()) {
        CombHostBlocks host;
        lineFill->GetLineStyle(reinterpret_cast<LONG*>(&host.line));
        lineFill->GetFill(reinterpret_cast<LONG*>(&host.fill));
        style->GetRectBlock(&host.rect);
        text->GetTextFormat(&host.textFormat);
        WriteCombRecord(*ar, host, m_cells);
        return S_OK;
    }
    CombStoredRecord record;
    try {
        // The record is read completely into a local first. If that throws, host and cells are
        // unchanged, the error is noted in m_lastError and the same exception goes on to the
        // caller.
        record = ReadCombRecord(*ar);
    } catch (const std::exception& error) {
        m_lastError.SetFrom(lcOddments(), error, "Comb record");
        throw;
    }
    m_lastError.Clear();
    lineFill->SetLineStyle(reinterpret_cast<const LONG*>(&record.host.line));
    lineFill->SetFill(reinterpret_cast<const LONG*>(&record.host.fill));
    style->SetRectBlock(&record.host.rect);
    text->SetTextFormat(&record.host.textFormat);
    m_cells = std::move(record.cells);
    return S_OK;
}

void CCombKind::CopyCellsTo(VlxPtrList* cells) const
{
    // The list owns its cells: old entries are deleted, so they must have come from new CombCell,
    // and the caller has to delete the new copies.
    for (void* old : *cells) delete static_cast<CombCell*>(old);
    cells->clear();
    for (const CombCell& cell : m_cells) cells->push_back(new CombCell(cell));
}

HRESULT CCombKind::GetCombCells(VlxPtrList* cells)
{
    if (cells) CopyCellsTo(cells);
    return S_OK;
}

// Only text is required; a null for another output skips it. The byte pointers carry no size, so
// each buffer must hold the whole block it stands for.
HRESULT CCombKind::GetCombStyle(uint8_t* lineStyle, uint8_t* fill, uint8_t* rectBlock, uint8_t* textFormat,
                                std::string* text, VlxPtrList* cells)
{
    auto lineFill = HostLineFill();
    auto hostText = HostText();
    if (!lineFill || !hostText || !text) return E_FAIL;
    if (lineStyle) lineFill->GetLineStyle(reinterpret_cast<LONG*>(lineStyle));
    if (fill) lineFill->GetFill(reinterpret_cast<LONG*>(fill));
    if (rectBlock)
        if (auto style = HostRectStyle()) style->GetRectBlock(rectBlock);
    if (textFormat) hostText->GetTextFormat(textFormat);
    text->clear();
    hostText->GetText(text);
    if (cells) CopyCellsTo(cells);
    return S_OK;
}

HRESULT CCombKind::SetCombStyle(const uint8_t* lineStyle, const uint8_t* fill, const uint8_t* rectBlock,
                                const uint8_t* textFormat, const std::string* text, VlxPtrList* cells)
{
    auto lineFill = HostLineFill();
    auto hostText = HostText();
    if (!lineFill || !hostText || !text) return E_FAIL;
    if (lineStyle) lineFill->SetLineStyle(reinterpret_cast<const LONG*>(lineStyle));
    if (fill) lineFill->SetFill(reinterpret_cast<const LONG*>(fill));
    if (textFormat) hostText->SetTextFormat(textFormat);
    if (rectBlock)
        if (auto style = HostRectStyle()) style->SetRectBlock(rectBlock);
    hostText->SetText(text->c_str());
    if (cells) {
        // The incoming cells are copied by value and the list stays the caller's. Its entries must
        // not point into m_cells, which is emptied first.
        m_cells.clear();
        for (const void* cell : *cells)
            if (cell) m_cells.push_back(*static_cast<const CombCell*>(cell));
    }
    return S_OK;
}

// Another comb's host blocks, text and cells; anything else is refused, as the object
// protocol has it for a copy between kinds.
HRESULT CCombKind::CopyFrom(IUnknown* other)
{
    plat::ComPtr<IComboTextAddIn> source;
    if (!other || FAILED(other->QueryInterface(IID_IComboTextAddIn, source.PutVoid())) || !source) return E_FAIL;
    LineStyleBlock line;
    FillBlock fill;
    RectBlock block;
    TextFormat format;
    std::string text;
    VlxPtrList cells;
    auto bytes = [](auto& value) { return reinterpret_cast<uint8_t*>(&value); };
    HRESULT result = source->GetCombStyle(bytes(line), bytes(fill), bytes(block), bytes(format), &text, &cells);
    if (SUCCEEDED(result)) result = SetCombStyle(bytes(line), bytes(fill), bytes(block), bytes(format), &text, &cells);
    // GetCombStyle handed out copies, so they are deleted here whether or not the transfer
    // succeeded.
    for (void* cell : cells) delete static_cast<CombCell*>(cell);
    return result;
}

// Adds up the lengths of the cells before index, leaving out prefilled ones and counting a
// negative length as 0. With lengths 3, 2 (prefilled) and 4, cell 2 starts at 3, and index 3 gives
// 3 + 4 = 7. An index past the end gives the total.
int CCombKind::GetCombTextStart(int index) const
{
    int start = 0;
    for (int i = 0; i < index && i < static_cast<int>(m_cells.size()); ++i)
        if (!m_cells[static_cast<size_t>(i)].prefill) start += std::max(m_cells[static_cast<size_t>(i)].length, 0);
    return start;
}

std::string CCombKind::GetCombCellText(int index, bool useRecordIndex) const
{
    auto component = HostComponent();
    // The index is checked here because m_cells is accessed below without a range check.
    if (!component || !m_document || index < 0 || index >= static_cast<int>(m_cells.size())) return {};
    const LONG record = useRecordIndex ? component->GetRecordIndex() : component->GetColumnRecordIndex();
    char* value = nullptr;
    m_document->GetFieldText(m_host, record, &value);
    const CombValueText text(value ? value : "");
    if (value) plat::TaskMemFree(value);
    return text.Slice(GetCombTextStart(index), m_cells[static_cast<size_t>(index)].length);
}

void CCombKind::ToggleCombRubberBand()
{
    // The flag flips only when the drawing took place; otherwise a later toggle would try to
    // remove a band that was never drawn.
    if (m_secondDocument &&
        DrawOnCreationView(*m_secondDocument.Get(), [this](plat::DeviceContext& dc) { DrawCombRubberBand(&dc); }))
        m_bandShown = !m_bandShown;
}

// Mode 0 starts a drag and mode 1 a creation by two clicks; other modes are ignored. The result is
// 1 only for the second click of mode 1, else 0.
LONG CCombKind::CombCreateButtonDown(LONG x, LONG y, CreationFeedback* feedback, LONG mode)
{
    // The position of the second click is not recorded: the far corner remains the one from the
    // last mouse move. Only the low 16 bits of the flags are cleared.
    if (mode == 1 && m_secondClick) {
        if (feedback) feedback->flags &= ~0xFFFFu;
        return 1;
    }
    if (mode != 0 && mode != 1) return 0;
    if (mode == 1) m_secondClick = true;
    LONG px = x, py = y;
    if (m_secondDocument) {
        m_secondDocument->ClientToDoc(&px, &py);
        m_secondDocument->SnapPoint(&px, &py);
    }
    // A new creation starts without a band: one left by a creation that never finished went
    // with the view's repaint.
    m_bandShown = false;
    m_trackStart = m_trackCurrent = {px, py};
    if (feedback) *feedback = {15, px, py, m_trackStart.x - px, m_trackStart.y - py};
    // Clicked out, a comb takes two opposite corners.
    if (mode == 1) SetCreationClicks(feedback, 1, 2);
    ToggleCombRubberBand();
    return 0;
}

HRESULT CCombKind::CombCreateMouseMove(LONG x, LONG y, CreationFeedback* feedback)
{
    LONG px = x, py = y;
    if (m_secondDocument) {
        m_secondDocument->ClientToDoc(&px, &py);
        m_secondDocument->SnapPoint(&px, &py);
    }
    // The offsets run from the pointer back to the start: a start of (100, 100) and a pointer at
    // (300, 250) give -200 and -150.
    if (feedback) *feedback = {15, px, py, m_trackStart.x - px, m_trackStart.y - py};
    const plat::Point current{px, py};
    if (current == m_trackCurrent) return S_OK;
    // The old band has to be toggled off while m_trackCurrent still holds its corner; after the
    // assignment the drawing would no longer cover it.
    if (m_bandShown) ToggleCombRubberBand();
    m_trackCurrent = current;
    ToggleCombRubberBand();
    return S_OK;
}

plat::HGLOBAL CCombKind::CombCreateFinish()
{
    if (m_bandShown) ToggleCombRubberBand();
    // Cleared even if the drawing failed, so that the next creation starts from a known state.
    // Resetting m_secondClick likewise makes the next click a first one again.
    m_bandShown = false;
    m_secondClick = false;
    // GHND zeroes the memory, so a block that could not be locked holds four zeros, which InitNew
    // treats as no points. The caller owns the block.
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, 4 * sizeof(int32_t));
    if (!block) return nullptr;
    if (auto* corners = static_cast<int32_t*>(plat::GlobalLock(block))) {
        corners[0] = m_trackStart.x;
        corners[1] = m_trackStart.y;
        corners[2] = m_trackCurrent.x;
        corners[3] = m_trackCurrent.y;
        plat::GlobalUnlock(block);
    }
    return block;
}

HRESULT CCombKind::ApplyPropertyPages(CPropertySheet* sheet)
{
    auto* page = static_cast<CComboTextPage*>(CAddInApp::Instance().Page(AddInKind::Comb));
    // A page that is not in this sheet may hold another comb's cells, so its model is used only
    // when the sheet contains it.
    if (!sheet || !page || sheet->GetPageIndex(page) < 0) return E_FAIL;
    m_cells = page->m_model.m_cells;
    if (m_cells.empty()) return S_OK;
    if (auto style = HostRectStyle()) {
        // Relies on the cells lying in one row from left to right: cells 0..100, 100..200 and
        // 200..300 give a host from 0 to 300, with top and bottom from the first. Without cells
        // the host keeps its rectangle.
        const plat::Rect rect{m_cells.front().cellBlock.left, m_cells.front().cellBlock.top,
                              m_cells.back().cellBlock.right, m_cells.front().cellBlock.bottom};
        style->SetRect(&rect);
    }
    return S_OK;
}
