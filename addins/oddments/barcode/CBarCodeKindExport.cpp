// Exporting a bar code: its picture size and a picture of the symbol at the resolution it
// prints at, one bit a pixel, written as a BMP file where the export filter asks for it.
#include "addins/oddments/barcode/CBarCodeKind.h"

#include "addins/oddments/CExportDataDriver.h"
#include "addins/oddments/barcode/BarCodeDrawRecord.h"
#include "common/ComponentCreation.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/core/LengthUnits.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PictureBudget.h"
#include "services/image/api/IQorImage.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QRgb>

#include <cstdint>
#include <filesystem>

namespace {

// At the screen's 96 dpi hundredth-inch bars round to one or two pixels each and the
// exported symbol no longer scans; at the resolution printers put it on paper it scans as
// the printed one does.
constexpr int kExportDpi = 600;
// A frame whose picture would pass the picture budget is pictured at half the resolution,
// and again, down to this.
constexpr int kLeastExportDpi = 75;
// Ink on paper: one bit a pixel keeps a print-resolution picture smaller than a 24-bit
// one at screen resolution.
constexpr long kExportBitsPerPixel = 1;
constexpr long kExportQuality = 2;
constexpr QRgb kPaper = 0xFFFFFFFF;

int PixelsAt(LONG units, int dpi) { return static_cast<int>(int64_t{units} * dpi / plat::kUnitsPerInch); }

int ExportDpi(const plat::Rect& area)
{
    int dpi = kExportDpi;
    while (dpi > kLeastExportDpi &&
           !plat::PictureOverBudget(PixelsAt(area.Width(), dpi), PixelsAt(area.Height(), dpi), 1).empty())
        dpi /= 2;
    return dpi;
}

// The filter's picture file must be an absolute path in an existing folder.
bool UsablePictureFile(const std::string& file)
{
    const std::filesystem::path path(file);
    std::error_code error;
    return !file.empty() && path.is_absolute() && path.has_filename() &&
           std::filesystem::is_directory(path.parent_path(), error);
}

QByteArray BmpFileImage(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

// Saved by the image component through a temporary file beside the target.
bool SavePicture(const QImage& picture, const std::string& file)
{
    plat::ComPtr<IQorImage> image;
    if (FAILED(CreateImageComponent(image.Put())) || !image) return false;
    const QByteArray bytes = BmpFileImage(picture);
    if (bytes.isEmpty() || FAILED(image->LoadImageMemory(bytes.constData(), static_cast<long>(bytes.size()))))
        return false;
    const std::string partial = file + ".part";
    if (FAILED(image->SaveImageFile(partial.c_str(), QOR_IMAGE_FORMAT_BMP, kExportBitsPerPixel, kExportQuality))) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    return !error;
}

} // namespace

HRESULT CBarCodeKind::FillExportData(IDispatch* exportData, LONG, LONG, LONG)
{
    if (!exportData) return E_FAIL;
    const std::optional<plat::Rect> area = HostRect(0, 0);
    if (!area) return E_FAIL;
    if (m_params.fillInField && WorkingMode() == 1) {
        if (auto component = HostComponent()) ReadFieldValue(component->GetColumnRecordIndex());
        if (m_texts.data.empty() && m_texts.humanReadable.empty()) return E_FAIL;
    }
    CExportDataDriver driver(exportData);
    driver.SetLong(DISPID_EOD_ADDINSOBJECTID, m_kind.exportId);
    driver.SetLong(DISPID_EOD_IMAGESTYLE, 0);
    driver.SetLong(DISPID_EOD_IMAGEHEIGHT, area->Height());
    driver.SetLong(DISPID_EOD_IMAGEWIDTH, area->Width());
    const std::string file = driver.GetString(DISPID_EOD_IMAGEFILENAME);

    const int dpi = ExportDpi(*area);
    const int width = PixelsAt(area->Width(), dpi);
    const int height = PixelsAt(area->Height(), dpi);
    bool written = false;
    if (UsablePictureFile(file) && width > 0 && height > 0) {
        const BarCodeDrawRecord record = MakeDrawRecord(HostTextFormat());
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(kPaper);
        bool drawn = false;
        {
            auto dc = plat::DeviceContext::ForImage(&picture);
            dc->SetMapMode(plat::MM_ANISOTROPIC);
            dc->SetWindowExt(plat::kUnitsPerInch, plat::kUnitsPerInch);
            dc->SetViewportExt(dpi, dpi);
            dc->SetBkMode(plat::TRANSPARENT);
            drawn = DrawSymbol(dc.get(), record, area->Width() / 2, area->Height() / 2, nullptr);
        }
        // Each pixel the paper's or the ink's, whichever it is nearer: the text's smoothed
        // edges fall to one side.
        const QRgb ink =
            qRgb(plat::GetRValue(record.colour), plat::GetGValue(record.colour), plat::GetBValue(record.colour));
        written = drawn && SavePicture(picture.convertToFormat(QImage::Format_Mono, QList<QRgb>{kPaper, ink}), file);
    }
    if (!written) {
        // The filter skips an object without a picture instead of pointing at a missing file.
        driver.SetLong(DISPID_EOD_ADDINSOBJECTID, 0);
        return E_FAIL;
    }
    return S_OK;
}
