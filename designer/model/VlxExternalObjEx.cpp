/*
 * Lets the designer edit an object whose behaviour lives in an add-in, by passing tracking,
 * drawing, handles, rotation and property pages on to the object's IExternalObject host.
 * CVlxExternalObjEx draws a plain outline itself when the host has no add-in to move.
 * CVlxExternalRectObjEx splits the work: hits 0 to 8 follow rectangle logic on the rectangle the
 * host lends, and other hits go to the host. SetBounds, OffsetBy and CopyAttributesFrom end with
 * UpdatePosition, so that the host works out its bounding rectangle after the change.
 */
#include "designer/model/VlxExternalObjEx.h"

#include "common/DeviceUnitsScope.h"
#include "common/ObjectPainters.h"
#include "common/QorSelectObject.h"
#include "common/RichTextRecords.h"
#include "designer/model/AddInPageBits.h"
#include "designer/model/FeedbackPainters.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/PageArea.h"
#include "designer/model/TextAttributes.h"
#include "designer/model/TextInterface.h"
#include "designer/model/VertexBlock.h"
#include "designer/model/VlxPropertySheet.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IPointList.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"
#include "document/api/IFileComponent.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"

#include <cstring>

VLX_IMPLEMENT_SERIAL(CVlxExternalObjEx, &CVlxObjBaseEx::ClassRecord(), 1)
VLX_IMPLEMENT_SERIAL(CVlxExternalRectObjEx, &CVlxExternalObjEx::ClassRecord(), 1)
VLX_IMPLEMENT_SERIAL(CVlxExternalTextObjEx, &CVlxExternalRectObjEx::ClassRecord(), 1)

namespace {
constexpr LONG kPageMissingAddIn = 17;
constexpr uint32_t kFontPageBit = 0x02;
// A larger count is taken as invalid and none of its marks are copied.
constexpr LONG kMostRulerMarks = 4096;
} // namespace

// Takes over an array allocated as task memory and frees it on every path, even when the caller
// wants no lines or the count is out of range. The marks must not be used after this call.
void TakeRulerMarks(RulerMark* marks, LONG count, VlxMeasureLineList* lines)
{
    if (!marks) return;
    if (lines && count >= 1 && count <= kMostRulerMarks)
        for (LONG i = 0; i < count; ++i) lines->items.push_back({marks[i].ruler, marks[i].x, marks[i].y});
    plat::TaskMemFree(marks);
}

// The reference the lookup took goes at once: the host stays alive through the proxy, which
// holds it from its making to its end and owns this extension, so the pointer serves while
// this extension does. IExternalObject is the host's own, never one lent by another object.
IExternalObject* CVlxExternalObjEx::External() const
{
    return m_object ? QueryObjectInterface<IExternalObject>(m_object, IID_IExternalObject).Get() : nullptr;
}

// The lookup itself is the test: a host that does not lend its rectangle yields no IRectStyle.
bool CVlxExternalObjEx::LendsRect() const
{
    return static_cast<bool>(QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle));
}

bool CVlxExternalObjEx::HasAddIn() const
{
    IUnknown* addIn = nullptr;
    return External() && SUCCEEDED(External()->GetAddIn(&addIn)) && addIn;
}

// Without a host or a readable identity the result is 0, so no page is chosen or applied by its
// bit.
uint32_t CVlxExternalObjEx::PageBits() const
{
    AddInIdentityBlock identity;
    if (!External() || FAILED(External()->GetAddInIdentity(&identity))) return 0;
    return AddInPageBits(identity.server, identity.kind);
}

BOOL CVlxExternalObjEx::SetTrackCursor(LONG hit)
{
    if (External()) {
        // A nonzero answer from the host is returned as it is; zero leaves the cursor to the base
        // class.
        if (const BOOL set = External()->SetHandleCursor(hit)) return set;
    }
    return CVlxObjBaseEx::SetTrackCursor(hit);
}

