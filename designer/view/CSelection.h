#pragma once
// The objects selected in one form view, most recently added first (the head is the
// reference of the align commands and is marked in the frame of a multiple selection),
// their bounds, the state of a move, resize or rotation track, and the selection's
// exclusive-or marks: handles, rotation handles and the frame around several objects.
// Coordinates are document units unless a name says pixels.

#include "common/api/VlxLists.h"
#include "designer/model/ModelMessages.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Handles.h"
#include "resources/panelry/api/CommandIds.h"

#include <QSet>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct IFileComponent;
class CVellumixView;
class SelectionFacts;
class CVlxObjectBase;
namespace plat {
class Bitmap;
class DeviceContext;
} // namespace plat

class CSelection {
public:
    explicit CSelection(CVellumixView* view);
    ~CSelection();
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;

    void SetDocument(IFileComponent* document);
    IFileComponent* Document() const { return m_document; }

    int GetCount() const { return static_cast<int>(m_objects.size()); }
    BOOL IsEmpty() const { return m_objects.empty(); }
    bool Contains(CVlxObjectBase* object) const { return m_members.contains(object); }
    // Whether the identifiers of the selected objects, in list order, are ids.
    bool IdsAre(const std::vector<LONG>& ids) const;
    // In list order: the head (most recently added) first.
    const std::deque<CVlxObjectBase*>& Objects() const { return m_objects; }
    CVlxObjectBase* Head() const { return m_objects.empty() ? nullptr : m_objects.front(); }
    template <typename F>
    void ForEach(F&& f) const
    {
        for (CVlxObjectBase* object : m_objects) f(object);
    }

    void Add(CVlxObjectBase* object, BOOL redraw);
    // Adds each object in turn with redrawing, on one context. withRepaintArea: an empty
    // selection also works out its repaint area on the way, for a caller that needs it next.
    // known: the facts of exactly these objects, gathered by the caller just before.
    void AddAll(const std::vector<CVlxObjectBase*>& objects, bool withRepaintArea = false,
                const SelectionFacts* known = nullptr);
    void Remove(CVlxObjectBase* object);
    void RemoveAll(BOOL redraw);
    void AddCell(CVlxObjectBase* cell);
    void RemoveCell(CVlxObjectBase* cell);
    void GetBounds();
    BOOL CanRotate() const;
    const plat::Rect& Bounds() const { return m_bounds; }
    // The union of the selected objects' repaint areas.
    const plat::Rect& InvalidBounds();

    // ---- drawing and hit tests ---------------------------------------------------------------
    void DrawHandles(plat::DeviceContext* dc, const plat::Rect& clip);
    void PaintMultiFrame(plat::DeviceContext* dc, const plat::Rect& clip);
    void DrawMultiFrame();
    // Shows the marks of the whole selection, which are not drawn yet.
    void ShowMarks();
    // The same, left to the view's next render: for objects that wait for their own repaint,
    // whose area marks shown at once would take from it.
    void ShowMarksByRender();
    // Repaints the selected objects on the current page: each by its region, many of them
    // by the union of their repaint areas.
    void InvalidateObjects();
    BOOL PtInFrame(LONG x, LONG y) const;
    BOOL PtOnFrameBorder(LONG x, LONG y) const;
    CVlxObjectBase* HitTest(LONG x, LONG y, LONG* code);
    CVlxObjectBase* HitTestRotate(LONG x, LONG y, LONG* code);
    BOOL HitTestRotateCorners(LONG x, LONG y, LONG* code) const;
    BOOL UpdateCursor();
    void SetTrackingCursor();

    // ---- state the tools read and set ------------------------------------------------------------
    LONG HitCode() const { return m_hitCode; }
    void SetHitCode(LONG code) { m_hitCode = code; }
    bool IsTracking() const { return m_tracking; }
    bool RotateMode() const { return m_rotateMode; }
    void SetRotateMode(bool on) { m_rotateMode = on; }

