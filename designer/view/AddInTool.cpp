/*
 * Creates an add-in object with the mouse, either as a rectangle or point by point as the add-in
 * library directs. BeginDrag starts the creation on the first press and takes the further clicks,
 * DragTo moves the feedback, and EndDrag removes it, closes the library's creation and, on commit,
 * hands the view a record. Measure lines are XOR drawn: drawing them again with the same m_start,
 * m_current and flags erases them, so the old ones must go before those values change.
 */
#include "designer/view/AddInTool.h"

#include "designer/model/DesignerHost.h"
#include "designer/model/FeedbackPainters.h"
#include "designer/view/creation/AddInCreateRecord.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/ViewFeedbackDC.h"
#include "designer/view/edit/InPlaceEditor.h"
#include "document/api/IFileComponent.h"
#include "platform/com/TaskMemory.h"
#include "platform/ui/WindowApi.h"

#include <string>

void CAddInTool::SetKind(const GUID& library, const GUID& kind)
{
    // RectangleStyle asks the library with these two on each event, so changing them during a drag
    // could switch its style between two clicks.
    m_library = library;
    m_kind = kind;
}

IAnnexlib* CAddInTool::Library() { return GetDesignerHost() ? GetDesignerHost()->AddInLibrary() : nullptr; }

bool CAddInTool::RectangleStyle() const
{
    // Without a library the answer is true, since a rectangle can be dragged without one; a
    // library that fails to give defaults means point by point.
    AddInObjectDefaults defaults;
    IAnnexlib* library = Library();
    return !library || (SUCCEEDED(library->GetObjectDefaults(m_library, m_kind, &defaults)) && defaults.hostKind == 1);
}

void CAddInTool::StartCreation(CVellumixView* view, IFileComponent* document)
{
    // The capture marks a running creation: BeginDrag takes a press without it as the first one.
    Capture(view);
    m_dragging = true;
    m_mode = ClickMode() ? 1 : 0;
    // m_mode goes by address, so the library can replace the tool's choice: 1 goes on from click
    // to click, 0 ends at button release.
    if (IAnnexlib* library = Library()) library->BeginCreate(m_library, m_kind, document, &m_mode);
    m_secondClick = false;
    m_lastFlags = 0;
    m_points = 0;
}

std::string CAddInTool::KindName() const
{
    IAnnexlib* library = Library();
    if (!library) return "Object";
    // A kind with variants is named by the one being drawn: an arc is no "Circle".
    char* text = nullptr;
    if (FAILED(library->GetVariantName(m_library, m_kind, library->GetCurrentVariant(m_library, m_kind), &text)) ||
        !text || !*text) {
        // The variant call may have left an empty string, which is freed before the pointer is
        // used again.
        plat::TaskMemFree(text);
        text = nullptr;
        if (FAILED(library->GetObjectTypeName(m_library, m_kind, &text)) || !text) return "Object";
    }
    std::string name = text;
    plat::TaskMemFree(text);
    return name;
}

void CAddInTool::PromptNextPoint(CVellumixView* view, bool rectangle) const
{
    std::string prompt = KindName() + ": ";
    if (rectangle) {
        // With 3 clicks needed and 1 taken this reads "1 of 3 points placed"; with 0 needed the
        // tool's own m_points is shown instead.
        prompt += "click the opposite corner";
    } else if (m_clicksNeeded > 0) {
        // The add-in counts the clicks that make its shape.
        prompt += std::to_string(m_clicksTaken) + " of " + std::to_string(m_clicksNeeded) +
                  " points placed; click the next point";
    } else {
        prompt += std::to_string(m_points) + (m_points == 1 ? " point" : " points") +
                  " placed; click the next point (a double click ends a shape that takes any number)";
    }
    inplace::ShowStatusPrompt(view, prompt + "; Esc or a right click cancels");
}

void CAddInTool::DrawFlagMeasureLines(CVellumixView* view, IFileComponent* document, uint16_t flags)
{
    ViewFeedbackDC dc(view, document);
    if (!dc || flags == 0) return;
    const plat::Rect client = dc.ClientLogical();
    const plat::Point end = m_current;
    // Flags 1 to 3 mark the current point: 1 draws up to the client's top, 2 across to its left
    // edge. From 4 on, bits 1 and 2 are ignored and the shape's edges are marked, so 12 and 15
    // both draw the same four lines.
    if (flags < 4) {
        if (flags & 1) DrawXorGuide(document, dc.get(), end, {end.x, client.top});
        if (flags & 2) DrawXorGuide(document, dc.get(), end, {client.left, end.y});
        return;
    }
    const plat::Rect shape = plat::Rect(m_start.x, m_start.y, m_current.x, m_current.y).Normalized();
    if (flags & 4) {
        DrawXorGuide(document, dc.get(), {shape.left, shape.top}, {shape.left, client.top});
        DrawXorGuide(document, dc.get(), {shape.right, shape.top}, {shape.right, client.top});
    }
    if (flags & 8) {
        DrawXorGuide(document, dc.get(), {shape.left, shape.top}, {client.left, shape.top});
        DrawXorGuide(document, dc.get(), {shape.left, shape.bottom}, {client.left, shape.bottom});
    }
}

