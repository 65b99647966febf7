// A picture placed in its object's rectangle: clipped to it, sized by the image style.

#include "export/pdf/PdfNumbers.h"
#include "export/pdf/PdfShapes.h"
#include "objects/api/IExportObjData.h"

#include <QFile>

namespace pdf {

// Returns true once the picture is drawn and handed to the document. When it cannot be loaded, the
// file at path is deleted and *error holds the reason; without data or an open document nothing is
// touched, *error included.
bool ExportPicture(PdfPage& page, const CExportObjDataDriver& data, const std::string& path, std::string* error)
{
    if (!data || !page.document.IsOpen()) return false;
    std::optional<PdfImage> image = LoadPicture(path, error);
    if (!image) {
        // Nothing on the page names a picture that is not embedded.
        QFile::remove(QString::fromStdString(path));
        return false;
    }
    const double l = data.GetLong(DISPID_EOD_RECTLEFT);
    const double t = data.GetLong(DISPID_EOD_RECTTOP);
    const double w = data.GetLong(DISPID_EOD_RECTWIDTH);
    const double h = data.GetLong(DISPID_EOD_RECTHEIGHT);
    const double iw = data.GetLong(DISPID_EOD_IMAGEWIDTH);
    const double ih = data.GetLong(DISPID_EOD_IMAGEHEIGHT);
    const PdfPointWriter at{page.height, 0, 0, 3};

    // Starts as the whole rectangle, so styles other than 0 and 2 stretch the picture to fill it.
    // Style 0 keeps its own size from the top left corner.
    double bl = l, bt = t, bw = w, bh = h;
    switch (data.GetLong(DISPID_EOD_IMAGESTYLE)) {
    case 0:
        bw = iw;
        bh = ih;
        break;
    case 2:
        if (iw > 0 && ih > 0 && w > 0 && h > 0) {
            // Style 2 keeps the proportions and centres the picture. A square one in a rectangle
            // 200 by 100 becomes 100 by 100, moved right by 50.
            if (ih / iw > h / w) {
                bw = iw * h / ih;
                bl = l + (w - bw) / 2;
            } else {
                bh = ih * w / iw;
                bt = t + (h - bh) / 2;
            }
        }
        break;
    default: break;
    }
    const int number = page.document.PictureCounter();
    // A PDF image fills a unit square, which cm scales and moves to its lower left corner. q and Q
    // confine the clip and the matrix to this picture.
    page.document.Append("q\r\n" + at.Point(l, t + h) + " " + Points(w, 3) + " " + Points(h, 3) + " re W n\r\n" +
                         Points(bw, 3) + " 0 0 " + Points(bh, 3) + " " + at.Point(bl, bt + bh) + " cm\r\n/im" +
                         std::to_string(number) + " Do\r\nQ\r\n");
    page.document.PlacePicture(std::move(*image), path);
    return true;
}

} // namespace pdf
