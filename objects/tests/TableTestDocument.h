#pragma once
// A document for table tests: it creates cell objects by kind through the server's
// runtime, each wrapped in an object proxy, maps units one to one onto pixels and answers
// the edit window and focus field of the fill-in. Tables are made by ProgID on it.

#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"
#include "objects/tests/ShapeTestCanvas.h"
#include "platform/com/Runtime.h"

#include <map>

class TableTestDocument : public ShapeTestDocument {
public:
    HRESULT CreateObject(CVlxObjectBase** out, LONG kind) override
    {
        static const std::map<LONG, const char*> progIds = {
            {kKindRect, ProgId_VlxRectObjCo},     {kKindCheckBox, ProgId_VlxCheckBoxObjCo},
            {kKindStatic, ProgId_VlxStaticObjCo}, {kKindEdit, ProgId_VlxEditObjCo},
            {kKindTable, ProgId_VlxTableObjCo},
        };
        if (!out) return E_FAIL;
        *out = nullptr;
        const auto found = progIds.find(kind);
        if (found == progIds.end()) return E_FAIL;
        plat::ComPtr<IUnknown> component;
        if (FAILED(plat::com::CreateInstanceByProgId(found->second, IID_IUnknown, component.PutVoid()))) return E_FAIL;
        auto* proxy = new CVlxObjectBase();
        proxy->AttachComObject(component.Get());
        proxy->SetOwner(this);
        proxy->Core()->SetKind(kind);
        proxy->Core()->SetDocument(static_cast<IFileComponent*>(this));
        ++created;
        *out = proxy;
        return S_OK;
    }
    HRESULT GetEditWindow(plat::HWND* out) override
    {
        if (!out) return E_FAIL;
        *out = editWindow;
        return S_OK;
    }
    HRESULT GetFocusField(LONG* id, LONG* second) override
    {
        if (!id || !second) return E_FAIL;
        *id = focus[0];
        *second = focus[1];
        return S_OK;
    }

    int created = 0;
};

// A table made by ProgID on document with its cells created, the label row over
// (0, 0, width, 250) and the data row below it.
inline plat::ComPtr<ITableObject> NewTable(TableTestDocument* document, LONG id = 500, LONG width = 100)
{
    plat::ComPtr<ITableObject> table;
    EXPECT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxTableObjCo, IID_ITableObject, table.PutVoid()), S_OK);
    plat::ComPtr<IObjComponent> core;
    table->QueryInterface(IID_IObjComponent, core.PutVoid());
    core->SetKind(kKindTable);
    core->SetId(id);
    core->SetDocument(static_cast<IFileComponent*>(document));
    EXPECT_EQ(table->InitCells(), S_OK);
    const plat::Rect labels{0, 0, width, 250};
    const plat::Rect fields{0, 250, width, 500};
    table->SetCellRect(table->GetLabelRoot(), &labels);
    table->VisitCells(table->GetLabelRoot(), &labels);
    table->SetCellRect(table->GetFieldRoot(), &fields);
    table->VisitCells(table->GetFieldRoot(), &fields);
    plat::ComPtr<IRectStyle> style;
    table->QueryInterface(IID_IRectStyle, style.PutVoid());
    const plat::Rect frame{0, 0, width, 250 + 10 * 250};
    style->SetRect(&frame);
    return table;
}

inline std::string TitleOf(CVlxObjectBase* object)
{
    return object && object->Core() ? object->Core()->GetTitle() : "";
}
inline LONG IdOf(CVlxObjectBase* object) { return object && object->Core() ? object->Core()->GetId() : 0; }
