/*
 * Builds designer objects outside the application and captures what they send. Make goes through
 * CreateObjectWithId to CreateObject, which pairs a designer object with the drawing component
 * registered for its kind, and then puts the result on the single layer. The objects call back
 * into the document for mode, window, layers and coordinates, and the answers come from public
 * fields that a test can set beforehand. Messages sent to the two windows are stored in order of
 * arrival, and a test reads them back afterwards by message number.
 */
#pragma once
// A form document for the designer's object model: it creates the designer's objects with
// the real drawing objects through the object factory, maps document units one to one onto
// view pixels, keeps one layer of objects, and shows them in a view window that records the
// messages the objects send (with copies of their data) and whose parent records the
// object bar's messages.

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ModelMessages.h"
#include "designer/model/ObjectFactory.h"
#include "designer/model/PageArea.h"
#include "document/api/testing/NullFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "common/ComponentCreation.h"
#include "platform/com/Runtime.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <map>
#include <numbers>
#include <memory>
#include <vector>

// The lParam is kept as a bare number and may point at data that lived only during the send. Tests
// should read the copied members instead. The object pointers are copied, but the objects
// themselves are not owned here.
struct RecordedMessage {
    UINT message = 0;
    plat::WPARAM wParam = 0;
    plat::LPARAM lParam = 0;
    MoveUndoRecord move;                  // FVM_ADDUNDO type 6
    std::vector<CVlxObjectBase*> objects; // FVM_ADDUNDO with an object list
    plat::Rect firstRect;                 // the first object's rectangle during the call
};

class RecordingWindow : public plat::Window {
public:
    std::vector<RecordedMessage> messages;

    // Returns copies in order of arrival, so the result stays valid while further messages are
    // recorded.
    std::vector<RecordedMessage> Of(UINT message) const
    {
        std::vector<RecordedMessage> found;
        for (const RecordedMessage& m : messages)
            if (m.message == message) found.push_back(m);
        return found;
    }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        // Window messages below 0x400 get the default handling and are not recorded. WM_COMMAND
        // lies in that range too but is let through, because the tests want to see it.
        if (message < 0x400 && message != plat::WM_COMMAND) return DefWindowProc(message, wParam, lParam);
        RecordedMessage m{message, wParam, lParam, {}, {}, {}};
        if (message == FVM_ADDUNDO && lParam) {
            // The low word of wParam selects how lParam is read: a move carries a list of move
            // records, other types a list of objects. Just the first move record is kept, so the
            // list must not be empty.
            if ((wParam & 0xFFFF) == kUndoMove) m.move = reinterpret_cast<const MoveUndoList*>(lParam)->front();
            else m.objects = *reinterpret_cast<const UndoObjectList*>(lParam);
            // The rectangle is read while the message is being handled, since the sender may
            // change the object afterwards. Without a drawing object or an IRectStyle interface,
            // firstRect keeps its default value.
            if (!m.objects.empty() && m.objects[0]->Core()) {
                plat::ComPtr<IRectStyle> style;
                m.objects[0]->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
                if (style) style->GetRect(&m.firstRect);
            }
        }
        messages.push_back(m);
        return 0;
    }
};

// Gives null for a kind that is not in the map, which CreateObject turns into E_FAIL. A new kind
// needs an entry here before Make can build it.
inline const char* ProgIdOfKind(LONG kind)
{
    static const std::map<LONG, const char*> progIds = {
        {kKindLine, ProgId_VlxLineObjCo},
        {kKindPolyline, ProgId_VlxPolyLineObjCo},
        {kKindRect, ProgId_VlxRectObjCo},
        {kKindPolygon, ProgId_VlxPolyGonObjCo},
        {kKindEllipse, ProgId_VlxEllipseObjCo},
        {kKindImageField, ProgId_VlxImageFieldCo},
        {kKindCheckBox, ProgId_VlxCheckBoxObjCo},
        {kKindStatic, ProgId_VlxStaticObjCo},
        {kKindEdit, ProgId_VlxEditObjCo},
        {kKindImage, ProgId_VlxImageObjCo},
        {kKindTable, ProgId_VlxTableObjCo},
        {kKindOle, ProgId_VlxOleObjCo},
        {kKindCombo, ProgId_VlxComboObjCo},
        {kKindExternal, ProgId_VlxExternalObjCo},
        {kKindExternalRect, ProgId_VlxExternalRectObjCo},
        {kKindExternalText, ProgId_VlxExternalTextObjCo},
    };
    const auto found = progIds.find(kind);
    return found == progIds.end() ? nullptr : found->second;
}

class ModelTestDocument : public NullFileComponent {
public:
    // The parent window comes first because the view is created as its child and needs its handle.
    ModelTestDocument(int width = 1280, int height = 1024)
    {
        parent.Create("frame", 0, plat::Rect(0, 0, width, height), nullptr);
        view.Create("view", plat::WS_CHILD | plat::WS_VISIBLE, plat::Rect(0, 0, width, height), parent.GetSafeHwnd());
        // The list holds the address of a member, so the layer must not be deleted through it.
        layers.push_back(&layer);
    }
    // The child window goes before its parent. Under ModelTest the view has already been destroyed
    // in TearDown, so this is then a second call for it.
    ~ModelTestDocument() override
    {
        view.DestroyWindow();
        parent.DestroyWindow();
    }