void CVlxExternalObjEx::GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size* extent)
{
    if (!External()) return;
    // The host works with 8 flag bits, so the upper byte of the caller's value is lost on the way
    // back: 0x0103 goes in as 0x03. Locals stand in for outputs the caller left null, so the host
    // gets valid pointers throughout.
    uint8_t flags = rulerFlags ? static_cast<uint8_t>(*rulerFlags) : 0;
    LONG cx = extent ? extent->cx : 0, cy = extent ? extent->cy : 0;
    LONG x = 0, y = 0, anchorX = 0, anchorY = 0;
    External()->BeginTrack(hit, &flags, &cx, &cy, &x, &y, &anchorX, &anchorY);
    // The host's starting point is kept in the member for the rest of the drag; the anchor it
    // reports is not used.
    m_trackedPoint = {x, y};
    if (rulerFlags) *rulerFlags = flags;
    if (extent) *extent = {cx, cy};
}

BOOL CVlxExternalObjEx::ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point,
                                         uint16_t* rulerFlags, plat::Size* extent)
{
    if (!point || !External() || !Core()) return FALSE;
    // Hit 0 moves the whole object. Its position is shifted by the distance dragged and clamped to
    // the page, and the clamp's correction is added to the point. With left at 100, a start at x
    // 150 and the pointer at x 20, left would be -30; if the clamp brings it to 0, the point
    // becomes x 50.
    if (hit == 0) {
        plat::Rect position;
        Core()->GetPosition(&position.left, &position.top, &position.right, &position.bottom);
        position.Offset(*point - m_startPoint);
        const plat::Point before = position.TopLeft();
        ClampRectToPage(&position, false);
        *point = *point + (position.TopLeft() - before);
    }
    uint8_t flags = rulerFlags ? static_cast<uint8_t>(*rulerFlags) : 0;
    LONG cx = extent ? extent->cx : 0, cy = extent ? extent->cy : 0;
    // The host gets the corrected point, so a move it tracks already respects the page.
    const BOOL changed = External()->TrackTo(hit, previousX, previousY, point->x, point->y, &flags, &cx, &cy);
    if (rulerFlags) *rulerFlags = flags;
    if (extent) *extent = {cx, cy};
    return changed;
}

void CVlxExternalObjEx::ApplyTrackPoint(plat::Point* current, LONG hit, LONG x, LONG y)
{
    if (current && External()) External()->AdjustTrackPoint(hit, &current->x, &current->y, x, y);
}

void CVlxExternalObjEx::SetBounds(LONG hit, LONG x, LONG y)
{
    if (!External()) return;
    External()->SetHandlePoint(hit, x, y);
    UpdatePosition();
}

// The caller must have checked that there is a host. Marks are requested only when there is a list
// to receive them, and TakeRulerMarks then frees the array.
void CVlxExternalObjEx::DrawAddInMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                                           VlxMeasureLineList* lines)
{
    RulerMark* marks = nullptr;
    LONG count = 0;
    External()->DrawMoveImage(dc, dx, dy, xorPen, 0, bounds, lines ? &marks : nullptr, lines ? &count : nullptr);
    TakeRulerMarks(marks, count, lines);
}

void CVlxExternalObjEx::DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                                        VlxMeasureLineList* lines)
{
    if (!dc || !External()) return;
    if (HasAddIn()) {
        DrawAddInMoveImage(dc, dx, dy, bounds, xorPen, lines);
        return;
    }
    // Without its add-in the object shows as a grey outline of its rectangle.
    plat::Rect moved;
    External()->GetObjectRect(&moved);
    moved.Offset(dx, dy);
    // A field in a table cell gets no outline, but its bounds and measure lines are still reported
    // below.
    if (!m_object->IsTableCellField()) {
        plat::Point corners[5] = {{moved.left, moved.top},
                                  {moved.right, moved.top},
                                  {moved.right, moved.bottom},
                                  {moved.left, moved.bottom},
                                  {moved.left, moved.top}};
        // The corners are converted before the scope switches to device units. The fifth repeats
        // the first because a polyline does not close itself.
        dc->LPtoDP(corners, 5);
        DeviceUnitsScope pixels(dc);
        if (xorPen) dc->SetROP2(plat::R2_XORPEN);
        plat::Pen pen;
        // Width 0 gives a pen one pixel wide.
        pen.CreatePen(plat::PS_SOLID, 0, kOutlineFeedbackColour);
        CQorSelectObject<plat::Pen> selectPen(dc, &pen);
        dc->Polyline(corners, 5);
    }
    if (!OutlineMode() && bounds) UniteBounds(bounds, FeedbackBounds(Document(), moved, 40));
    AddRectMeasureLines(lines, moved.Normalized());
}

