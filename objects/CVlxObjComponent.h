#pragma once
// The object core: what every drawing object has (kind, identifier, position, flags,
// shadow, three texts, repeat rule, data version, table-cell place, data binding, the
// link to its document and layer). It answers IObjComponent for every kind and holds the
// base behaviour of IDrawObject, which each kind extends by overriding the virtual slots
// below and calling the core's version as its base part.

#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Object.h"

#include <functional>
#include <string>

struct IFileComponent;

class CVlxObjComponent : public plat::com::ObjectBase, public IObjComponent, public IDrawObject {
public:
    CVlxObjComponent();

    VLX_IUNKNOWN_METHODS

    // IObjComponent: implemented here once, never by a kind.
    HRESULT SetDocument(IUnknown* document) final;
    IUnknown* GetDocument() final;
    LONG GetId() final { return m_core.id; }
    HRESULT SetId(LONG id) final;
    LONG GetKind() final { return m_core.kind; }
    HRESULT SetKind(LONG kind) final;
    HRESULT GetPosition(LONG* left, LONG* top, LONG* right, LONG* bottom) final;
    HRESULT SetPosition(LONG left, LONG top, LONG right, LONG bottom) final
    {
        m_core.left = left;
        m_core.top = top;
        m_core.right = right;
        m_core.bottom = bottom;
        NoteBoundsChanged();
        return S_OK;
    }
    int16_t GetShadowStyle() final { return m_core.shadowStyle; }
    HRESULT SetShadowStyle(int16_t style) final;
    int16_t GetShadowOffset() final { return m_core.shadowWidthIndex; }
    HRESULT SetShadowOffset(int16_t index) final;
    LONG SerializeCore(plat::Archive* ar) final;
    HRESULT GetCoreData(void* out68) final;
    HRESULT SetCoreData(const void* in68) final;
    HRESULT SetPrintable(BOOL on) final;
    BOOL GetPrintable() final { return m_printable; }
    HRESULT SetFillable(BOOL on) final;
    BOOL GetFillable() final { return m_fillable; }
    HRESULT SetVisible(BOOL on) final;
    BOOL GetVisible() final { return m_visible; }
    HRESULT SetShowPrompt(BOOL on) final;
    BOOL GetShowPrompt() final { return m_showPrompt; }
    const char* GetTitle() final { return m_title.c_str(); }
    HRESULT SetTitle(const char* text) final;
    const char* GetDescription() final { return m_description.c_str(); }
    HRESULT SetDescription(const char* text) final;
    const char* GetPrompt() final { return m_prompt.c_str(); }
    HRESULT SetPrompt(const char* text) final;
    HRESULT ShowPrompt(BOOL idle) final;
    HRESULT SetCellRow(LONG row) final;
    LONG GetCellRow() final;
    HRESULT SetRowOffset(LONG offset) final;
    LONG GetRowOffset() final;
    HRESULT SetCellColumn(LONG column) final;
    LONG GetCellColumn() final;
    LONG GetColumnRecordIndex() final;
    LONG GetRecordIndex() final;
    HRESULT SetCellTag(LONG tag) final;
    LONG GetCellTag() final;
    CVlxPageBase* GetPage() final;
    HRESULT SetLocked(BOOL on) final;
    BOOL GetLocked() final { return m_locked; }
    LONG GetParentTableId() final { return m_parentTableId; }
    HRESULT SetParentTableId(LONG id) final;
    HRESULT SetLayer(void* layer) final;
    void* GetLayer() final { return m_layer; }
    HRESULT SetDetached(BOOL detached) final;
    BOOL GetDetached() final { return m_detached; }
    HRESULT SetDataBinding(const void* in20) final;
    const void* GetDataBinding() final { return &m_binding; }
    HRESULT GetFieldKey(LONG* key2words) final;
    HRESULT QueryAddInInterface(GUID iid, void** out) final;
    BOOL SetFieldValue(const char* value) final;
    LONG GetRepeatRule() final { return m_core.repeatRule; }
    HRESULT SetRepeatRule(LONG bits) final;
    BOOL IsVisibleOnCurrentRepeat() final;
    LONG GetLoadedDataVersion() final { return m_core.dataVersion; }
    LONG GetDataVersion() final { return m_dataVersion; }
    HRESULT SetDataVersion(LONG version) final;
    BOOL HasAttachedValue() final;
    LONG SetAttachedValue(LONG value) final;

