/*
 * Computes a form info number from the state of the document and turns it into text. One switch
 * picks the source: page index, page list, repeat index or record set. Indexes count from zero and
 * get 1 added, while totals are returned as they come. The printing-page numbers share one sum
 * over the page list, cut off at the current page or run to the end.
 */
#include "addins/oddments/forminfo/FormInfoNumber.h"

#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"

namespace {

IDBRecordSet* RecordSetOf(IFileComponent* document)
{
    IDBRecordSet* recordSet = nullptr;
    if (FAILED(document->GetDBRecordSet(&recordSet))) return nullptr;
    return recordSet;
}

// The current record set's repeated-page count: the first word of its header.
int64_t RepeatedPageCount(IDBRecordSet* recordSet)
{
    RecordSetHeader header{0, 0};
    if (recordSet) recordSet->GetRecordSetHeader(&header);
    return header.repeatedPageCount;
}

// The printing pages of the document's first pageCount pages: one for a page that does not
// repeat, the repeated-page count for one that does.
int64_t PrintingPages(IFileComponent* document, IDBRecordSet* recordSet, int64_t pageCount)
{
    VlxPageList* pages = nullptr;
    if (FAILED(document->GetPageList(&pages)) || !pages) return 0;
    int64_t sum = 0;
    // Both bounds are needed, as the total passes INT64_MAX and relies on the list's size to stop.
    for (int64_t i = 0; i < pageCount && i < static_cast<int64_t>(pages->size()); ++i) {
        CVlxPageBase* page = (*pages)[static_cast<size_t>(i)];
        const PageRecord* record = page ? page->GetRecord() : nullptr;
        sum += record && record->repeatFlag != 0 ? RepeatedPageCount(recordSet) : 1;
    }
    return sum;
}

// The index starts at 0, so a call that sets nothing yields the first page.
int64_t CurrentPage(IFileComponent* document)
{
    LONG index = 0;
    document->GetCurrentPage(&index);
    return index;
}

} // namespace

int64_t FormInfoNumber(IFileComponent* document, const FormInfoKind& kind)
{
    if (!document) return 0;
    IDBRecordSet* recordSet = RecordSetOf(document);
    switch (kind.which) {
    case kFormInfoCurrentFormPage: return CurrentPage(document) + 1;
    case kFormInfoTotalFormPages: {
        VlxPageList* pages = nullptr;
        return SUCCEEDED(document->GetPageList(&pages)) && pages ? static_cast<int64_t>(pages->size()) : 0;
    }
    case kFormInfoCurrentRepeatedPage: return int64_t{document->GetCurrentRepeat()} + 1;
    case kFormInfoTotalRepeatedPages: return RepeatedPageCount(recordSet);
    // Sums the pages before the current one, then adds the repeat. With a plain first page and the
    // third repeat (index 2) of the second page, that is 1 + 2 + 1 = 4.
    case kFormInfoCurrentPrintingPage:
        return PrintingPages(document, recordSet, CurrentPage(document)) + document->GetCurrentRepeat() + 1;
    case kFormInfoTotalPrintingPages: return PrintingPages(document, recordSet, INT64_MAX);
    case kFormInfoCurrentRecordSet: return int64_t{recordSet ? recordSet->GetCurrentRecordSet() : 0} + kind.offset + 1;
    case kFormInfoTotalRecordSets: return recordSet ? recordSet->GetRecordSetCount() : 0;
    default: return 0;
    }
}

std::string FormatFormInfoNumber(IFileComponent* document, int64_t number, const NumberFormat& format)
{
    const std::string plain = std::to_string(number);
    // The document formats a copy, so a failed call cannot spoil the plain text returned instead.
    std::string text = plain;
    if (!document || FAILED(document->FormatNumberText(&text, &format))) return plain;
    return text;
}