void CVlxExternalObjEx::DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                                           VlxMeasureLineList* lines)
{
    if (!dc || !External()) return;
    RulerMark* marks = nullptr;
    LONG count = 0;
    External()->DrawTrackImage(dc, hit, x, y, bounds, lines ? &marks : nullptr, lines ? &count : nullptr);
    TakeRulerMarks(marks, count, lines);
}

// Appends to the list without clearing it. CVlxExternalRectObjEx relies on this to put the host's
// handles after those of the base class.
void CVlxExternalObjEx::GetHandlePoints(VlxHandleList* handles)
{
    if (!handles || !External()) return;
    const LONG count = External()->GetHandleCount();
    for (LONG i = 0; i < count; ++i) {
        VlxHandle handle;
        if (SUCCEEDED(External()->GetHandle(i, &handle.code, &handle.x, &handle.y, &handle.flag)))
            handles->items.push_back(handle);
    }
}

void CVlxExternalObjEx::DrawHandles(plat::DeviceContext* dc, plat::Rect clip)
{
    if (!m_object || m_object->IsTableCellField()) return;
    VlxHandleList handles;
    GetHandlePoints(&handles);
    const BOOL locked = IsLocked() ? TRUE : FALSE;
    for (const VlxHandle& handle : handles.items) {
        // A handle is drawn here if its flag is 0, or if it is one of the frame handles 1 to 8 of
        // an object with rectangle handles. The others are left to the host's own drawing below.
        const bool frameHandle = RectangleHandles() && handle.code >= 1 && handle.code <= 8;
        if (handle.flag == 0 || frameHandle) DrawSelectionHandle(dc, handle.x, handle.y, clip, locked);
    }
    if (External()) External()->DrawHandles(dc, 0);
}

void CVlxExternalObjEx::OffsetBy(LONG dx, LONG dy)
{
    // The base would move the rectangle the proxy keeps, which is the host's own whether or
    // not the host lends it. One it does not lend (its add-in is missing) the host moves
    // itself with its placeholder in MoveBy: moved here as well, it would go twice as far.
    if (LendsRect()) CVlxObjBaseEx::OffsetBy(dx, dy);
    if (IsLocked() || !External()) return;
    External()->MoveBy(dx, dy);
    UpdatePosition();
}

// Tests the host's whole rectangle, not the shape drawn in it; if the rectangle cannot be read,
// nothing is hit.
BOOL CVlxExternalObjEx::PtInObject(LONG x, LONG y)
{
    plat::Rect r;
    return External() && SUCCEEDED(External()->GetObjectRect(&r)) && r.PtInRect({x, y}) ? TRUE : FALSE;
}

void CVlxExternalObjEx::UpdatePosition()
{
    if (External()) External()->GetBoundingRect();
}

