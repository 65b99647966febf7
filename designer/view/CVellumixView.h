#pragma once
// The form view: draws the current page of its document at the document's zoom (the desk
// around the page, the page background and printer margins, grid and guides, the objects,
// the page border, the selection's handles), hands every mouse message to the current
// drawing tool, and answers the private messages of the objects, bars and component.
//
// Painting renders into a back buffer of the client area that the widget copies to the
// screen; exclusive-or feedback outside painting (handles, frames, drag outlines) is drawn
// on that buffer through GetClientDC, so drawing it twice restores the pixels.

#include "common/api/VlxLists.h"
#include "designer/view/creation/AddInCreateRecord.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/commands/QuickViewHold.h"
#include "designer/view/scrap/ObjectDropTarget.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QRegion>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMimeData;
struct IFileComponent;
class ViewDocument;
class CVlxObjectBase;
class CYmrCntrItem;
class CFillerCtrlHost;
namespace plat {
class ScrollBar;
}
class CVlxLayerBase;
class CDesignTool;
class CSelection;
class CreationTarget;
class CUndoObject;
class CUndoRedoBuffer;

class CVellumixView : public plat::Window {
public:
    explicit CVellumixView(ViewDocument& document);
    ~CVellumixView() override;

    // Creates the window inside parent and binds the document's component to it.
    bool CreateView(QWidget* parent, plat::HWND mainFrame);
    void OnInitialUpdate();
    // hint 1 relayout, 2 palette, 3 repaint the rectangle (document units) hintObject points at.
    void OnUpdate(LONG hint, const void* hintObject);
    // Sets the zoom (fit mode 0 custom, 1 whole page, 2 page width) and repaints.
    void ResetView(bool applyZoom, bool updateScrollBars);
    void SetZoom(int16_t fitMode, double zoom);
    // A custom zoom from a zoom box; false (and nothing changes) outside 10% to 800%.
    bool SetZoomPercent(int percent);
    double Zoom() const { return m_zoom; }
    double UnitsPerPixel() const { return m_unitsPerPixel; }
    // Tells the frame's rulers the scroll positions and printer margins (which: 0 both
    // rulers, 1 horizontal, 2 vertical).
    void UpdateFrameExtent(int which);

    // Zoom and scrolling the tools ask for: in by 1.5 or out by 2/3 keeping the client point
    // in place, to a client rectangle, and scrolling by the distance from anchor to point
    // (the anchor then moves to the point).
    void ZoomIn(plat::Point point);
    void ZoomOut(plat::Point point);
    void ZoomToRect(plat::Rect rect);
    void PanBy(plat::Point* anchor, plat::Point point);

    // Names of the current page and of its current layer, for the frame's status bar.
    std::string CurrentPageName() const;
    std::string CurrentLayerName() const;

    ViewDocument& Document() const { return m_document; }
    IFileComponent* Component() const { return m_component; }
    CSelection& Selection() const { return *m_selection; }

    // ---- state -------------------------------------------------------------------------
    int16_t WorkingMode() const { return m_workingMode; }
    void SetWorkingMode(int16_t mode) { m_workingMode = mode; }
    LONG ViewState() const { return m_viewState; }
    void SetViewState(LONG state) { m_viewState = state; }
    // While the undo and redo chooser is open a left press reaches no tool.
    void SetChooserOpen(bool open) { m_chooserOpen = open; }
    bool IsChooserOpen() const { return m_chooserOpen; }
    // The guides a ruler is dragging (-1 none); the view does not draw them.
    void SetDraggedGuides(LONG vertical, LONG horizontal);
    void SetModified(BOOL modified);
    void ClearSelection();
    // Sends FVM_ENDEDIT to the view.
    void EndEditing();
    plat::HWND GetEditingWindow() const;
    CVlxObjectBase* EditedObject() const { return m_editedObject; }
    void SetEditedObject(CVlxObjectBase* object) { m_editedObject = object; }
    bool TextSelected() const { return m_textSelected; }
    // An object took a click and may have opened its editor: the view remembers the edited
    // object (in a table, the cell that has the focus) and prompts in the status bar.
    void NoteEditingStarted(CVlxObjectBase* object);
    // Opens the label's editor with its whole text selected, so that typing replaces it;
    // false (the label selected again) when it opened none. A new label stays selected
    // while its text is typed, so that its commands still reach it.
    bool EditLabelInPlace(CVlxObjectBase* label, bool keepSelected = false);
    // Selects an object alone: a newly created one, or a table a double click opens.
    void SelectCreated(CVlxObjectBase* object);

