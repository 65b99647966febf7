/*
 * Gathers the steps the drawing objects share when they export themselves: finding the sink's
 * filters, filling a data object and saving a picture under the name a filter gives. ExportSinks
 * leaves a filter null when the sink does not answer it, and the picture functions accept null, so
 * callers need not test each one. The three SavePicture overloads differ only in format and
 * quality and meet in SaveAs.
 */
#include "objects/ObjectExport.h"

#include "addins/api/IAddInObject.h"
#include "objects/CVlxObjComponent.h"
#include "platform/core/LengthUnits.h"
#include "services/image/api/IQorImage.h"

#include <utility>

namespace objexport {

ExportSinks::ExportSinks(IUnknown* sink)
{
    if (!sink) return;
    sink->QueryInterface(IID_IExportHTML, html.PutVoid());
    sink->QueryInterface(IID_IExportRTF, rtf.PutVoid());
    sink->QueryInterface(IID_IExportPDF, pdf.PutVoid());
}

plat::ComPtr<CExportObjData> NewData() { return plat::ComPtr<CExportObjData>::Attach(new CExportObjData()); }

void OffsetNormalised(RectBlock& rect, LONG dx, LONG dy)
{
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
    // Moving keeps the order of the edges, so one swap per axis is enough: left 500 and right 200
    // moved by 10 become 510 and 210, then 210 and 510.
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
}

plat::ComPtr<CExportObjData> StandardData(CVlxObjComponent& object, const RectData& rect, LONG dx, LONG dy)
{
    plat::ComPtr<CExportObjData> data = NewData();
    data->ObjectTitle() = object.GetTitle();
    data->CoreBlock() = object.CoreBlock();
    data->Rect() = rect;
    // The offset changes the copy in data; the caller's rect stays where it was.
    OffsetNormalised(data->Rect().rect, dx, dy);
    return data;
}

namespace {

// JPEG quality 2 is the image component's best.
constexpr long kJpegQuality = 2;
constexpr long kPictureBits = 24;

void SaveTo(const std::string& path, IQorImage* image, long format, long quality, CExportObjData& data)
{
    if (path.empty()) return;
    image->SaveImageFile(path.c_str(), format, kPictureBits, quality);
    data.ImageFileName() = path;
}

template <class Filter>
void SaveAs(Filter* filter, IQorImage* image, long format, long quality, CExportObjData& data)
{
    // The image is tested before the filter is asked for a name, so no name is requested for a
    // picture that cannot be saved.
    if (!filter || !image || !image->IsImageLoaded()) return;
    SaveTo(ImageFileName(filter), image, format, quality, data);
}

} // namespace

void SavePicture(IExportHTML* html, IQorImage* image, CExportObjData& data)
{
    SaveAs(html, image, QOR_IMAGE_FORMAT_JPEG, kJpegQuality, data);
}

void SavePicture(IExportRTF* rtf, IQorImage* image, CExportObjData& data)
{
    SaveAs(rtf, image, QOR_IMAGE_FORMAT_BMP, 0, data);
}

void SavePicture(IExportPDF* pdf, IQorImage* image, CExportObjData& data)
{
    SaveAs(pdf, image, QOR_IMAGE_FORMAT_BMP, 0, data);
}

void SetImageSizeFromPixels(CExportObjData& data, LONG cx, LONG cy)
{
    // The product is formed in 64 bits, as pixels times units per inch can exceed a LONG; the
    // division then truncates towards zero.
    const auto units = [](LONG pixels) { return static_cast<LONG>(static_cast<int64_t>(pixels) * plat::kUnitsPerInch / plat::kScreenPixelsPerInch); };
    data.SetImageSize(units(cx), units(cy));
}

void FillFromAddIn(IAddInObject* addIn, CExportObjData& data, LONG dx, LONG dy, LONG phase)
{
    if (addIn) addIn->FillExportData(&data, dx, dy, phase);
}

} // namespace objexport