void CAddInTool::BeginDrag(CVellumixView* view, IFileComponent* document, LONG x, LONG y)
{
    const bool rectangle = RectangleStyle();
    const bool first = !HasCapture(view);
    if (first) StartCreation(view, document);
    else if (!rectangle) DrawFlagMeasureLines(view, document, m_lastFlags);
    TrackInfo info;
    const LONG complete = Library() ? Library()->CreateButtonDown(x, y, &info) : 0;
    if (rectangle) {
        m_rulerFlags = 15;
        if (m_mode == 1) {
            // The second click returns before m_start is set again below, so the first corner
            // stays as it was placed.
            if (m_secondClick) {
                EndDrag(view, document, x, y, TRUE);
                return;
            }
            m_secondClick = true;
            PromptNextPoint(view, true);
        }
        m_current = m_start = SnappedDocPoint(document, x, y);
        const TrackInfo shown = CurrentTrackInfo(plat::Size(0, 0));
        ShowExtent(view, &shown);
        CRectTool::DrawDragFeedback(view, document, m_start.x, m_start.y, m_current.x, m_current.y);
        m_lastFlags = 15;
        return;
    }
    const auto flags = static_cast<uint16_t>(info.flags & 0xFFFF);
    // Zero flags bring no position, so m_current keeps its last point.
    if (flags != 0) {
        m_current = {info.x, info.y};
        if (first) m_start = m_current;
        m_rulerFlags = flags;
        ShowExtent(view, &info);
    }
    if (complete) {
        // The last point's lines were taken away above: none is left to remove.
        m_lastFlags = 0;
        EndDrag(view, document, x, y, TRUE);
        return;
    }
    DrawFlagMeasureLines(view, document, flags);
    m_lastFlags = flags;
    ++m_points;
    // Both counts must be read before the prompt, which prefers them to m_points.
    m_clicksNeeded = CreationClicksNeeded(info);
    m_clicksTaken = CreationClicksTaken(info);
    PromptNextPoint(view, false);
}

BOOL CAddInTool::DragTo(CVellumixView* view, IFileComponent* document, LONG x, LONG y)
{
    TrackInfo info;
    if (IAnnexlib* library = Library()) library->CreateMouseMove(x, y, &info);
    if (RectangleStyle()) return CRectTool::DragTo(view, document, x, y);
    const auto flags = static_cast<uint16_t>(info.flags & 0xFFFF);
    // Returning here leaves the old lines on screen and m_lastFlags unchanged, so the next move
    // can still erase them.
    if (flags == 0 || plat::Point(info.x, info.y) == m_current) return FALSE;
    DrawFlagMeasureLines(view, document, m_lastFlags);
    m_current = {info.x, info.y};
    m_rulerFlags = flags;
    ShowExtent(view, &info);
    DrawFlagMeasureLines(view, document, flags);
    m_lastFlags = flags;
    return TRUE;
}

void CAddInTool::DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2)
{
    // Point by point kinds have no frame; their feedback is the measure lines alone.
    if (RectangleStyle()) CRectTool::DrawDragFeedback(view, document, x1, y1, x2, y2);
}

void CAddInTool::EndDrag(CVellumixView* view, IFileComponent* document, LONG, LONG, BOOL commit)
{
    ShowExtent(view, nullptr);
    // Erasing needs the drag's points and m_lastFlags, so it comes before the reset below.
    if (RectangleStyle()) CRectTool::DrawDragFeedback(view, document, m_start.x, m_start.y, m_current.x, m_current.y);
    else DrawFlagMeasureLines(view, document, m_lastFlags);
    plat::HGLOBAL points = nullptr;
    if (IAnnexlib* library = Library()) {
        // The point list is fetched before EndCreate closes the creation; without a library it
        // stays null.
        points = library->CreateFinish();
        library->EndCreate();
    }
    ReleaseTheCapture();
    m_dragging = false;
    m_secondClick = false;
    m_lastFlags = 0;
    inplace::ShowStatusPrompt(view, {});
    if (!commit) {
        // A cancelled creation never reaches the view, so the block is freed here; on commit the
        // record passes it on.
        if (points) plat::GlobalFree(points);
        return;
    }
    AddInCreateRecord record;
    record.points = points;
    // The corners are not put in order: a drag from (500, 400) to (200, 100) gives left 500 and
    // right 200.
    record.left = m_start.x;
    record.top = m_start.y;
    record.right = m_current.x;
    record.bottom = m_current.y;
    record.library = m_library;
    record.kind = m_kind;
    view->CreateTypedObject(record);
}

void CAddInTool::OnLButtonUp(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    if (!m_dragging) return;
    // In click mode a release means nothing unless the capture was lost, which cancels the
    // creation.
    if (m_mode == 0) EndDrag(view, document, point.x, point.y, TRUE);
    else if (!HasCapture(view)) EndDrag(view, document, point.x, point.y, FALSE);
}

void CAddInTool::OnLButtonDblClk(CVellumixView* view, IFileComponent* document, UINT, plat::Point point)
{
    if (!m_dragging) return;
    // The double click ends the shape without calling CreateButtonDown, so this handler adds no
    // point.
    if (m_mode == 1) EndDrag(view, document, point.x, point.y, TRUE);
    else if (!HasCapture(view)) EndDrag(view, document, point.x, point.y, FALSE);
}

void CAddInTool::OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point)
{
    CDesignTool::OnRButtonDown(view, document, flags, point);
    // Posted rather than sent, so the main window handles it after this handler has returned.
    plat::PostMessage(plat::GetMainWindow(), MFM_TOOLFINISHED, 0, 0);
}
