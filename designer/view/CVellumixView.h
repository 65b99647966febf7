#pragma once
// The form view: draws the current page of its document at the document's zoom (the desk
// around the page, the page background and printer margins, the objects, the page border).

#include "designer/view/creation/AddInCreateRecord.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>
#include <vector>

struct IFileComponent;
class CVellumixDoc;
class CreationTarget;
class CUndoObject;
class CUndoRedoBuffer;

class CVellumixView : public plat::Window {
public:
    explicit CVellumixView(CVellumixDoc& document);
    ~CVellumixView() override;

    // Creates the window inside parent and binds the document's component to it.
    bool CreateView(QWidget* parent, plat::HWND mainFrame);
    void OnInitialUpdate();
    // Sets the zoom (fit mode 0 custom, 1 whole page, 2 page width) and repaints.
    void ResetView(bool applyZoom, bool updateScrollBars);
    void SetZoom(int16_t fitMode, double zoom);
    // A custom zoom from a zoom box; false (and nothing changes) outside 10% to 800%.
    bool SetZoomPercent(int percent);
    double Zoom() const { return m_zoom; }
    // Tells the frame's rulers the scroll positions and printer margins (which: 0 both
    // rulers, 1 horizontal, 2 vertical).
    void UpdateFrameExtent(int which);

    // Names of the current page and of its current layer, for the frame's status bar.
    std::string CurrentPageName() const;
    std::string CurrentLayerName() const;

    CVellumixDoc& Document() const { return m_document; }
    IFileComponent* Component() const { return m_component; }
    void PaintView(plat::DeviceContext* dc, const plat::Rect* update);

    // Object creation
    // A creation tool's finished drag (document units, start corner then end corner) becomes
    // a new object on the current layer; a hidden layer refuses it with a message.
    void CreateLineObject(LONG x1, LONG y1, LONG x2, LONG y2);
    void CreateRectObject(LONG x1, LONG y1, LONG x2, LONG y2);
    void CreateEllipseObject(LONG x1, LONG y1, LONG x2, LONG y2);
    void CreateStaticTextObject(LONG x1, LONG y1, LONG x2, LONG y2);
    void CreateEditObject(LONG x1, LONG y1, LONG x2, LONG y2);
    void CreateComboBoxObject(LONG x1, LONG y1, LONG x2, LONG y2);
    void CreateImageObject(LONG x1, LONG y1, LONG x2, LONG y2);
    void CreateImageFieldObject(LONG x1, LONG y1, LONG x2, LONG y2);
    void CreateCheckBoxObject(LONG x1, LONG y1, LONG x2, LONG y2);
    void CreateTableObject(LONG x1, LONG y1, LONG x2, LONG y2);
    // The points stay the tool's.
    void CreatePolyLineObject(const std::vector<plat::Point>* points);
    void CreatePolygonObject(const std::vector<plat::Point>* points);
    void CreateTypedObject(AddInCreateRecord record);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    void RecalcLayout();
    // The child frame's window, to which the view reports.
    plat::HWND FrameHandle() const;

    CVellumixDoc& m_document;
    IFileComponent* m_component = nullptr;
    int16_t m_fitMode = 0;
    double m_zoom = 1.0;
    bool m_firstUpdate = false;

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
};
