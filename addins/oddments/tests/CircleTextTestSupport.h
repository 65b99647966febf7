#pragma once
// The circle text tests' hosts: Shapewell's external object holding a circle text, made as
// the designer makes one (a creation block), and a document double that keeps field texts
// per object and record and lays its objects on one layer of the current page.

#include "addins/oddments/circletext/CircleTextRecord.h"
#include "addins/oddments/tests/OddmentsTestSupport.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "document/api/testing/NullFileComponent.h"
#include "objects/api/ITextObject.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/GlobalMemory.h"

#include <cstring>
#include <map>

struct CircleTextHost {
    plat::ComPtr<IObjComponent> object;
    plat::ComPtr<IExternalObject> external;
    IDBTextAddIn* circleText = nullptr; // owned by the host

    CircleTextRecord Record() const
    {
        CircleTextRecord record;
        circleText->GetCircleTextLayout(reinterpret_cast<uint8_t*>(&record));
        return record;
    }
    void SetRecord(const char* group, const char* on, const char* off = "0", int32_t circle = 0) const
    {
        CircleTextRecord record;
        SetCircleTextField(record.group, group);
        SetCircleTextField(record.onValue, on);
        SetCircleTextField(record.offValue, off);
        record.circle = circle;
        circleText->SetCircleTextLayout(reinterpret_cast<const uint8_t*>(&record));
    }
    plat::ComPtr<ITextObject> Text() const
    {
        plat::ComPtr<ITextObject> text;
        object->QueryAddInInterface(IID_ITextObject, text.PutVoid());
        return text;
    }
};

// A creation block {count, two corners} as the library's finish hands it over.
inline plat::HGLOBAL CircleTextCreationBlock(const plat::Rect& area)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, 68);
    auto* words = static_cast<int32_t*>(plat::GlobalLock(block));
    const int32_t filled[5] = {0, area.left, area.top, area.right, area.bottom};
    std::memcpy(words, filled, sizeof filled);
    plat::GlobalUnlock(block);
    return block;
}

// A circle text made in area by the designer's creation (a fill-in field with its label).
inline CircleTextHost NewCircleTextHost(IFileComponent* document, const plat::Rect& area, LONG id = 1)
{
    plat::HGLOBAL block = CircleTextCreationBlock(area);
    const AddInHost made = NewAddInHost(document, ProgId_VlxExternalObjCo, IID_IDBTextAddIn, {area.left, area.top},
                                        {area.right, area.bottom}, block, id);
    plat::GlobalFree(block);
    return {made.object, made.external, static_cast<IDBTextAddIn*>(made.addIn)};
}

// Field texts per (object id, record); one layer on the current page; view pixels equal
// document units.
class CircleTextDocument : public NullFileComponent {
public:
    CircleTextDocument()
    {
        AddRef();
        layers.push_back(&layer);
    }
    // The placed hosts go before the fields they read.
    ~CircleTextDocument() override
    {
        for (CVlxObjectBase* object : *layer.GetObjectList()) delete object;
        layer.GetObjectList()->clear();
    }

    HRESULT GetWorkingMode(int16_t* mode) override
    {
        if (mode) *mode = workingMode;
        return S_OK;
    }
    HRESULT GetFieldText(IUnknown* object, LONG record, char** text) override
    {
        if (!text) return E_FAIL;
        const auto found = texts.find({IdOf(object), record});
        if (found == texts.end()) return E_FAIL;
        *text = static_cast<char*>(plat::TaskMemAlloc(found->second.size() + 1));
        std::memcpy(*text, found->second.c_str(), found->second.size() + 1);
        return S_OK;
    }
    HRESULT SetFieldText(IUnknown* object, LONG record, const char* text) override
    {
        texts[{IdOf(object), record}] = text ? text : "";
        return S_OK;
    }
    HRESULT GetLayerList(VlxLayerList** out, LONG) override
    {
        if (!out) return E_FAIL;
        *out = &layers;
        return S_OK;
    }
    HRESULT DocToClient(LONG*, LONG*) override { return S_OK; }
    HRESULT ClientToDoc(LONG*, LONG*) override { return S_OK; }
    HRESULT SnapPoint(LONG*, LONG*) override { return S_OK; }
    HRESULT GetViewWindow(plat::Window** out) override
    {
        if (out) *out = view;
        return view ? S_OK : E_FAIL;
    }
    HRESULT SetEditWindow(plat::HWND window) override
    {
        editWindow = window;
        return S_OK;
    }
    HRESULT SetFocusField(LONG objectId, LONG second) override
    {
        focusField = {objectId, second};
        return S_OK;
    }

    // Puts the host on the layer, which owns the proxy from then on.
    void Place(const CircleTextHost& host)
    {
        auto* proxy = new CVlxObjectBase();
        proxy->AttachComObject(host.object.Get());
        layer.GetObjectList()->push_back(proxy);
    }
    std::string& Text(LONG id, LONG record = 0) { return texts[{id, record}]; }

    static LONG IdOf(IUnknown* object)
    {
        plat::ComPtr<IObjComponent> core;
        if (object) object->QueryInterface(IID_IObjComponent, core.PutVoid());
        return core ? core->GetId() : -1;
    }

    int16_t workingMode = 1;
    plat::Window* view = nullptr;
    plat::HWND editWindow = nullptr;
    std::pair<LONG, LONG> focusField{-1, -1};
    std::map<std::pair<LONG, LONG>, std::string> texts;
    CVlxLayerBase layer;
    VlxLayerList layers;

protected:
    void* FindInterface(REFIID iid) override
    {
        return iid == IID_IUnknown || iid == IID_IFileComponent ? static_cast<IFileComponent*>(this) : nullptr;
    }
};
