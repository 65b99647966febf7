#include "designer/view/export/FormExport.h"
#include "designer/view/print/FormPages.h"

#include "common/api/BackgroundBlock.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "document/api/IFileComponent.h"
#include "export/api/IExportHTML.h"
#include "export/api/IExportPDF.h"
#include "export/api/IExportRTF.h"
#include "objects/api/IDrawObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr const char* kExportProgramName = "Vellumix";

// The 32-bit words of the 64-byte setup block the export reads.
struct SetupWords {
    LONG pagePitch = 0;
    LONG marginLeft = 0;
    LONG marginTop = 0;
    LONG marginRight = 0;
    LONG marginBottom = 0;
};

SetupWords ReadSetup(IFileComponent* form)
{
    uint8_t block[64] = {};
    form->GetDocSetup(block);
    const auto word = [&block](size_t offset) {
        int32_t value = 0;
        std::memcpy(&value, block + offset, sizeof value);
        return static_cast<LONG>(value);
    };
    return {word(12), word(16), word(20), word(24), word(28)};
}

VlxPageList* ExportedPages(IFileComponent* form)
{
    VlxPageList* pages = nullptr;
    return SUCCEEDED(form->GetPageList(&pages)) ? pages : nullptr;
}

// Every object of the page's visible layers, back to front, moved down by dy.
void ExportPageObjects(CVlxPageBase* page, IUnknown* sink, LONG dy)
{
    for (CVlxLayerBase* layer : *page->GetLayerList()) {
        if (layer->GetRecord()->visible == 0) continue;
        for (CVlxObjectBase* object : *layer->GetObjectList())
            if (IDrawObject* draw = object->DrawObject()) draw->Export(sink, 0, dy, 0);
    }
}

// The filter's own account of a failure, else a plain one naming the file.
std::string FailureOf(IUnknown* filter, const std::string& path)
{
    plat::ComPtr<IErrorSource> errors;
    if (SUCCEEDED(filter->QueryInterface(IID_IErrorSource, errors.PutVoid())) && errors) {
        char* message = nullptr;
        int64_t offset = 0;
        if (errors->GetLastErrorInfo(&message, &offset) == S_OK && message) {
            std::string text(message);
            plat::TaskMemFree(message);
            if (!text.empty()) return text;
        }
    }
    return "The form could not be exported to \"" + path + "\".";
}

template <class Filter>
bool StartDocument(Filter* filter)
{
    LONG opened = 0;
    return SUCCEEDED(filter->StartExportDoc(&opened)) && opened != 0;
}

template <class Filter>
bool EndDocument(Filter* filter)
{
    LONG result = 0;
    return SUCCEEDED(filter->EndExportDoc(&result));
}

// The paged protocol the RTF and PDF filters share after their own document values.
template <class Filter>
void ExportPages(IFileComponent* form, Filter* filter)
{
    filter->SetTotalPages(FormPageCount(form));
    VlxPageList* pages = ExportedPages(form);
    if (!pages) return;
    LONG number = 0;
    for (CVlxPageBase* page : *pages) {
        LONG result = 0;
        filter->SetCurrentPage(++number);
        filter->StartExportPage(&result);
        ExportPageObjects(page, filter, 0);
        filter->EndExportPage(&result);
    }
}

// The opening calls of the RTF and PDF filters, which lay the form out page by page.
template <class Filter>
bool StartPagedDocument(IFileComponent* form, Filter* filter, LONG version, const std::string& path)
{
    filter->SetVersion(version);
    filter->SetFileName(path.c_str());
    filter->SetProgramName(kExportProgramName);
    if (!StartDocument(filter)) return false;
    LONG width = 0;
    LONG height = 0;
    form->GetPageSize(&width, &height);
    filter->SetPageHeight(height);
    filter->SetPageWidth(width);
    return true;
}

} // namespace

std::string ExportFormToHtml(IFileComponent* form, IExportHTML* filter, const std::string& path)
{
    filter->SetVersion(1);
    filter->SetBrowser(0);
    filter->SetFileName(path.c_str());
    filter->SetProgramName(kExportProgramName);
    BackgroundBlock background;
    if (SUCCEEDED(form->GetDocBackground(&background)) && background.kind == 0 &&
        (background.displayCondition == 0 || background.displayCondition == 2))
        filter->SetBackgroundColor(background.colour);
    if (!StartDocument(filter)) return FailureOf(filter, path);
    // The pages follow each other down one HTML page.
    const LONG pitch = ReadSetup(form).pagePitch;
    if (VlxPageList* pages = ExportedPages(form)) {
        LONG index = 0;
        for (CVlxPageBase* page : *pages) ExportPageObjects(page, filter, index++ * pitch);
    }
    return EndDocument(filter) ? std::string() : FailureOf(filter, path);
}

std::string ExportFormToRtf(IFileComponent* form, IExportRTF* filter, const std::string& path)
{
    if (!StartPagedDocument(form, filter, 1, path)) return FailureOf(filter, path);
    const SetupWords setup = ReadSetup(form);
    filter->SetMarginLeft(setup.marginLeft);
    filter->SetMarginRight(setup.marginRight);
    filter->SetMarginTop(setup.marginTop);
    filter->SetMarginBottom(setup.marginBottom);
    ExportPages(form, filter);
    return EndDocument(filter) ? std::string() : FailureOf(filter, path);
}

std::string ExportFormToPdf(IFileComponent* form, IExportPDF* filter, const std::string& path)
{
    if (!StartPagedDocument(form, filter, 2, path)) return FailureOf(filter, path);
    ExportPages(form, filter);
    return EndDocument(filter) ? std::string() : FailureOf(filter, path);
}
