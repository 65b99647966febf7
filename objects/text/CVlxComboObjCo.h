#pragma once
// The combo box (kind 15): a field like the edit field, whose value is the text of its
// database column for the record on display, and which at fill-in time opens a window over
// itself with a drop-down list of choices: the designer's items, an auto-fill table or a
// database. It stores its block and its items; the value is never stored with it.

#include "objects/ComboFieldWnd.h"
#include "objects/api/IComboObject.h"
#include "objects/text/CVlxTextObjCo.h"

#include <string>

class CVlxComboObjCo : public CVlxTextObjCo, public IComboObject {
public:
    CVlxComboObjCo();

    VLX_IUNKNOWN_METHODS

    // IComboObject
    HRESULT GetComboData(void* out16) override;
    HRESULT SetComboData(const void* in16) override;
    HRESULT GetItemList(ComboItemList** out) override;
    HRESULT GetAutoFillTable(ComboChosenRow** out) override;
    HRESULT SetComboValue1(TextEditCallback open) override;
    HRESULT SetComboValue2(TextEditCallback close) override;
    HRESULT SetComboValuePair(uintptr_t first, uintptr_t second) override;

    // IDrawObject
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    LONG GetFillWindow() override { return TRUE; }
    BOOL OpenFillWindow() override;
    HRESULT RegisterField() override;
    HRESULT UnregisterField() override;
    BOOL IsDataField() override { return TRUE; }
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

    CComboFieldWnd& FillWindow() { return m_fillWindow; }

protected:
    ~CVlxComboObjCo() override;
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;
    std::function<void()> CaptureRecordState() override;

private:
    // The fill-in window's close callback: stores the field's text as any field does,
    // unless the field takes only listed values and the text is none of them.
    static void OnFillWindowClosed(uintptr_t field, uintptr_t document);
    // Whether text may become the field's value: any text unless word 0 of the combo block
    // is set; then an empty text, the value held already or a value the list offers.
    bool MayStore(const std::string& text);
    // Keeps the value, says why and opens the field again once the closing move is over.
    void RefuseUnlisted(const std::string& typed);

    ComboBlock m_combo;
    // The value as last read for drawing or filling in.
    std::string m_value;
    // Open while the field is filled in; it holds the callbacks.
    CComboFieldWnd m_fillWindow;
    ComboItemList m_items;
    ComboChosenRow m_chosenRow;
    // Set while the object goes: its window's close callback takes no references then.
    bool m_releasing = false;
};