// Brings the stored text format into line with the font of the live text. This applies to add-ins
// that use the font page and whose format has character formatting turned on; a failed read leaves
// the stored format as it was.
void CVlxExternalObjEx::Refresh()
{
    const auto text = QueryTextObject(m_object);
    if (!text || !(PageBits() & kFontPageBit)) return;
    TextFormat format;
    if (FAILED(text->GetTextFormat(&format)) || format.charFormatting == 0) return;
    FaceRecord face;
    LONG size = 0;
    BOOL bold = 0;
    uint8_t italic = 0, underline = 0, strikeout = 0;
    COLORREF colour = 0;
    if (FAILED(text->GetFontInfo(&face, &size, &bold, &italic, &underline, &strikeout, &colour))) return;
    std::memcpy(format.font.lfFaceName, face.faceName, sizeof format.font.lfFaceName);
    // The copied name may fill the whole array, so the last byte is forced to be the terminator.
    format.font.lfFaceName[sizeof format.font.lfFaceName - 1] = '\0';
    // A mixed size or bold state of the live text leaves the stored one as it is.
    if (size > 0) format.font.lfHeight = size;
    // A state of 1 becomes weight 700 and 0 becomes 400. The three styles below follow the same
    // rule: values above 1 are neither on nor off and are skipped.
    if (bold == 0 || bold == 1) format.font.lfWeight = bold ? 700 : 400;
    if (italic <= 1) format.font.lfItalic = italic;
    if (underline <= 1) format.font.lfUnderline = underline;
    if (strikeout <= 1) format.font.lfStrikeOut = strikeout;
    format.textColour = colour;
    text->SetTextFormat(&format);
}

void CVlxExternalObjEx::CopyAttributesFrom(CVlxObjectBase* source)
{
    CVlxObjBaseEx::CopyAttributesFrom(source);
    if (!External() || !source || !source->Core()) return;
    // The add-in is created before the text is copied, and InitFromObject comes last, when the
    // text is already in place.
    External()->CreateAddIn();
    CopyTextAttributes(m_object, source);
    CopyTextObjectData(m_object, source);
    plat::ComPtr<IUnknown> base;
    // The host receives the source's IUnknown, from which it can ask for whichever interfaces the
    // source has. The smart pointer holds the reference until the call is over.
    source->Core()->QueryInterface(IID_IUnknown, base.PutVoid());
    External()->InitFromObject(base.Get());
    UpdatePosition();
}

void CVlxExternalObjEx::SnapPoint(LONG hit, plat::Point* point)
{
    // The host has the first say; if it does not snap the point, the base class does.
    // ConstrainRotatePoint works the same way.
    if (External() && point && External()->SnapTrackPoint(hit, point)) return;
    CVlxObjBaseEx::SnapPoint(hit, point);
}

void CVlxExternalObjEx::ConstrainRotatePoint(LONG hit, plat::Point* point)
{
    if (External() && point && External()->SnapRotatePoint(hit, point)) return;
    CVlxObjBaseEx::ConstrainRotatePoint(hit, point);
}

void CVlxExternalObjEx::GetRotateHandle(VlxHandleList* handles)
{
    if (!handles) return;
    // Unlike GetHandlePoints this starts from an empty list, so without a host the caller gets no
    // rotate handles instead of old ones.
    handles->items.clear();
    if (!External()) return;
    const LONG count = External()->GetRotateHandleCount();
    for (LONG i = 0; i < count; ++i) {
        VlxHandle handle;
        if (SUCCEEDED(External()->GetRotateHandle(i, &handle.code, &handle.x, &handle.y, &handle.flag)))
            handles->items.push_back(handle);
    }
}

void CVlxExternalObjEx::GetRotateCenter(plat::Point* point)
{
    plat::Point centre;
    if (!External() || FAILED(External()->GetRotateCenter(&centre.x, &centre.y))) return;
    // The centre goes either to the caller or, when point is null, into the member. A failed query
    // changes neither.
    if (point) *point = centre;
    else m_rotateCenter = centre;
}

void CVlxExternalObjEx::DrawRotateFeedback(plat::DeviceContext* dc, LONG code, LONG x, LONG y, LONG extra)
{
    if (External()) External()->DrawRotateImage(dc, code, x, y, nullptr);
    // The base class draws its feedback in any case, on top of the host's image.
    CVlxObjBaseEx::DrawRotateFeedback(dc, code, x, y, extra);
}

void CVlxExternalObjEx::ApplyRotation(LONG code, LONG x, LONG y)
{
    if (External()) External()->Rotate(code, x, y);
}