    // A designer object of the kind with its drawing object, on the layer when placed.
    CVlxObjectBase* Make(LONG kind, bool placed = true)
    {
        CVlxObjectBase* object = nullptr;
        if (FAILED(CreateObjectWithId(&object, kind)) || !object) return nullptr;
        // An object that is not placed is missing from the layer's list, so ModelTest::TearDown
        // does not delete it and the caller must, as MakeShape does with its source rectangle.
        if (placed) {
            layer.GetObjectList()->push_back(object);
            object->Core()->SetLayer(&layer);
        }
        return object;
    }
    // The kind must be one that Make can build and that offers IRectStyle, because neither result
    // is checked for null.
    CVlxObjectBase* MakeRect(LONG kind, plat::Rect r, bool placed = true)
    {
        CVlxObjectBase* object = Make(kind, placed);
        plat::ComPtr<IRectStyle> style;
        object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&r);
        // The rectangle is stored both in the style and as the object's position, so that the two
        // agree from the start.
        object->Core()->SetPosition(r.left, r.top, r.right, r.bottom);
        return object;
    }

    HRESULT CreateObject(CVlxObjectBase** out, LONG kind) override
    {
        if (!out) return E_FAIL;
        *out = nullptr;
        const char* progId = ProgIdOfKind(kind);
        // The unique_ptr deletes the designer object on the early returns below. Ownership passes
        // to the caller only at the release, once the component is attached.
        std::unique_ptr<CVlxObjectBase> object(CreateObjectByType(nullptr, kind));
        if (!progId || !object) return E_FAIL;
        plat::ComPtr<IUnknown> component;
        if (FAILED(plat::com::CreateInstanceByProgId(progId, IID_IUnknown, component.PutVoid()))) return E_FAIL;
        object->SetOwner(this);
        object->AttachComObject(component.Get());
        // Core() is used only after AttachComObject has connected the drawing component.
        object->Core()->SetKind(kind);
        object->Core()->SetDocument(static_cast<IFileComponent*>(this));
        *out = object.release();
        return S_OK;
    }
    // Ids count up from 1, and a failed creation uses none up. An object made directly through
    // CreateObject gets no id from this document.
    HRESULT CreateObjectWithId(CVlxObjectBase** out, LONG kind) override
    {
        if (FAILED(CreateObject(out, kind))) return E_FAIL;
        (*out)->Core()->SetId(++lastId);
        return S_OK;
    }
    // The comma expression stores the value and then yields S_OK. The getters below use the same
    // form, with E_FAIL for a null output pointer.
    HRESULT GetWorkingMode(int16_t* mode) override { return mode ? (*mode = workingMode, S_OK) : E_FAIL; }
    BOOL GetQuickEdit() override { return quickEdit; }
    BOOL GetQuickView() override { return FALSE; }
    BOOL GetMeasureLine() override { return measureLine; }
    // Leaving the coordinates untouched is what makes one document unit one pixel. SnapPoint does
    // the same, so tracked positions are not pulled to a grid.
    HRESULT DocToClient(LONG* x, LONG* y) override { return x && y ? S_OK : E_FAIL; }
    HRESULT ClientToDoc(LONG* x, LONG* y) override { return x && y ? S_OK : E_FAIL; }
    HRESULT SnapPoint(LONG* x, LONG* y) override { return x && y ? S_OK : E_FAIL; }
    HRESULT GetViewWindow(plat::Window** out) override { return out ? (*out = &view, S_OK) : E_FAIL; }
    HRESULT PrepareViewDC(plat::DeviceContext*, DCState*) override { return S_OK; }
    HRESULT RestoreViewDC(plat::DeviceContext*, const DCState*) override { return S_OK; }
    HRESULT GetCurrentPage(LONG* page) override { return page ? (*page = 0, S_OK) : E_FAIL; }
    // The page argument is ignored: the same one-layer list answers for whichever page is asked.
    HRESULT GetLayerList(VlxLayerList** out, LONG) override { return out ? (*out = &layers, S_OK) : E_FAIL; }
    HRESULT GetEditWindow(plat::HWND* out) override { return out ? (*out = nullptr, S_OK) : E_FAIL; }
    HRESULT GetFocusField(LONG* id, LONG* second) override
    {
        if (!id || !second) return E_FAIL;
        *id = *second = 0;
        return S_OK;
    }
    // The component is created on first use and kept in the member, which holds the reference
    // behind the returned pointer.
    IUnknown* GetImageComponent() override
    {
        if (!utility) CreateUtilityComponent(utility.Put());
        return utility.Get();
    }
    // Turns the point about the anchor to the nearest multiple of step degrees, keeping its
    // distance, and records the anchor.
    HRESULT ConstrainAngle(LONG* x, LONG* y, UINT step, LONG x0, LONG y0) override
    {
        // A step of zero would become a division by zero below. Refused calls leave no entry in
        // constrainedAbout.
        if (!x || !y || step == 0) return E_FAIL;
        constrainedAbout.emplace_back(x0, y0);
        // Radius and angle are both taken before x and y are overwritten. With step 45, anchor (0,
        // 0) and point (30, 40), the radius is 50 and the angle about 53.1 degrees, which rounds
        // to 45 and gives (35, 35).
        const double radius = std::hypot(*x - x0, *y - y0);
        const double unit = step * std::numbers::pi / 180.0;
        const double angle = std::round(std::atan2(*y - y0, *x - x0) / unit) * unit;
        *x = x0 + std::lround(radius * std::cos(angle));
        *y = y0 + std::lround(radius * std::sin(angle));
        return S_OK;
    }

    // Objects read this through GetWorkingMode at the time of the call, so a test can switch it
    // between two checks on the same object.
    int16_t workingMode = 0;
    BOOL quickEdit = FALSE;
    BOOL measureLine = FALSE;
    LONG lastId = 0;
    RecordingWindow parent;
    RecordingWindow view;
    CVlxLayerBase layer;
    VlxLayerList layers;
    plat::ComPtr<IUnknown> utility;
    // One anchor per accepted ConstrainAngle call, in call order, so a test can check which point
    // an object turned about.
    std::vector<plat::Point> constrainedAbout;
};