    // ---- tools (shared by every view) ------------------------------------------------------
    static LONG CurrentToolId();
    static CDesignTool* CurrentDesignTool();
    static CDesignTool* FillInTool();
    static void SetFillInTool(CDesignTool* tool);
    static bool ToolLock();
    static void SetToolLock(bool on);
    void SetCurrentTool(LONG id);
    // The tool that gets the mouse in the current working mode, or none.
    CDesignTool* ActiveTool() const;
    // The topmost object at the client point on a visible layer (table cell fields
    // excepted), with its handle code (0 or more, or -3 on a table cell); null for none.
    CVlxObjectBase* HitTestObject(LONG x, LONG y, LONG* code);
    // Refreshes the shared page rectangle (0, 0, page width, page height) from the document.
    void RefreshPageLimit();

    // ---- commands of the tools -----------------------------------------------------------
    // The tool commands (a drawing tool made current, the tool lock), the rotate tool and
    // the fill-order mode.
    static bool IsViewCommand(unsigned command);
    bool IsViewCommandEnabled(unsigned command) const;
    bool IsViewCommandChecked(unsigned command) const;
    void OnViewCommand(unsigned command);
    void OnToolCommand(LONG tool);
    void OnRotateTool();
    // Enters the fill-order mode, or leaves it when it is on.
    void OnFillOrder();
    // Adds the objects wholly inside the client rectangle on visible layers to the selection.
    void SelectObjectsInRect(LONG left, LONG top, LONG right, LONG bottom);
    // Edit > Select All: every object of the page's shown layers.
    void SelectAllObjects();
    // The fill-in tool's tip: its area (client pixels) and text are kept, and shown while
    // point lies in the area.
    void ShowFieldTip(const plat::Rect& area, const std::string& text, plat::Point point);
    const plat::Rect& FieldTipArea() const { return m_fieldTipArea; }
    const std::string& FieldTipText() const { return m_fieldTipText; }

    // ---- fill order -------------------------------------------------------------------------
    VlxObjectList& FillOrderList() { return m_fillOrder; }
    // Draws the badges of list indexes first to last (unsigned: -1 is the end) within clip.
    void DrawFillOrder(LONG first, LONG last, plat::DeviceContext* dc, const plat::Rect* clip);
    CVlxObjectBase* HitTestFillOrder(LONG x, LONG y, LONG* index);