BOOL CVlxExternalObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry) return FALSE;
    // This page is offered exactly while the add-in is missing, whatever the page bits say.
    if (entry->group == 0 && entry->page == kPageMissingAddIn) return HasAddIn() ? FALSE : TRUE;
    if (entry->group == 0) {
        const uint32_t bits = PageBits();
        // A page whose bit is not set is not refused here; the question goes on to the base class.
        for (const AddInPageBit& bit : kAddInPageBits)
            if (bit.page == entry->page && (bits & bit.bit)) return TRUE;
    }
    AddInIdentityBlock identity;
    // Group 1 holds the add-ins' own pages. An entry belongs to this object when its library
    // equals the server of the host's identity, and the host then decides by the page number. A
    // page of another library goes to the base class.
    if (entry->group == 1 && External() && SUCCEEDED(External()->GetAddInIdentity(&identity)) &&
        std::memcmp(&entry->library, &identity.server, sizeof(GUID)) == 0)
        return External()->IsCommandSupported(entry->page);
    return CVlxObjBaseEx::UsesPageSet(entry, single);
}

LONG CVlxExternalObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    // The bits are read once, so that the pages applied below cannot change which ones follow.
    const uint32_t bits = PageBits();
    if (bits & 0x80) ApplyLineAttrPage(sheet, m_object);
    if (bits & 0x100) {
        ApplyPolyPositionPage(sheet, m_object);
        VertexBlock block(QueryObjectInterface<IPointList>(m_object, IID_IPointList).Get());
        // The position page may have moved vertices, so the frame is fitted around them again and
        // written back. A block that could not be read has count 0 and is left alone.
        if (block.Count() > 0) {
            block.RefitFrame();
            block.Commit();
        }
    }
    if (bits & 0x10) ApplyBackgroundPage(sheet, m_object);
    if (bits & 0x20) ApplyBorderPatternPage(sheet, m_object);
    if (bits & 0x40) ApplyRectPositionPage(sheet, m_object);
    if (bits & 0x01) ApplyTextGeneralPage(sheet, m_object);
    if (bits & 0x02) ApplyFontAttrPage(sheet, m_object);
    if (bits & 0x04) ApplyDataFormatPage(sheet, m_object);
    if (bits & 0x08) ApplyFieldDataPage(sheet, m_object);
    // The host applies its own pages after the built-in ones, so it sees the object with their
    // changes already made.
    if (External()) External()->ApplyPropertyPages(PlatformSheetOf(sheet));
    return CVlxObjBaseEx::ApplyPages(sheet, single);
}

void CVlxExternalObjEx::InitExternalObject(plat::Point start, plat::Point end, plat::HGLOBAL points)
{
    if (External()) External()->InitNew(&start, &end, points);
}

// ---- rectangle and text kinds -------------------------------------------------------------

BOOL CVlxExternalRectObjEx::SetTrackCursor(LONG hit)
{
    // Asks the host and then CVlxObjBaseEx directly, and reports a plain TRUE where the parent
    // class passes on the host's own value.
    if (External() && External()->SetHandleCursor(hit)) return TRUE;
    return CVlxObjBaseEx::SetTrackCursor(hit);
}

// Says whether the base class's rectangle logic handles a hit: 0 for a move or 1 to 8 for a frame
// handle, and only while the host lends its rectangle. When the add-in is missing this is false,
// and tracking falls to the host.
bool CVlxExternalRectObjEx::FrameHandle(LONG hit) const { return hit >= 0 && hit <= 8 && LendsRect(); }

void CVlxExternalRectObjEx::GetTrackInfo(LONG hit, uint16_t* rulerFlags, plat::Size* extent)
{
    if (FrameHandle(hit)) CVlxObjBaseEx::GetTrackInfo(hit, rulerFlags, extent);
    else CVlxExternalObjEx::GetTrackInfo(hit, rulerFlags, extent);
}

