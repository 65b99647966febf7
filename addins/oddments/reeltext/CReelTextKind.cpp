/*
 * Keeps a turned box of text as eight points and an angle, and moves its settings between the
 * hosting text object, archives, other objects and the property page. Text, format, border and
 * fill stay with the host: TextAttributes gathers them into one record when they are needed, and
 * ApplyTextAttributes hands such a record back. Loading and copying go through that pair, then
 * settle the points, the Fit Text flag and the display lines held here. The points are stored
 * already turned, so a change of angle has to turn them as well. Without a host the helpers return
 * empty pointers and the callers fall back to defaults.
 */
#include "addins/oddments/reeltext/CReelTextKind.h"

#include "addins/oddments/AddInStrings.h"
#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/OddmentsLogging.h"
#include "addins/oddments/pages/CReelTextEditWnd.h"
#include "addins/oddments/pages/CReelTextPropPageA.h"
#include "common/ArchiveBlocks.h"
#include "common/RoundingAndAngles.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "platform/archive/Archive.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/PropertySheet.h"

#include <cmath>
#include <cstring>

namespace {

// Largest difference at which a value shown on the page and one converted from the box still count
// as the same; it absorbs floating-point noise, not real edits.
constexpr double kReelDisplayTolerance = 0.000001;

// A block of {count, points[count]}: its first eight points when it holds them.
bool ReadPointBlock(plat::HGLOBAL block, ReelTextBox* out)
{
    // The size is checked for the count and eight points together before anything is read, so the
    // copy below cannot run past the block. A larger count is accepted and the further points are
    // ignored; on failure out is left as it was.
    const size_t size = plat::GlobalSize(block);
    if (size < sizeof(int32_t) + sizeof(ReelTextBox)) return false;
    const auto* bytes = static_cast<const uint8_t*>(plat::GlobalLock(block));
    if (!bytes) return false;
    int32_t count = 0;
    std::memcpy(&count, bytes, sizeof count);
    if (count >= 8) std::memcpy(out->data(), bytes + sizeof count, sizeof(ReelTextBox));
    plat::GlobalUnlock(block);
    return count >= 8;
}

} // namespace

// The editor object exists from the start, though without a window, so drawing can ask for its
// window handle without a null test.
CReelTextKind::CReelTextKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError)
    : CAddInKindPart(outer, AddInKind::ReelText), m_lastError(lastError), m_editor(std::make_unique<CReelTextEditWnd>())
{
}

CReelTextKind::~CReelTextKind()
{
    // The host may already be going: an editor still open writes nothing back to it.
    m_editor->m_hostObject = nullptr;
    // The inner edit holds its own copy of the host pointer, given to it in CreateFillInWindow, so
    // both copies have to be cleared.
    m_editor->m_edit.m_hostObject = nullptr;
}

plat::ComPtr<IObjComponent> CReelTextKind::HostComponent() const
{
    plat::ComPtr<IObjComponent> component;
    if (m_host) m_host->QueryInterface(IID_IObjComponent, component.PutVoid());
    return component;
}

// The text interface is asked of the host's component through QueryAddInInterface, not of the host
// directly. The pointer is empty when either step yields nothing, and callers test for that.
plat::ComPtr<ITextObject> CReelTextKind::HostText() const
{
    plat::ComPtr<ITextObject> text;
    if (auto component = HostComponent()) component->QueryAddInInterface(IID_ITextObject, text.PutVoid());
    return text;
}

plat::ComPtr<ILineFill> CReelTextKind::HostLineFill() const
{
    plat::ComPtr<ILineFill> lineFill;
    if (auto component = HostComponent()) component->QueryAddInInterface(IID_ILineFill, lineFill.PutVoid());
    return lineFill;
}

TextFormat CReelTextKind::HostTextFormat() const
{
    TextFormat format;
    // Stands as the line spacing when there is no host text to ask.
    format.lineSpacing = 240;
    if (auto text = HostText()) text->GetTextFormat(&format);
    return format;
}

int16_t CReelTextKind::WorkingMode() const
{
    // With no document the mode reads as 0, so GetInvalidateRect then applies its wider margin.
    int16_t mode = 0;
    if (m_document) m_document->GetWorkingMode(&mode);
    return mode;
}

