/*
 * Sets a date add-in up in steps that build on each other and lets a test read the results back.
 * NewDateHost comes first, since the column is keyed by the host's field and the picture is set
 * through the add-in it returns. Field text is read from the document for the field's current
 * record, while exported values are kept by the recording data object and read from there.
 */
#pragma once
// The date tests' helpers: a date in Shapewell's external rectangle object on a form
// document whose database gives the field a column and one record, and an export data
// object that keeps what is put into it, in order.

#include "addins/oddments/date/CDateKind.h"
#include "addins/oddments/date/DateRecord.h"
#include "addins/oddments/tests/OddmentsTestSupport.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "objects/api/IExportObjData.h"
#include "platform/com/Object.h"
#include "platform/com/TaskMemory.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

struct DateHost {
    plat::ComPtr<IObjComponent> object;
    plat::ComPtr<IExternalObject> external;
    IDateAddIn* date = nullptr; // owned by the host
    // A plain downcast without a check, so date must be set and be a CDateKind.
    CDateKind* Kind() const { return static_cast<CDateKind*>(date); }
};

inline DateHost NewDateHost(IFileComponent* document, const plat::Rect& area)
{
    const AddInHost made = NewAddInHost(document, ProgId_VlxExternalRectObjCo, IID_IDateAddIn, area);
    return {made.object, made.external, static_cast<IDateAddIn*>(made.addIn)};
}

// A text column for the host's field and one record set of one row, open for values.
inline void GiveDateColumn(IFileComponent* document, IObjComponent* field)
{
    ASSERT_EQ(document->CreateDatabase(), S_OK);
    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    document->GetDBComponent(&structure);
    document->GetDBRecordSet(&records);
    ASSERT_TRUE(structure && records);
    // The column is added with the structure opened in the closed state, and the record set is
    // opened only afterwards for its inserts. A failed ASSERT ends only this helper, not the
    // calling test.
    structure->Open(kDBStateClosed);
    LONG key[2] = {};
    field->GetFieldKey(key);
    ASSERT_EQ(structure->AddColumn(0, key[0], key[1], "Date"), S_OK);
    ASSERT_EQ(records->Open(kDBStateOpen), S_OK);
    ASSERT_EQ(records->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(records->InsertRows(0, 1), S_OK);
}

inline std::string DateFieldText(IFileComponent* document, IObjComponent* field)
{
    char* text = nullptr;
    document->GetFieldText(field, field->GetRecordIndex(), &text);
    const std::string value = text ? text : "";
    // The text is copied into value before its buffer is freed, and a null text reads as an empty
    // string.
    plat::TaskMemFree(text);
    return value;
}

inline void SetDatePictureOf(IDateAddIn* date, const char* picture)
{
    DateRecord record;
    // The whole record is read first and written back, so only the picture changes and the other
    // fields keep their values.
    date->GetDateFormat(reinterpret_cast<uint8_t*>(&record));
    SetDatePicture(record, picture);
    date->SetDateFormat(reinterpret_cast<const uint8_t*>(&record));
}

class DateExportRecord : public plat::com::ObjectBase, public IExportObjData {
public:
    VLX_IUNKNOWN_METHODS

    std::vector<DISPID> order;
    // The count check keeps a read from adding an entry, which operator[] would do for an id that
    // was never put.
    std::string String(DISPID id) { return m_values.count(id) ? m_values[id].AsStr() : std::string(); }
    int32_t Long(DISPID id) { return m_values.count(id) ? m_values[id].AsI4() : 0; }

    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, plat::Variant* result, ExcepInfo*,
                   UINT*) override
    {
        if (flags & DISPATCH_PROPERTYPUT) {
            if (!params || params->args.empty()) return DISP_E_BADPARAMCOUNT;
            // Repeated puts of one id each appear in order, while m_values keeps only the last
            // value.
            order.push_back(id);
            m_values[id] = params->args.back();
            return S_OK;
        }
        if (result) *result = m_values.count(id) ? m_values[id] : plat::Variant::I4(0);
        return S_OK;
    }

protected:
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IExportObjData)
            return static_cast<IExportObjData*>(this);
        return nullptr;
    }

private:
    std::map<DISPID, plat::Variant> m_values;
};
