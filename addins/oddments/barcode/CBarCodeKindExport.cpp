// Exporting a bar code: its picture size and a 96-dpi picture of the symbol, written as a BMP
// file where the export filter asks for it.
#include "addins/oddments/barcode/CBarCodeKind.h"

#include "addins/oddments/CExportDataDriver.h"
#include "addins/oddments/barcode/BarCodeDrawRecord.h"
#include "common/ComponentCreation.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/DeviceContext.h"
#include "services/image/api/IQorImage.h"

#include <QBuffer>
#include <QImage>

#include <filesystem>

namespace {

constexpr double kExportPixelsPerUnit = 96.0 / 1270.0;
constexpr int kExportWindowExtent = 32767;
constexpr int kExportViewportExtent = 2477; // 32767 x 96 / 1270, rounded
constexpr long kExportBitsPerPixel = 24;
constexpr long kExportQuality = 2;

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
    picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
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

    const int width = static_cast<int>(area->Width() * kExportPixelsPerUnit);
    const int height = static_cast<int>(area->Height() * kExportPixelsPerUnit);
    bool written = false;
    if (UsablePictureFile(file) && width > 0 && height > 0) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        bool drawn = false;
        {
            auto dc = plat::DeviceContext::ForImage(&picture);
            dc->SetMapMode(plat::MM_ANISOTROPIC);
            dc->SetWindowExt(kExportWindowExtent, kExportWindowExtent);
            dc->SetViewportExt(kExportViewportExtent, kExportViewportExtent);
            dc->SetBkMode(plat::TRANSPARENT);
            drawn =
                DrawSymbol(dc.get(), MakeDrawRecord(HostTextFormat()), area->Width() / 2, area->Height() / 2, nullptr);
        }
        written = drawn && SavePicture(picture, file);
    }
    if (!written) {
        // The filter skips an object without a picture instead of pointing at a missing file.
        driver.SetLong(DISPID_EOD_ADDINSOBJECTID, 0);
        return E_FAIL;
    }
    return S_OK;
}