    // IDrawObject: the base behaviour; kinds override and call these as their base part.
    HRESULT Serialize(plat::Archive* ar) override;
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    HRESULT GetBoundingRect(plat::Rect* out) override;
    HRESULT ToggleFillIn(BOOL forward) override;
    LONG GetFillWindow() override { return 0; }
    BOOL OpenFillWindow() override { return FALSE; }
    HRESULT RegisterField() override { return 1; }
    HRESULT UnregisterField() override { return 1; }
    BOOL IsDataField() override { return FALSE; }
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG context) override;
    HRESULT AddToRegion(plat::Region* region) override;
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;

    // Helpers the kinds draw and bound with.
    IFileComponent* Document() const { return m_document.Get(); }
    // The drawing gate: whether the object is drawn on dc at all (printable or not
    // printing; in fill-in mode also visible on the current repeat).
    bool PassesDrawingGate(plat::DeviceContext* dc) { return PassesDrawingGate(dc, WorkingMode()); }
    // The same in the working mode a draw read once for all its steps.
    bool PassesDrawingGate(plat::DeviceContext* dc, int16_t mode);
    // Grows rect by the shadow (not inside a table). Bounds are asked for all the time and
    // most objects have no shadow: that case costs no call.
    void InflateRectForShadow(plat::Rect& rect) const
    {
        if (m_parentTableId == 0 && m_core.shadowStyle > kShadowNone && m_core.shadowStyle <= kShadowUpperRight)
            InflateRectByShadowStyle(rect);
    }
    // The core position as a grey hollow outline (quick view).
    void DrawDesignOutline(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy);
    // Whether the bounding rectangle, moved by (dx, dy), reaches clip.
    bool MeetsClip(const plat::Rect& clip, LONG dx, LONG dy);
    const ObjectCoreBlock& CoreBlock() const { return m_core; }

protected:
    ~CVlxObjComponent() override;
    // Tells the document that what bounds this object's drawing changed; every write of
    // the rectangle, points, line width, shadow, kind, document or layer calls it.
    void NoteBoundsChanged() const;
    void* FindInterface(REFIID iid) override;

    // The object record after the kind code: the core's part here, the kind's blocks in
    // overrides that call this first.
    virtual void SerializeRecord(plat::Archive& ar);
    // A function that puts back everything SerializeRecord may change while loading, so
    // a load that fails part way leaves the object as it was. Kinds chain the core's.
    virtual std::function<void()> CaptureRecordState();
    // Working mode of the document: 0 design, 1 fill-in (0 without a document).
    int16_t WorkingMode() const;
    // Visits the objects of a table's cells; other kinds have none.
    virtual void ForEachTableCellObject(const std::function<void(IObjComponent*)>& visit);
    // A property interface of an add-in host's inner interface object, as far as the add-in
    // kind allows (out already null); kinds without one lend nothing.
    virtual HRESULT LendAddInInterface(REFIID, void**) { return E_FAIL; }

private:
    void InflateRectByShadowStyle(plat::Rect& rect) const;
    HRESULT StoreText(std::string& text, uint16_t& length, const char* value);
    void SetFlag(uint32_t bit, BOOL on, BOOL& mirror);
    void UpdateFlagMirrors();
    LONG RecordIndexFor(LONG cellValue);
    void RenameFieldColumn();

    // What every draw reads first (the drawing gate, the working mode, the bounds' table
    // test) shares a cache line with the interface pointers: views walk thousands of
    // objects per paint, most of them outside the area drawn.
    plat::ComPtr<IFileComponent> m_document;
    BOOL m_printable = TRUE;
    LONG m_parentTableId = 0;
    ObjectCoreBlock m_core;
    // What moving and selecting many objects reads besides the core block.
    BOOL m_locked = FALSE;
    void* m_layer = nullptr;
    std::string m_title;
    std::string m_description;
    std::string m_prompt;
    BOOL m_fillable = FALSE;
    BOOL m_visible = TRUE;
    BOOL m_showPrompt = FALSE;
    LONG m_cellTag = 0;
    LONG m_cellRow = 0;
    LONG m_cellColumn = 0;
    LONG m_rowOffset = 0;
    DataBindingBlock m_binding;
    BOOL m_detached = FALSE;
    LONG m_dataVersion = kDefaultDataVersion;
};