    // ---- painting ------------------------------------------------------------------------
    void PaintView(plat::DeviceContext* dc, const plat::Rect* update);
    void DrawGrid(plat::DeviceContext* dc, const plat::Rect& logical);
    void DrawGuides(plat::DeviceContext* dc, const plat::Rect& logical);
    BOOL OnRealizePalette(BOOL repaint);
    // While set, the view's mouse and capture messages go to hook alone (a modal tracker).
    void SetMouseHook(std::function<void(UINT message, plat::LPARAM lParam)> hook) { m_mouseHook = std::move(hook); }
    // A context on the client area outside painting (feedback is shown at the next paint).
    // Invalidates area (client pixels). Between BeginInvalidationBatch and the matching
    // EndInvalidationBatch the areas are united and invalidated once at the end: thousands of
    // separate areas cost the window system more than one.
    void InvalidateArea(const plat::Rect& area);
    void BeginInvalidationBatch() { ++m_invalidationBatches; }
    void EndInvalidationBatch();
    // Marks left to the next render are rendered into the buffer first, so that feedback
    // drawn twice still restores the pixels.
    std::unique_ptr<plat::DeviceContext> GetClientDC();
    // Leaves the selection marks within area (client pixels) to the next render of the back
    // buffer instead of toggling them one by one: one repaint costs less than thousands of
    // exclusive-or handles.
    void InvalidateMarks(const plat::Rect& area);
    // Invalidates area (client pixels) where objects changed at the end of a track. A shown
    // view renders such areas into the buffer before it hands out the next feedback context:
    // feedback drawn before the paint would otherwise land on the old picture, and its own
    // immediate repaint would show that and settle the waiting update.
    void InvalidateChanged(const plat::Rect& area);
    // Whether some marks wait for that render; toggling marks before it would misdraw them.
    bool MarksPending() const { return !m_staleMarks.IsEmpty(); }
    // Renders the whole client area into the back buffer now and returns it.
    const QImage& RenderBackBuffer();
    const QImage& BackBuffer() const { return m_backBuffer; }

    // Object creation
    // A creation tool's finished drag (document units, start corner then end corner) becomes
    // a new object on the current layer; a hidden layer refuses it with a message.
    virtual void CreateLineObject(LONG x1, LONG y1, LONG x2, LONG y2);
    virtual void CreateRectObject(LONG x1, LONG y1, LONG x2, LONG y2);
    virtual void CreateEllipseObject(LONG x1, LONG y1, LONG x2, LONG y2);
    virtual void CreateStaticTextObject(LONG x1, LONG y1, LONG x2, LONG y2);
    virtual void CreateEditObject(LONG x1, LONG y1, LONG x2, LONG y2);
    virtual void CreateComboBoxObject(LONG x1, LONG y1, LONG x2, LONG y2);
    virtual void CreateImageObject(LONG x1, LONG y1, LONG x2, LONG y2);
    virtual void CreateImageFieldObject(LONG x1, LONG y1, LONG x2, LONG y2);
    virtual void CreateCheckBoxObject(LONG x1, LONG y1, LONG x2, LONG y2);
    virtual void CreateTableObject(LONG x1, LONG y1, LONG x2, LONG y2);
    // The points stay the tool's.
    virtual void CreatePolyLineObject(const std::vector<plat::Point>* points);
    virtual void CreatePolygonObject(const std::vector<plat::Point>* points);
    virtual void CreateTypedObject(AddInCreateRecord record);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    // Selects every object of the shown layers that take accepts.
    void SelectVisibleObjects(const std::function<bool(CVlxObjectBase*)>& take);
    void RecalcLayout();
    // The child frame's window, to which the view reports.
    plat::HWND FrameHandle() const;
    void ReadGridSettings();
    // The mouse messages: the view's own steps, then the tool's; true when handled.
    bool OnMouseMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    bool OnSetCursor(UINT hitTest, UINT mouseMessage);
    // The private messages; false for a message the view does not answer.
    bool OnPrivateMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result);
    void OnEndEdit();
    void OnOleItemState(bool active);
    void OnSetExternalType(const void* record);
    // Renders update (client pixels) into the back buffer, resizing it to the client area.
    void RenderInto(const plat::Rect& update);
    CVlxLayerBase* CurrentLayer() const;
    // The client rectangle of a fill-order field and its badge box.
    bool FieldClientRect(CVlxObjectBase* field, plat::Rect* rect) const;

    ViewDocument& m_document;
    IFileComponent* m_component = nullptr;
    std::unique_ptr<CSelection> m_selection;
    int16_t m_workingMode = 0;
    LONG m_viewState = kViewDesigning;
    bool m_chooserOpen = false;
    // Grid.
    double m_gridX = 0;
    double m_gridY = 0;
    BOOL m_snapX = FALSE;
    BOOL m_snapY = FALSE;
    COLORREF m_gridColour = 0;
    BOOL m_showGrid = FALSE;
    // Zoom.
    int16_t m_fitMode = 0;
    double m_zoom = 1.0;
    double m_unitsPerPixel = 1.0;
    int16_t m_pageOriginX = 0;
    int16_t m_pageOriginY = 0;
    int16_t m_pageWidth = 0;
    int16_t m_pageHeight = 0;
    bool m_firstUpdate = false;
    // Editing.
    CVlxObjectBase* m_editedObject = nullptr;
    bool m_textSelected = false;
    LONG m_draggedGuideX = -1;
    LONG m_draggedGuideY = -1;
    VlxObjectList m_fillOrder;
    plat::Rect m_fieldTipArea;
    std::string m_fieldTipText;
    // Painting.
    QImage m_backBuffer;
    QRegion m_feedbackShown;   // the feedback a repaint in progress shows from the buffer as it is
    plat::Rect m_staleMarks;   // client pixels whose marks in the buffer are out of date
    plat::Rect m_staleObjects; // client pixels whose objects changed since the buffer showed them
    // Feedback was drawn on the buffer while the view was hidden, over areas left stale; the
    // first feedback once shown starts from a full render.
    bool m_hiddenFeedback = false;
    int m_invalidationBatches = 0;
    plat::Rect m_batchedArea;
    std::function<void(UINT, plat::LPARAM)> m_mouseHook;

    // ---- zoom, scrolling, rulers, printing and export (designer/view/zoom, print, export) ---
