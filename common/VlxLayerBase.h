#pragma once
// A layer of a page: an ordered list of drawing objects, drawn in list order. Created
// through the document's layer factory, which a host may replace with its own subclass.

#include "common/ObjectCullBounds.h"
#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"
#include "platform/com/ComPtr.h"
#include "platform/core/SerialObject.h"

#include <cstdint>

struct IFileComponent;

// The layer record as stored (72 bytes).
struct LayerRecord {
    int32_t visible = 1; // 0: skipped when the document looks for its palette image
    char name[68] = {};  // zero-terminated, at most 67 bytes
};
static_assert(sizeof(LayerRecord) == 72, "LayerRecord is a file record");

class CVlxLayerBase : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CVlxLayerBase)
public:
    // A new layer named by the resource library's "Layer", visible, empty.
    CVlxLayerBase();
    // Deletes every object.
    ~CVlxLayerBase() override;
    CVlxLayerBase(const CVlxLayerBase&) = delete;
    CVlxLayerBase& operator=(const CVlxLayerBase&) = delete;

    // Store: record, object count, then each object's kind code and own record. Load:
    // each object is created through the owner by its kind; a kind that cannot be
    // created fails the load with an archive format error (the records that follow
    // carry no length, so nothing after it could be read reliably).
    void Serialize(plat::Archive& archive) override;

    virtual LayerRecord* GetRecord();
    virtual VlxObjectList* GetObjectList();
    // The first object with the identifier; with a sub identifier, that table's cell
    // object (null for an object that is not a table).
    virtual CVlxObjectBase* FindObject(LONG id, LONG subId);

    void SetOwner(IFileComponent* owner);
    IFileComponent* GetOwner() const { return m_owner.Get(); }
    // Where the objects can draw, kept for the paints of the view.
    ObjectCullBounds& CullBounds() { return m_cullBounds; }

protected:
    LayerRecord m_record;
    VlxObjectList m_objects;
    plat::ComPtr<IFileComponent> m_owner;

private:
    ObjectCullBounds m_cullBounds;
};