BOOL CVlxExternalRectObjEx::ComputeTrackRect(LONG hit, LONG previousX, LONG previousY, plat::Point* point,
                                             uint16_t* rulerFlags, plat::Size* extent)
{
    if (FrameHandle(hit)) return CVlxObjBaseEx::ComputeTrackRect(hit, previousX, previousY, point, rulerFlags, extent);
    // A move without the rectangle is the host's placeholder move, kept inside the page.
    if (hit == 0) return CVlxExternalObjEx::ComputeTrackRect(hit, previousX, previousY, point, rulerFlags, extent);
    // What remains are the add-in's own handles, or frame handles without a lent rectangle. They
    // go to the host unclamped, with the flags narrowed to 8 bits as in GetTrackInfo.
    if (!point || !External()) return FALSE;
    uint8_t flags = rulerFlags ? static_cast<uint8_t>(*rulerFlags) : 0;
    LONG cx = extent ? extent->cx : 0, cy = extent ? extent->cy : 0;
    const BOOL changed = External()->TrackTo(hit, previousX, previousY, point->x, point->y, &flags, &cx, &cy);
    if (rulerFlags) *rulerFlags = flags;
    if (extent) *extent = {cx, cy};
    return changed;
}

void CVlxExternalRectObjEx::ApplyTrackPoint(plat::Point* current, LONG hit, LONG x, LONG y)
{
    if (!current) return;
    // A move or a corner takes both coordinates, 5 and 6 just y, 7 and 8 just x. With current at
    // (10, 20) and the pointer at (50, 60), hit 2 gives (50, 60), hit 5 gives (10, 60) and hit 7
    // gives (50, 20).
    if (!FrameHandle(hit)) CVlxExternalObjEx::ApplyTrackPoint(current, hit, x, y);
    else if (hit <= 4) *current = {x, y};
    else if (hit == 5 || hit == 6) current->y = y;
    else current->x = x;
}

void CVlxExternalRectObjEx::SetBounds(LONG hit, LONG x, LONG y)
{
    if (!((hit >= 0 && hit <= 8) || hit == -2000)) {
        CVlxExternalObjEx::SetBounds(hit, x, y);
        return;
    }
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    plat::Rect r;
    if (!style || FAILED(style->GetRect(&r))) return;
    // For this hit x and y are a new width and height, not a point, and a value of 0 or less keeps
    // that side. With left at 100, (300, 0) sets right to 400 and leaves the height.
    if (hit == -2000) {
        if (x > 0) r.right = r.left + x;
        if (y > 0) r.bottom = r.top + y;
    } else {
        r = TrackedRect(r, hit, x, y);
    }
    // Dragging a side past the opposite one turns the rectangle over, so its edges are put back in
    // order before the object takes it.
    r.Normalize();
    style->SetRect(&r);
    UpdatePosition();
}

void CVlxExternalRectObjEx::DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                                            VlxMeasureLineList* lines)
{
    CVlxObjBaseEx::DrawMoveOutline(dc, dx, dy, bounds, xorPen, lines);
    // The host's image comes on top of the base outline, and both work on the same bounds and
    // measure lines. The check for a host is needed because DrawAddInMoveImage makes none.
    if (dc && External()) DrawAddInMoveImage(dc, dx, dy, bounds, xorPen, lines);
}

void CVlxExternalRectObjEx::DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                                               VlxMeasureLineList* lines)
{
    // The frame's feedback comes from the base class and the add-in's image from the parent class,
    // in that order.
    CVlxObjBaseEx::DrawResizeFeedback(dc, hit, x, y, bounds, lines);
    CVlxExternalObjEx::DrawResizeFeedback(dc, hit, x, y, bounds, lines);
}

void CVlxExternalRectObjEx::GetHandlePoints(VlxHandleList* handles)
{
    if (!handles) return;
    // The base class fills in the frame handles first; the parent's version then appends the
    // host's.
    CVlxObjBaseEx::GetHandlePoints(handles);
    CVlxExternalObjEx::GetHandlePoints(handles);
}
