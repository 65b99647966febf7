#pragma once
// The object proxy: one per drawing object of a document, kept in a layer. It holds the
// drawing-object component's interfaces, forwards storing, drawing and fill-in handling
// to it, and answers hit tests and repaint areas. One wrapper class per kind adds that
// kind's interfaces; hosts derive their own object classes from the wrappers.

#include "platform/com/ComBase.h"
#include "platform/com/ComPtr.h"
#include "platform/core/SerialObject.h"
#include "common/api/VlxLists.h"
#include "platform/gdi/Geometry.h"

#include <memory>

class CVlxObjBaseExV;
struct IFileComponent;
struct IObjComponent;
struct IDrawObject;
struct IRectStyle;
struct IRectMove;

namespace plat {
class DeviceContext;
class Region;
} // namespace plat

class CVlxObjectBase : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CVlxObjectBase)
public:
    CVlxObjectBase();
    ~CVlxObjectBase() override;
    CVlxObjectBase(const CVlxObjectBase&) = delete;
    CVlxObjectBase& operator=(const CVlxObjectBase&) = delete;

    // The object's record, written and read by the drawing-object component.
    void Serialize(plat::Archive& archive) override;

    // Shadow (PrintContent), then body and frame (Draw); the result of the second call.
    virtual int Draw(plat::DeviceContext* dc, plat::Rect clip, LONG dx, LONG dy);
    // Repaints the object's rectangle in the view, background erased.
    virtual void Invalidate();
    virtual void CopyFrom(CVlxObjectBase* source, BOOL copyId);
    // Repaints the object's region when page is negative or the shown page.
    virtual void InvalidateOnPage(LONG page);
    // The area to repaint, in document units.
    virtual void GetInvalidateRect(plat::Rect* out);
    // The area to repaint in view client pixels; a table-cell field's covers its rows.
    virtual void GetRegion(plat::Region* out);
    // Keeps the component's IObjComponent and IDrawObject; wrappers add their kind's
    // interfaces after calling their base. The caller keeps its own reference.
    virtual void AttachComObject(IUnknown* object);
    virtual BOOL CreateFillWindow();
    virtual LONG HasFillWindow();
    // TRUE when the repaint area moved by (dx, dy) does not meet r.
    virtual BOOL IsOutsideRect(plat::Rect r, LONG dx, LONG dy);
    // Widens r on the shadow's side by the shadow width; returns that width (the offset
    // index unchanged when there is no shadow).
    virtual LONG InflateByShadow(plat::Rect* r);
    virtual BOOL HitTest(LONG x, LONG y);
    // 0 handled, non-zero not handled.
    virtual LONG OnFillClick(LONG x, LONG y);
    virtual void OnFillRightClick(LONG x, LONG y);
    // 0 on the object, -1 elsewhere.
    virtual LONG HitTestCode(LONG x, LONG y);
    virtual BOOL IsPointShape();
    virtual BOOL IsTableCellField();
    virtual BOOL IsExternalType();

    // The object belongs to a table row (its parent table identifier is set).
    BOOL IsRepeated();
    // The rectangle, in document units, outside which drawing the object on a page of
    // document in its working mode changes no pixel; false when there is none the object
    // keeps document told of (add-ins and point shapes may draw anywhere, a shadow is
    // offset by the device's step, another document counts the object's changes).
    bool GetCullRect(const void* document, plat::Rect* out) const;

    // The owning document; a reference is held, a previous one released.
    void SetOwner(IFileComponent* owner);
    IFileComponent* GetOwner() const { return m_owner.Get(); }
    IObjComponent* Core() const { return m_core.Get(); }
    IDrawObject* DrawObject() const { return m_draw.Get(); }
    // The component's IRectStyle when this proxy keeps it (the rectangle-based kinds), else
    // null; a caller that needs it then asks the component.
    virtual IRectStyle* KeptRectStyle() const { return nullptr; }
    // The component's IRectMove when this proxy keeps it, else null.
    virtual IRectMove* KeptRectMove() const { return nullptr; }

    // The designer's extension of this object, owned: a new one deletes the old one.
    void SetExtension(std::unique_ptr<CVlxObjBaseExV> extension);
    CVlxObjBaseExV* GetExtension() const { return m_extension.get(); }

    // Tables: the cell object the last cell hit test found, and the selected cells (the
    // first is the one the cell commands act on), kept by the view's selection.
    CVlxObjectBase* GetHitCell() const { return m_hitCell; }
    VlxObjectList& SelectedCells() { return m_selectedCells; }

protected:
    plat::ComPtr<IFileComponent> m_owner;
    plat::ComPtr<IObjComponent> m_core;
    plat::ComPtr<IDrawObject> m_draw;
    CVlxObjectBase* m_hitCell = nullptr;
    VlxObjectList m_selectedCells;

private:
    // Declared last so that it goes first: the extension may still reach the object.
    std::unique_ptr<CVlxObjBaseExV> m_extension;
};