public:
    // The zoom, print and export commands, hooked into the view's command table.
    static bool IsZoomPrintCommand(unsigned command);
    bool IsZoomPrintCommandEnabled(unsigned command) const;
    bool IsZoomPrintCommandChecked(unsigned command) const;
    void OnZoomPrintCommand(unsigned command);
    // Mouse wheel and the view's own scroll bars; false for other messages and for a wheel
    // message left unhandled.
    bool OnScrollMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
    // Objects aligned on a guide's old position follow it to the new one (document units).
    void MoveObjectsWithHorzGuide(LONG from, LONG to);
    void MoveObjectsWithVertGuide(LONG from, LONG to);
    // The page index OnDraw prints (-1 outside printing).
    LONG CurrentPrintPage() const { return m_currentPrintPage; }
    // The view's own two scroll bars stand in for the window's bars.
    plat::HWND GetScrollBarCtrl(int bar) const override;

private:
    // Makes the two bars along the right and bottom edges, reporting to the view.
    void CreateScrollBars();
    void LayoutScrollBars();
    std::unique_ptr<plat::ScrollBar> m_scrollBars[2];
    CFillerCtrlHost* FillerControl() const;
    void OnZoomTableCommand(double factor);
    void OnFitCommand(int16_t fitMode);
    void OnZoomDialog();
    void OnZoomStep();
    bool OnMouseWheel(plat::WPARAM wParam);
    void OnScrollBar(int bar, plat::WPARAM wParam);
    // Scrolls the client area less the bars by the change of a bar's position.
    void ScrollClient(int dx, int dy);
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnPrintTuning();
    void OnExport();
    LONG m_currentPrintPage = -1;
    plat::Point m_previewScroll;

    // Edit, selection and arrangement commands (designer/view/edit)
public:
    // Copy, cut and paste through the program's clip buffer, delete, and undo and redo of
    // one step (nothing in the fill-in mode or with an empty list) or, for FVM_UNDOSTEPS,
    // of several.
    void EditCopy();
    void EditCut();
    void EditPaste();
    void EditDelete();
    void EditUndo();
    void EditRedo();
    void OnUndoSteps(bool undo, int steps);
    // What the child frame asks before it routes copy, cut, paste and undo here.
    bool CanEditCopy() const;
    bool CanEditPaste() const;
    bool CanEditUndo() const;
    // The view's edit, order, align, property and cell commands.
    static bool IsEditingCommand(unsigned command);
    bool IsEditingCommandEnabled(unsigned command) const;
    void OnEditingCommand(unsigned command);
    void OnObjectOrder();