// Does not fill in the Fit Text flag: Serialize adds it to the record itself, and
// GetReelTextAttributes returns it separately. Without a host text, the caller's string is left
// untouched.
ReelTextAttributes CReelTextKind::TextAttributes(std::string* text) const
{
    ReelTextAttributes record;
    record.angle = m_angle;
    if (auto host = HostText()) {
        CopyFormatToAttributes(HostTextFormat(), record);
        if (text && FAILED(host->GetText(text))) text->clear();
    }
    if (auto lineFill = HostLineFill()) {
        // Line and fill cross the interface as plain runs of LONG, so the record's members must
        // keep the layout ILineFill uses; InitFromObject passes four values for a line and three
        // for a fill.
        lineFill->GetLineStyle(reinterpret_cast<LONG*>(&record.line));
        lineFill->GetFill(reinterpret_cast<LONG*>(&record.fill));
    }
    return record;
}

void CReelTextKind::ApplyTextAttributes(const ReelTextAttributes& record, const std::string& text)
{
    if (auto host = HostText()) {
        // Starting from the host's present format keeps whatever CopyAttributesToFormat does not
        // set.
        TextFormat format = HostTextFormat();
        CopyAttributesToFormat(record, format);
        host->SetTextFormat(&format);
        host->SetText(text.c_str());
    }
    if (auto lineFill = HostLineFill()) {
        lineFill->SetLineStyle(reinterpret_cast<const LONG*>(&record.line));
        lineFill->SetFill(reinterpret_cast<const LONG*>(&record.fill));
    }
    // The record's angle is taken with its fraction and even without a host. The points are not
    // turned here; the caller supplies points that match.
    m_angle = record.angle;
}

HRESULT CReelTextKind::InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL points)
{
    // A usable block of points wins over the rectangle; a missing, short or unlockable one gives a
    // level box from the two corners.
    if (!points || !ReadPointBlock(points, &m_corners)) m_corners = MakeLevelReelBox(x1, y1, x2, y2);
    m_angle = 0.0;
    m_fitText = 0;
    m_lines.clear();
    if (auto text = HostText()) text->SetText(AddInString(kStrRotateText).c_str());
    if (auto lineFill = HostLineFill()) {
        // The line is read before it is written back, so that only the dash style changes and the
        // host's other line values survive.
        LineStyleBlock line;
        lineFill->GetLineStyle(reinterpret_cast<LONG*>(&line));
        line.dashStyle = kDashNone;
        lineFill->SetLineStyle(reinterpret_cast<const LONG*>(&line));
    }
    return S_OK;
}

// Loading reads the whole record into a local before any member changes, so a read that throws
// leaves the object as it was. The reason is kept in m_lastError and the exception goes on to the
// caller.
HRESULT CReelTextKind::Serialize(plat::Archive* ar)
{
    if (!ar) return E_FAIL;
    if (ar->IsStoring()) {
        ReelTextStoredRecord record;
        record.corners = m_corners;
        record.attributes = TextAttributes(&record.text);
        record.attributes.fitText = m_fitText;
        WriteReelTextRecord(*ar, record);
        return S_OK;
    }
    ReelTextStoredRecord record;
    try {
        record = ReadReelTextRecord(*ar);
    } catch (const std::exception& error) {
        m_lastError.SetFrom(lcOddments(), error, "Rotated text record");
        throw;
    }
    m_lastError.Clear();
    // Points and angle have to be in place before RefreshLines, because the editor takes its area
    // from them.
    m_corners = record.corners;
    m_fitText = record.attributes.fitText;
    m_lines.clear();
    ApplyTextAttributes(record.attributes, record.text);
    // The editor lays the text out into display lines; it is closed at once, so a loaded
    // document shows no open editor over its last rotated text.
    if (record.attributes.format.multiLine) RefreshLines();
    return S_OK;
}

HRESULT CReelTextKind::CopyFrom(IUnknown* other)
{
    plat::ComPtr<IReelTextAddIn> source;
    if (!other || FAILED(other->QueryInterface(IID_IReelTextAddIn, source.PutVoid())) || !source) return E_FAIL;
    // Every server object answers every kind; only a hosted rotated text has a document.
    if (!source->GetDocument()) return E_FAIL;
    ReelTextAttributes record;
    std::string text;
    ReelTextBox points;
    LONG angle = 0;
    LONG fitText = 0;
    std::vector<std::string> lines;
    source->GetReelTextAttributes(reinterpret_cast<uint8_t*>(&record), &text, points.data(), &angle, &fitText, &lines);
    SetReelTextAttributes(reinterpret_cast<const uint8_t*>(&record), text.c_str(), points.data(), angle, fitText);
    // The record carries the exact angle; whole degrees would turn the text off its box.
    m_angle = record.angle;
    m_lines = std::move(lines);
    return S_OK;
}

