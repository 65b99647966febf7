#include "designer/view/export/FilledFormExport.h"

#include "database/api/IDBRecordSet.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/ViewDocument.h"
#include "designer/view/commands/FormMemoryBlock.h"
#include "document/api/IFileComponent.h"

#include <cstdint>

namespace {

// Where the user was in the control: the record set and the zoom.
struct FillerPlace {
    LONG recordSet = 0;
    int16_t fit = 0;
    double magnification = 1.0;

    explicit FillerPlace(CFillerCtrlHost& filler)
    {
        filler.GetCurrentRecordSet(&recordSet);
        filler.GetZoomStatus(&fit);
        filler.GetMagnification(&magnification);
    }
    void Restore(CFillerCtrlHost& filler) const
    {
        filler.SetCurrentRecordSet(recordSet);
        if (fit == 1 || fit == 2) filler.SetZoomStatus(fit);
        else filler.SetMagnification(magnification);
    }
};

// The control's FileClose event gives the document the values; the control then opens the
// form again with them merged in.
void TakeValuesBack(ViewDocument& document, CFillerCtrlHost& filler)
{
    BOOL closed = FALSE;
    filler.CloseFile(&closed);
    if (plat::HGLOBAL block = StoreFormInGlobalMemory(document)) {
        BOOL opened = FALSE;
        filler.OpenFromHandle(reinterpret_cast<intptr_t>(block), &opened);
        plat::GlobalFree(block);
    }
}

// The document's database open with the filled values and its fill-in working mode, for as
// long as the export runs; both as they were afterwards.
class FilledDocument {
public:
    FilledDocument(IFileComponent* form, IDBRecordSet* working, LONG recordSet) : m_form(form)
    {
        m_form->GetWorkingMode(&m_mode);
        if (SUCCEEDED(m_form->GetDBRecordSet(&m_records)) && m_records) {
            m_records->Open(TRUE);
            if (working) m_records->MergeFrom(working);
            m_records->SetCurrentRecordSet(recordSet);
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

private:
    IFileComponent* m_form;
    IDBRecordSet* m_records = nullptr;
    int16_t m_mode = 0;
};

} // namespace

LONG TakeFilledValues(ViewDocument& document, CFillerCtrlHost& filler)
{
    filler.StopEdit();
    const FillerPlace place(filler);
    TakeValuesBack(document, filler);
    place.Restore(filler);
    filler.SetWorkingMode(0);
    return place.recordSet;
}

std::string ExportFilledForm(ViewDocument& document, CFillerCtrlHost& filler, const FormWriter& write)
{
    IFileComponent* form = document.Component();
    if (!form) return {};
    const LONG recordSet = TakeFilledValues(document, filler);
    const FilledDocument filled(form, document.WorkingDatabase(), recordSet);
    return write(form);
}
