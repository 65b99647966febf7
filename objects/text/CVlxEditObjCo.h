#pragma once
// The edit field (kind 10): a text object whose text is the value of its database column
// for the record on display. The value is read through the document whenever the field is
// drawn or edited and never stored with the object; the format block says how it is shown.
// At fill-in time a plain-text editor opens over the field and its closing text becomes
// the field's value.

#include "objects/api/IEditObject.h"
#include "objects/text/CVlxTextObjCo.h"

#include <string>

class CVlxEditObjCo : public CVlxTextObjCo, public IEditObject {
public:
    CVlxEditObjCo();

    VLX_IUNKNOWN_METHODS

    // IEditObject
    HRESULT GetEditData(void* out32) override;
    HRESULT SetEditData(const void* in32) override;
    HRESULT OpenEditWindow() override;

    // IDrawObject
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    LONG GetFillWindow() override;
    BOOL OpenFillWindow() override;
    HRESULT RegisterField() override;
    HRESULT UnregisterField() override;
    BOOL IsDataField() override { return TRUE; }
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

    // The value as drawn: the field's text for the record on display in the number format.
    std::string ShownValue();

protected:
    ~CVlxEditObjCo() override;
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;
    std::function<void()> CaptureRecordState() override;

private:
    EditBlock m_edit;
    // The value as last read for drawing or editing.
    std::string m_value;
};