private:
    // WM_COMMAND, the Delete key, FVM_UNDOSTEPS and the object list's selection messages;
    // false for any other message.
    bool OnEditingMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result);
    void OnSelectFromList(LONG id, LONG tableId);
    void OnDeselectFromList(LONG id, LONG tableId);
    void OnSelectionMenu(bool cellRow);
    // The focus is in the label editor of the active child frame's object list bar.
    bool ObjectBarLabelEditing() const;
    const CUndoRedoBuffer& History() const;

    // ---- object conversion (designer/view/convert) ---------------------------------------------
public:
    // The convert command: the selected objects, or a single table's selected cells, become
    // objects of a kind the user chooses.
    static bool IsConvertCommand(unsigned command);
    bool IsConvertCommandEnabled(unsigned command) const;
    void OnConvertCommand(unsigned command);

    // ---- options, background, formulas, highlighting and guides (designer/view/options) ---
public:
    // The designer options, page background, formula list, fill-area highlighting, adding
    // the selection to the scrapbook, unlocking the form in the filler and the XML exchange.
    static bool IsViewOptionCommand(unsigned command);
    // The commands of that group the view answers in the fill-in working mode too.
    static bool IsViewOptionFillInCommand(unsigned command);
    bool IsViewOptionCommandEnabled(unsigned command) const;
    bool IsViewOptionCommandChecked(unsigned command) const;
    void OnViewOptionCommand(unsigned command);
    void OnViewOptions();
    // Edits the background of the current page, of every page, or of this page and the
    // following ones (the earlier pages keep how they look).
    void OnBackground();
    void OnFormulas();
    void OnHighlightFillAreas();
    void OnDataExchange();

private:
    // The objects of the current page's visible layers with an unlocked edge at a guide's
    // old position follow it: stretched when their other edge sits on a guide and stays on
    // its side, moved whole otherwise. alongX: a vertical guide (x positions).
    void MoveObjectsWithGuide(LONG from, LONG to, bool alongX);
    // FFM_REDRAW to every child frame of the main frame (this view alone without one).
    void RedrawAllViews();

    // Undo and redo
public:
    // Records a change about to happen (new objects and moves: just made) with the undo
    // type's data; pending keeps it until CommitUndoRecord. The record kept, or null.
    virtual CUndoObject* AddUndoRecord(LONG type, const void* data, BOOL pending);
    virtual void CommitUndoRecord();
    CUndoRedoBuffer& UndoBuffer();
    // Where undo, redo and creation reach the selection, the tools and the frame: the view's
    // own answer unless another target is given (null gives the view's back). The history
    // starts afresh with the new target.
    void SetEditingTarget(CreationTarget* target);
    CreationTarget& EditingTarget();
    // Whether edits reach the view's own selection and frame (no other target was set).
    bool EditsThroughItself();

private:
    // FVM_ADDUNDO: wParam's low word the type, a high word of 1 a pending record.
    plat::LRESULT OnAddUndo(plat::WPARAM wParam, plat::LPARAM lParam);
    // The view's own editing target and the undo buffer, made when first needed.
    struct EditingState;
    struct EditingStateDeleter {
        void operator()(EditingState* state) const;
    };
    EditingState& Editing();
    std::unique_ptr<EditingState, EditingStateDeleter> m_editing;

    // Mode, page and document commands (designer/view/commands)
public:
    // The fill-in test and the way back to design, cancel, form protection, closing the item
    // active in place, and the grid, paper, layer, page and password dialogs.
    static bool IsModePageCommand(unsigned command);
    // The commands of that group the view answers in the fill-in working mode too.
    static bool IsFillInModeCommand(unsigned command);
    bool IsModePageCommandEnabled(unsigned command) const;
    bool IsModePageCommandChecked(unsigned command) const;
    void OnModePageCommand(unsigned command);
    // Stores the form into the frame's filler control and shows it there; a second start
    // only puts the control back into its own working mode 0.
    void OnFillInTest();
    void OnDesignMode();
    void OnCancelMode();
    void OnGridSettings();
    void OnPageSetup();
    void OnManageLayers();
    void OnManagePages();
    // Makes page current; an index outside the page list changes nothing.
    void OnGotoPage(LONG page);
    void OnDocumentPassword();