// The margin is the border width, raised to 80 in working mode 0, plus 20. A border of 30 thus
// gives 100 in mode 0 and 50 in other modes. Draw tests this same rectangle against the clip, so
// it must cover all that is painted.
HRESULT CReelTextKind::GetInvalidateRect(plat::Rect* out)
{
    if (!out) return E_POINTER;
    const ReelTextAttributes record = TextAttributes(nullptr);
    int32_t grow = std::max(record.line.width, 0);
    if (WorkingMode() == 0) grow = std::max(grow, 80);
    plat::Rect bounds = ReelBoxBounds(m_corners);
    bounds.Inflate(grow + 20, grow + 20);
    *out = bounds;
    return S_OK;
}

HRESULT CReelTextKind::MoveBy(LONG dx, LONG dy)
{
    OffsetReelBox(m_corners, dx, dy);
    return S_OK;
}

HRESULT CReelTextKind::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_POINTER;
    *out = ReelBoxBounds(m_corners);
    return S_OK;
}

// Takes over the look and place of another object, but not its text. A source offering ILineFill
// gives border and fill; one with only ILineStyle gives the border, and the host's fill stays.
HRESULT CReelTextKind::InitFromObject(IUnknown* source)
{
    m_angle = 0.0;
    m_fitText = 0;
    m_lines.clear();
    plat::ComPtr<IObjComponent> component;
    if (source) source->QueryInterface(IID_IObjComponent, component.PutVoid());
    IObjComponent* raw = component.Get();
    auto hostLineFill = HostLineFill();
    if (raw && hostLineFill) {
        plat::ComPtr<ILineFill> lineFill;
        plat::ComPtr<ILineStyle> lineStyle;
        LONG line[4] = {};
        LONG fill[3] = {};
        if (SUCCEEDED(QueryComponentInterface(&raw, IID_ILineFill, lineFill.PutVoid())) && lineFill) {
            lineFill->GetLineStyle(line);
            lineFill->GetFill(fill);
            hostLineFill->SetLineStyle(line);
            hostLineFill->SetFill(fill);
        } else if (SUCCEEDED(QueryComponentInterface(&raw, IID_ILineStyle, lineStyle.PutVoid())) && lineStyle) {
            lineStyle->GetLineStyle(line);
            hostLineFill->SetLineStyle(line);
        }
    }
    plat::Rect area;
    plat::ComPtr<IRectStyle> rectStyle;
    bool haveRect = false;
    // The rectangle from IRectStyle is preferred; the component's position serves only when that
    // interface is absent or its call fails.
    if (raw && SUCCEEDED(QueryComponentInterface(&raw, IID_IRectStyle, rectStyle.PutVoid())) && rectStyle)
        haveRect = SUCCEEDED(rectStyle->GetRect(&area));
    if (!haveRect && raw) raw->GetPosition(&area.left, &area.top, &area.right, &area.bottom);
    area.Normalize();
    m_corners = MakeLevelReelBox(area.left, area.top, area.right, area.bottom);
    return S_OK;
}

// Each output may be null. Otherwise attributes needs room for a whole ReelTextAttributes and
// points for eight points. The angle output is in whole degrees, while the record carries the
// exact one.
HRESULT CReelTextKind::GetReelTextAttributes(uint8_t* attributes, std::string* text, plat::Point* points, LONG* angle,
                                             LONG* fitText, std::vector<std::string>* lines)
{
    std::string plain;
    const ReelTextAttributes record = TextAttributes(&plain);
    if (text) *text = plain;
    if (attributes) std::memcpy(attributes, &record, sizeof record);
    if (points) std::copy(m_corners.begin(), m_corners.end(), points);
    if (angle) *angle = ReelTrunc(m_angle);
    if (fitText) *fitText = m_fitText;
    if (lines) *lines = m_lines;
    return S_OK;
}

// The angle argument has the last word, even over the one in the record: a record with 30.7 passed
// with angle 30 leaves 30. CopyFrom therefore sets the exact angle again afterwards. A null
// attributes or points leaves that part alone, but a null text with attributes given empties the
// text.
HRESULT CReelTextKind::SetReelTextAttributes(const uint8_t* attributes, const char* text, const plat::Point* points,
                                             LONG angle, LONG fitText)
{
    if (attributes) {
        ReelTextAttributes record;
        std::memcpy(&record, attributes, sizeof record);
        ApplyTextAttributes(record, text ? text : "");
    }
    if (points) std::copy(points, points + 8, m_corners.begin());
    m_angle = angle;
    m_fitText = fitText;
    return S_OK;
}