    // ---- tracks --------------------------------------------------------------------------------
    // Client pixels.
    void BeginTrack(LONG x, LONG y);
    void TrackTo(LONG x, LONG y);
    void EndTrack(LONG x, LONG y, BOOL commit);
    void EndTrackDuplicate(LONG x, LONG y);
    void BeginRotateTrack(LONG x, LONG y);
    void TrackRotate(LONG x, LONG y);
    void EndRotateTrack(LONG x, LONG y, BOOL commit);
    // Shifts rect into limit (the page when null): right, left, bottom, top in this order.
    static void ClampToPage(plat::Rect* rect, const plat::Rect* limit);

    // ---- commands the tools call -------------------------------------------------------------------
    void ShowContextMenu();
    void ShowCellContextMenu();
    void UpdateAttributeBars();

    // ---- commands on the selection (designer/view/edit) ----------------------------------------------
    // The align (ID_ALIGN_LEFT to ID_ALIGN_MIDDLE), same-size (ID_SIZE_SAME_WIDTH to
    // ID_SIZE_SAME_SIZE) and stacking (ID_SIZE_STACK_ACROSS, ID_SIZE_STACK_DOWN) commands
    // against the head; nothing with fewer than two objects.
    void AlignObjects(UINT command);
    // Every selected object to the front (back) of its layer, or one step.
    void BringForward(BOOL toTop);
    void SendBackward(BOOL toBottom);
    // Whether some selected object is not yet the last (first) of its layer.
    bool CanBringForward() const;
    bool CanSendBackward() const;
    // Deletes the selected objects; FALSE (nothing deleted) while a track runs or while the
    // single selected object is edited in place.
    BOOL DeleteSelected();
    // The refusals of DeleteSelected, for the commands that record before they delete.
    bool CanDeleteSelected() const;
    // The arrow keys: move the selection, or with Shift widen a single object.
    void OnKeyDown(UINT virtualKey);
    void ShowProperties();
    void ShowCellProperties();
    void RemoveSelectedCell();
    void MergeCells();
    void SplitCells();
    void EditCellBorders();

private:
    // Runs draw on the view window's client context prepared with the view mapping, with the
    // page in logical units as the clip; nothing without a window.
    void OnViewWindow(const std::function<void(plat::DeviceContext*, const plat::Rect&)>& draw);
    void DrawObjectMarks(plat::DeviceContext* dc, CVlxObjectBase* object, const plat::Rect& clip);
    // Adds an object on a visible layer unless it is selected already; the bounds grow by
    // it. Its position as read, or nothing for an object already selected.
    std::optional<plat::Rect> InsertIfNew(CVlxObjectBase* object);
    // AddAll into an empty selection of the objects RemoveAll last took out, in the order
    // that gives the same list, all still on visible layers: the list and set come back
    // whole. False, with nothing changed, otherwise. known: as AddAll takes it.
    bool PutBackRemoved(const std::vector<CVlxObjectBase*>& objects, bool withRepaintArea, const SelectionFacts* known);
    // The marks of count objects just added: listed (the first of them, up to the number
    // toggled one by one) drawn, or area (document units) left to a render.
    void ShowAddedMarks(const std::vector<CVlxObjectBase*>& listed, size_t count, const plat::Rect& area);
    bool LayerVisible(CVlxObjectBase* object) const;
    // Whether marks changing for count objects are left to the view's next render: many of
    // them, or marks already waiting for it (toggling over those would misdraw).
    bool MarksByRender(size_t count) const;
    // Leaves the marks over bounds (document units) to that render.
    void InvalidateMarks(const plat::Rect& bounds);
    // Pixels to document units: times units per pixel, towards zero.
    plat::Point PixelsToUnits(plat::Point pixels) const;
    void SendToView(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    // Invalidates the union of two repaint areas (document units) on the view, grown by
    // grow pixels.
    void InvalidateAreas(const plat::Rect& oldArea, const plat::Rect& newArea, LONG grow);
    // The next position of edge c for an arrow key (OnKeyDown).
    LONG NextEdge(LONG c, UINT key, bool control, LONG step) const;
    // Offsets every selected object through its extension and lists the unlocked ones in
    // m_moveEntries; the bounds and repaint area become the moved ones. The repaint area
    // the objects had before.
    plat::Rect MoveAllBy(LONG dx, LONG dy);
    // Asks the view to record the move of m_moveEntries.
    void SendMoveRecord();

    // Multiple move.
    // What a multiple move shows and moves, worked out when it begins: the paint order, the
    // bounds of the locked and of the movable objects, and the move outlines.
    void PrepareMoveFrame();
    // The snapped frame shown for a pixel offset, and the move offset in document units.
    plat::Rect SnappedFrame(plat::Point pixels, plat::Point* moveOffset) const;
    void BeginMoveFrame(plat::DeviceContext* dc, LONG dx, LONG dy);
    void TrackMoveFrame(plat::DeviceContext* dc, plat::Point oldPixels, plat::Point newPixels);
    void EndMoveFrame(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL commit);
    // Moves the unlocked objects by the offset the feedback showed (document units).
    void CommitMove(plat::Point offset);
    void OffsetDuplicates(LONG dx, LONG dy);
    void DrawMoveImages(plat::DeviceContext* dc, const plat::Point* oldOffset, const plat::Point* newOffset);
    // Draws every move outline displaced by offset (document units); nothing for no offset.
    void DrawMoveOutlines(plat::Point offset, plat::DeviceContext* dc, BOOL xorPen, plat::Rect* bounds);
    void DrawMoveFrame(plat::DeviceContext* dc, const plat::Rect& frame, const plat::Rect* oldFrame);
    void SendExtent(const plat::Rect* frame);
    // The end of a track: repaint the areas (client pixels), realise an image's palette,
    // mark the document modified when something changed. boundsKnown: the track already
    // worked the bounds out again after its change.
    void FinishTrack(plat::Rect oldArea, plat::Rect newArea, bool boundsKnown, bool committed);

    std::deque<CVlxObjectBase*> m_objects;
    // The same objects, for membership tests; it keeps its entries in blocks, not one
    // allocation each.
    QSet<CVlxObjectBase*> m_members;
    // The list and set RemoveAll last emptied, for an undo or redo that puts the same
    // selection back. Compared by address only: the objects may be gone.
    std::deque<CVlxObjectBase*> m_removed;
    QSet<CVlxObjectBase*> m_removedMembers;
    CVellumixView* m_pView;
    LONG m_hitCode = -1;
    plat::Rect m_bounds;
    plat::Rect m_invalidBounds;
    bool m_invalidBoundsKnown = false;
    plat::Rect m_lockedBounds;
    plat::Rect m_movableBounds;
    plat::Point m_startPoint;
    bool m_tracking = false;
    plat::Point m_lastPoint;
    std::vector<CVlxObjectBase*> m_paintOrder;
    // The entries of the last move record, kept for their memory.
    MoveUndoList m_moveEntries;
    // Set while the move record is made when the entries list every selected object: their
    // identifiers are then the selection's, in list order.
    bool m_entriesListSelection = false;
    // What a multiple move shows of each unlocked object: in outline mode the rectangle most
    // kinds outline, which the objects do not change during the track; else the object draws
    // its own outline.
    struct MoveOutline {
        CVlxObjectBase* object = nullptr;
        plat::Rect rect;
        bool ownDrawing = false;
    };
    std::vector<MoveOutline> m_moveOutlines;
    // The device rectangles of one drawing of outlines, kept for their memory.
    std::vector<plat::Rect> m_outlineRects;
    IFileComponent* m_document = nullptr;
    std::unique_ptr<plat::Bitmap> m_dragImages[2];
    bool m_dragImageFlip = false;
    plat::Rect m_dragImageRect;
    // Whether the move outlines last shown were drawn straight on the view (no drag images).
    bool m_outlinesOnView = false;
    // Where a committed move left its outlines (document units), for the drop's repaint.
    plat::Rect m_outlinesLeft;
    // The bounds and repaint area a committed move left the selection with, taken up once
    // the frame shown during the track is gone.
    struct MovedBounds {
        plat::Rect bounds;
        plat::Rect invalid;
    };
    std::optional<MovedBounds> m_boundsAfterMove;
    bool m_rotateMode = false;
};
