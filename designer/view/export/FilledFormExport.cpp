#include "designer/view/export/FilledFormExport.h"

#include "controls/filler/api/Fillpane.h"
#include "database/api/IDBRecordSet.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/ViewDocument.h"
#include "designer/view/commands/FormMemoryBlock.h"
#include "document/api/IFileComponent.h"
#include "platform/com/Variant.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace {

// The database indexes in the order the control shows them ("1 0 2"); empty when the control
// cannot tell.
std::string ReadDisplayOrder(CFillerCtrlHost& filler)
{
    plat::Variant order;
    if (FAILED(filler.Site().InvokeHelper(DISPID_FILLER_RECORDSETORDER, DISPATCH_PROPERTYGET, &order)) ||
        order.Type() != plat::VT_BSTR)
        return {};
    return order.AsStr();
}

// The database index at a display position of such an order; the position itself when the
// order does not reach it, as it is then the database order.
LONG DatabaseIndexAt(const std::string& order, LONG displayPosition)
{
    size_t at = 0;
    for (LONG position = 0; at < order.size(); ++position) {
        const size_t end = std::min(order.find(' ', at), order.size());
        if (position == displayPosition) {
            LONG index = 0;
            const auto [stop, error] = std::from_chars(order.data() + at, order.data() + end, index);
            return error == std::errc() && stop == order.data() + end ? index : displayPosition;
        }
        at = end + 1;
    }
    return displayPosition;
}

// Where the user was in the control: the record set, the order it was shown in and the
// zoom. Reopening the form starts the control in database order at the first record set.
struct FillerPlace {
    LONG displayPosition = 0;
    std::string displayOrder;
    int16_t fit = 0;
    double magnification = 1.0;

    explicit FillerPlace(CFillerCtrlHost& filler)
    {
        filler.GetCurrentRecordSet(&displayPosition);
        displayOrder = ReadDisplayOrder(filler);
        filler.GetZoomStatus(&fit);
        filler.GetMagnification(&magnification);
    }
    ShownRecordSet Shown() const { return {displayPosition, DatabaseIndexAt(displayOrder, displayPosition)}; }
    void Restore(CFillerCtrlHost& filler) const
    {
        // The order first: the position counts in it.
        if (!displayOrder.empty())
            filler.Site().InvokeHelper(DISPID_FILLER_RECORDSETORDER, DISPATCH_PROPERTYPUT, nullptr,
                                       {plat::Variant::Str(displayOrder)});
        filler.SetCurrentRecordSet(displayPosition);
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
    FilledDocument(IFileComponent* form, IDBRecordSet* working, LONG databaseIndex) : m_form(form)
    {
        m_form->GetWorkingMode(&m_mode);
        if (SUCCEEDED(m_form->GetDBRecordSet(&m_records)) && m_records) {
            m_records->Open(TRUE);
            if (working) m_records->MergeFrom(working);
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

private:
    IFileComponent* m_form;
    IDBRecordSet* m_records = nullptr;
    int16_t m_mode = 0;
};

} // namespace

ShownRecordSet TakeFilledValues(ViewDocument& document, CFillerCtrlHost& filler)
{
    filler.StopEdit();
    const FillerPlace place(filler);
    TakeValuesBack(document, filler);
    place.Restore(filler);
    filler.SetWorkingMode(0);
    return place.Shown();
}

std::string ExportFilledForm(ViewDocument& document, CFillerCtrlHost& filler, const FormWriter& write)
{
    IFileComponent* form = document.Component();
    if (!form) return {};
    const ShownRecordSet shown = TakeFilledValues(document, filler);
    const FilledDocument filled(form, document.WorkingDatabase(), shown.databaseIndex);
    return write(form);
}