private:
    // FVM_CANCELEXTERNALTOOL, FVM_MANAGEPAGES, FVM_GOTOPAGE, the help hit test, the focus
    // and the Control key during a drag; false where the default handling follows.
    bool OnModePageMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result);
    void OnControlKey(bool down);
    // Escape abandons a creation drag; Return edits the selected label.
    void OnViewKey(UINT key);
    // This view's share of the QuickView option while it is in the fill-in test.
    QuickViewHold m_quickViewHold;

    // ---- scrap drag and drop (designer/view/scrap) ---------------------------------------------
public:
    // Prepares the objects a scrap drag would drop (fresh copies of the scrap's objects placed
    // relative to its top-left, not yet on the page) from the drag's data; the objects of an
    // earlier drag are deleted. False when the data names no current scrap drag.
    bool InsertScrapbookItem(const QMimeData* data);
    // Inserts copies of objects with their bounding rectangle extent at (x, y), document
    // units, kept inside the page, as one undo step.
    void DropScrapbookItem(const VlxObjectList& objects, LONG x, LONG y, const plat::Rect& extent);
    // The view's drag handlers (client pixels); data without a current scrap gets no effect.
    DropEffect OnDragEnter(const QMimeData* data, unsigned keyState, plat::Point point);
    DropEffect OnDragOver(const QMimeData* data, unsigned keyState, plat::Point point);
    void OnDragLeave();
    bool OnDrop(const QMimeData* data, DropEffect effect, plat::Point point);
    // The prepared objects and the top-left where they would land (document units).
    const VlxObjectList& PendingDragObjects() const;
    plat::Point DragPoint() const;

private:
    struct ScrapDragState;
    struct ScrapDragStateDeleter {
        void operator()(ScrapDragState* state) const;
    };
    ScrapDragState& ScrapDrag() const;
    // Accepts drags on the window through the designer's drop target.
    void RegisterScrapDropTarget();
    // Whether drags may land: the view's frame is the main frame's active child, when there is one.
    bool AcceptsScrapDrag() const;
    // The drag point for a client point: kept off the left and top of the page, snapped and
    // with the pending extent kept inside the page.
    plat::Point ScrapDragPointAt(plat::Point client);
    void ShowScrapExtent(bool show);
    // Draws the pending outlines at from, moves them from from to to, or erases them at to.
    void DrawDragFeedback(const plat::Point* from, const plat::Point* to);
    // The dotted extent of several objects at at and the guides to its corner from the client
    // area's edges (client, logical units).
    void DrawDragFrame(plat::DeviceContext* dc, const plat::Point& at, const plat::Rect& client);
    // Puts a new object on layer and selects it: registers its field, gives it a clone of
    // source's OLE item and moves it by offset (a locked one too, so the scrap keeps its spacing).
    void AdoptScrapObject(CVlxObjectBase* object, CVlxObjectBase* source, CVlxLayerBase* layer, plat::Point offset);
    // Steps shared by a drop and an insertion once the objects are in the layer and selected.
    void FinishScrapInsert();
    mutable std::unique_ptr<ScrapDragState, ScrapDragStateDeleter> m_scrapDrag;
    // The OLE items cloned for objects taken from scraps: their objects only point at them
    // (an item's owner deletes it), so the view that made them keeps them while it lives.
    struct OleItemDeleter {
        void operator()(CYmrCntrItem* item) const;
    };
    std::vector<std::unique_ptr<CYmrCntrItem, OleItemDeleter>> m_scrapOleItems;
};
