#include "designer/view/export/FilledFormExport.h"

#include "controls/filler/api/Fillpane.h"
#include "database/api/IDBRecordSet.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/ViewDocument.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* kValuesNotTaken =
    "The values filled in could not be taken from the fill-in test; they are "
    "still there, and the test goes on with them.";

// Where typing goes in the control: the field whose fill-in window is open and the caret
// and selection in it, read before the editing ends and put back afterwards, whatever
// happens in between.
class FillerPlace {
public:
    explicit FillerPlace(CFillerCtrlHost& filler) : m_filler(filler)
    {
        plat::Variant focus;
        if (SUCCEEDED(filler.Site().InvokeHelper(DISPID_FILLER_FILLINFOCUS, DISPATCH_PROPERTYGET, &focus)) &&
            focus.Type() == plat::VT_BSTR)
            m_focus = focus.AsStr();
    }
    ~FillerPlace() { Restore(); }
    FillerPlace(const FillerPlace&) = delete;
    FillerPlace& operator=(const FillerPlace&) = delete;

private:
    void Restore() const
    {
        if (m_focus.empty()) return;
        m_filler.Site().InvokeHelper(DISPID_FILLER_FILLINFOCUS, DISPATCH_PROPERTYPUT, nullptr,
                                     {plat::Variant::Str(m_focus)});
    }

    CFillerCtrlHost& m_filler;
    std::string m_focus;
};

// The control's open form, which holds what was filled in; empty when it gives none.
plat::ComPtr<IFileComponent> FilledForm(CFillerCtrlHost& filler)
{
    plat::Variant form;
    plat::ComPtr<IFileComponent> filled;
    if (SUCCEEDED(filler.Site().InvokeHelper(DISPID_FILLER_FORMDOCUMENT, DISPATCH_PROPERTYGET, &form)) &&
        form.AsUnknown())
        form.AsUnknown()->QueryInterface(IID_IFileComponent, filled.PutVoid());
    return filled;
}

// The document's database open with the filled values and its fill-in working mode, for as
// long as the export runs; both as they were afterwards.
class FilledDocument {
public:
    FilledDocument(IFileComponent* form, IDBRecordSet* working, LONG databaseIndex) : m_form(form)
    {
        m_form->GetWorkingMode(&m_mode);
        if (SUCCEEDED(m_form->GetDBRecordSet(&m_records)) && m_records) {
            m_records->Open(TRUE);
            m_merged = !working || SUCCEEDED(m_records->MergeFrom(working));
            m_records->SetCurrentRecordSet(databaseIndex);
        }
        m_form->SetWorkingMode(1);
    }
    ~FilledDocument()
    {
        m_form->SetWorkingMode(m_mode);
        if (m_records) m_records->Open(FALSE);
    }
    FilledDocument(const FilledDocument&) = delete;
    FilledDocument& operator=(const FilledDocument&) = delete;

    // False when the form's database did not take the values.
    bool Merged() const { return m_merged; }

private:
    IFileComponent* m_form;
    IDBRecordSet* m_records = nullptr;
    int16_t m_mode = 0;
    bool m_merged = true;
};

} // namespace

std::string TakeFilledValues(ViewDocument& document, CFillerCtrlHost& filler, LONG* databaseIndex)
{
    BOOL empty = TRUE;
    if (FAILED(filler.IsEmpty(&empty)) || empty) return {};
    const FillerPlace place(filler);
    // The value being typed goes into the control's database as its field closes.
    filler.StopEdit();
    const plat::ComPtr<IFileComponent> filled = FilledForm(filler);
    if (!filled || !document.TakeFilledForm(filled.Get())) return kValuesNotTaken;
    IDBRecordSet* records = nullptr;
    if (databaseIndex && SUCCEEDED(filled->GetDBRecordSet(&records)) && records)
        *databaseIndex = records->GetCurrentRecordSet();
    return {};
}

std::string ExportFilledForm(ViewDocument& document, CFillerCtrlHost& filler, const FormWriter& write)
{
    IFileComponent* form = document.Component();
    if (!form) return {};
    LONG databaseIndex = 0;
    if (const std::string failure = TakeFilledValues(document, filler, &databaseIndex); !failure.empty())
        return failure + " The form was not exported.";
    const FilledDocument filled(form, document.WorkingDatabase(), databaseIndex);
    if (!filled.Merged()) return std::string(kValuesNotTaken) + " The form was not exported.";
    return write(form);
}
