#pragma once
// A page of a form document: an ordered list of layers, its own background and the
// repeat counts of its data. The document creates pages through its page factory; a host
// may register a factory that returns a subclass, so every operation the document needs
// is a virtual operation here, in this order.

#include "common/BackgroundPicture.h"
#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"
#include "platform/com/ComPtr.h"
#include "platform/core/SerialObject.h"

#include <cstdint>
#include <vector>

struct IFileComponent;

// The page record as stored (76 bytes).
struct PageRecord {
    int32_t repeatFlag = 0;
    char name[68] = {};            // zero-terminated, at most 67 bytes
    int32_t usesDocBackground = 1; // 1: the document's background; 0: the page's own
};
static_assert(sizeof(PageRecord) == 76, "PageRecord is a file record");

class CVlxPageBase : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CVlxPageBase)
public:
    // A new page: record named by the resource library's "Page", no layers, current
    // layer 0, repeat counts 0, reset background, no picture.
    CVlxPageBase();
    ~CVlxPageBase() override;
    CVlxPageBase(const CVlxPageBase&) = delete;
    CVlxPageBase& operator=(const CVlxPageBase&) = delete;

    // Store: record, background, picture bytes, layers. Load: removes all layers first,
    // creates each stored layer through the owner's layer factory.
    void Serialize(plat::Archive& archive) override;

    virtual void RemoveAllLayers();
    virtual VlxLayerList* GetLayerList();
    virtual PageRecord* GetRecord();
    virtual BackgroundBlock* GetBackground();
    // A block gives the page its own background (and loads its picture); null returns to
    // the document's background.
    virtual void SetBackground(const BackgroundBlock* block);
    virtual LONG GetCurrentLayerIndex();
    virtual LONG* GetCurrentLayerIndexPtr();
    virtual LONG GetExtraRepeats();
    virtual LONG GetDataRepeats();
    virtual LONG GetRepeatCount();
    virtual void ResetExtraRepeats();
    // The largest repeat need of any object: a table's row value, 1 for a data field.
    virtual void UpdateDataRepeats();
    // The first answer of the layers in list order, or null.
    virtual CVlxObjectBase* FindObject(LONG id, LONG subId);

    // The owning document; one reference is held.
    void SetOwner(IFileComponent* owner);
    IFileComponent* GetOwner() const { return m_owner.Get(); }
    // The background with its picture bytes and decoded image.
    BackgroundPicture& Background() { return m_background; }

protected:
    PageRecord m_record;
    VlxLayerList m_layers;
    LONG m_currentLayerIndex = 0;
    LONG m_dataRepeats = 0;
    LONG m_extraRepeats = 0;
    BackgroundPicture m_background;
    plat::ComPtr<IFileComponent> m_owner;
};