HRESULT CReelTextKind::GetText(std::string* text)
{
    if (!text) return E_POINTER;
    text->clear();
    if (auto host = HostText()) host->GetText(text);
    return S_OK;
}

// Rounds the angle ReelDrawnAngle returns, whereas GetReelTextAttributes passes the stored one
// through ReelTrunc, so the two need not agree to the degree.
LONG CReelTextKind::GetAngle() { return static_cast<LONG>(RoundTo(ReelDrawnAngle(m_angle), 0)); }

HRESULT CReelTextKind::GetOrigin(plat::Point* origin)
{
    if (!origin) return E_POINTER;
    *origin = m_corners[0];
    return S_OK;
}

// Applies angle, then position, then size. The order matters: moving is measured from corner 0
// after the turn, and resizing works along the new angle.
HRESULT CReelTextKind::ApplyPropertyPages(CPropertySheet* sheet)
{
    auto* page = static_cast<CReelTextPropPageA*>(CAddInApp::Instance().Page(AddInKind::ReelText));
    // A page the sheet does not show holds another selection's values.
    if (!page || !sheet || sheet->GetPageIndex(page) < 0) return E_FAIL;
    bool angleChanged = false;
    if (page->m_angleKnown) {
        // The remainders make full turns equal: 360 on the page against a box at 0 compares 0 with
        // 0 and turns nothing. Otherwise the points are turned by the difference from the present
        // angle, as they already contain that one.
        const LONG old = GetAngle() % 360;
        const int wanted = page->m_angle % 360;
        if (old != wanted)
            RotateReelBox(m_corners, AngleDiff(page->m_angle * kReelDegreesToRadians, m_angle * kReelDegreesToRadians));
        m_angle = wanted;
        angleChanged = true;
    }
    IFileComponent* document = m_document.Get();
    // Compares positions as the page shows them, to two decimals, so an unedited value does not
    // nudge the box. If the turn above carried corner 0 from 2.00 to 2.35, the page's 2.00 differs
    // and the box is shifted back to it. The page value is taken by reference so that it can be
    // refreshed after an angle was applied.
    auto moveAxis = [&](double& pageValue, bool horizontal) {
        if (pageValue <= CReelTextPropPageA::kDifferentPosition || !document) return;
        LONG wanted = 0;
        document->FromDisplayUnits(pageValue, &wanted);
        double shown = 0;
        const LONG current = horizontal ? m_corners[0].x : m_corners[0].y;
        document->ToDisplayUnits(current, &shown, 2);
        if (std::fabs(shown - pageValue) > kReelDisplayTolerance) {
            const LONG shift = wanted - current;
            OffsetReelBox(m_corners, horizontal ? shift : 0, horizontal ? 0 : shift);
        } else if (angleChanged) {
            pageValue = shown;
        }
    };
    moveAxis(page->m_left, true);
    moveAxis(page->m_top, false);
    // Sizes are compared as the page shows them, so that a page applied unchanged does not
    // shrink a box to its width rounded to two decimals of an inch.
    auto resize = [&](double pageValue, bool height) {
        if (pageValue <= 0 || !document) return;
        const LONG current = height ? ReelBoxHeight(m_corners) : ReelBoxWidth(m_corners);
        double shown = 0;
        document->ToDisplayUnits(current, &shown, 2);
        if (std::fabs(shown - pageValue) <= kReelDisplayTolerance) return;
        LONG wanted = 0;
        document->FromDisplayUnits(pageValue, &wanted);
        if (height) SetReelBoxSize(m_corners, wanted, ReelBoxWidth(m_corners), m_angle);
        else SetReelBoxSize(m_corners, ReelBoxHeight(m_corners), wanted, m_angle);
    };
    // Each call reads the other dimension from the box as it is by then, so the width step keeps
    // the height just set. Zero or negative sizes are passed over.
    resize(page->m_height, true);
    resize(page->m_width, false);
    // Any value besides 0 and 1 leaves the flag unchanged.
    if (page->m_fitText == 0 || page->m_fitText == 1) m_fitText = page->m_fitText;
    return S_OK;
}
