// Images and image fields: a framed picture whose data is the BMP the object saved.
#include "export/rtf/RtfFormat.h"
#include "export/rtf/RtfObjectData.h"
#include "export/rtf/RtfObjectWriters.h"
#include "export/rtf/RtfUnits.h"
#include "platform/core/LengthUnits.h"
#include "platform/core/RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

namespace richlet {

namespace {

// The picture keyword of the path's extension; null for a path whose type RTF cannot hold.
const char* PictureTypeOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory name, so "/tmp/out.d/image" has no
    // extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
    // Upper case makes the match ignore case; "JPEG" is still not recognised, only "JPG".
    const QByteArray extension = QByteArray::fromStdString(path.substr(dot + 1)).toUpper();
    if (extension == "BMP") return "\\dibitmap0";
    if (extension == "JPG") return "\\jpegblip0";
    if (extension == "PNG") return "\\pngblip0";
    if (extension == "EMF") return "\\emfblip0";
    return nullptr;
}

// Position and size in twips, with the picture's scaling in percent.
struct Frame {
    int32_t posx, posy, absw, absh, scaleX = 100, scaleY = 100;
};

// Starts from the object's whole rectangle at 100 percent. Style 2 fits the image inside it with
// its proportions kept, style 1 stretches it to fill, and other styles leave the start values.
Frame FrameOf(const RtfObjectData& data)
{
    const int64_t left = data.Long(kRectLeft), top = data.Long(kRectTop);
    const int64_t rw = data.Long(kRectWidth), rh = data.Long(kRectHeight);
    const int64_t w = data.Long(kImageWidth), h = data.Long(kImageHeight);
    Frame frame{Twips(static_cast<double>(left)), Twips(static_cast<double>(top)), Twips(static_cast<double>(rw)),
                Twips(static_cast<double>(rh))};
    const int32_t style = data.Long(kImageStyle);
    // The image size is a divisor in everything below, so an image without a size keeps the plain
    // rectangle.
    if (w <= 0 || h <= 0) return frame;
    if (style == 2) {
        // The image is taller in proportion than the rectangle, so height is the limit and the
        // width shrinks around the centre. A 400 by 800 image in a 1000 by 500 rectangle is shown
        // 250 wide, scaled to 62 percent both ways, and moved right by 375 units.
        if (static_cast<double>(h) / static_cast<double>(w) > static_cast<double>(rh) / static_cast<double>(rw)) {
            const double shown = static_cast<double>(rh) / static_cast<double>(h) * static_cast<double>(w);
            frame.scaleX = static_cast<int32_t>(static_cast<int64_t>(shown) * 100 / w);
            frame.scaleY = static_cast<int32_t>(rh * 100 / h);
            frame.posx = Twips(static_cast<double>(left) + (static_cast<double>(rw) - shown) * 0.5);
            frame.absw = Twips(shown);
        } else {
            // Here width is the limit: a 400 by 100 image in the same 1000 by 500 rectangle is
            // shown 250 high at 250 percent and moved down by 125.
            const double shown = static_cast<double>(rw) / static_cast<double>(w) * static_cast<double>(h);
            frame.scaleX = static_cast<int32_t>(rw * 100 / w);
            frame.scaleY = static_cast<int32_t>(static_cast<int64_t>(shown) * 100 / h);
            frame.posy = Twips(static_cast<double>(top) + (static_cast<double>(rh) - shown) * 0.5);
            frame.absh = Twips(shown);
        }
    } else if (style == 1) {
        // Each axis is scaled by itself, so the proportions may change.
        frame.scaleX = static_cast<int32_t>(rw * 100 / w);
        frame.scaleY = static_cast<int32_t>(rh * 100 / h);
    }
    return frame;
}

// The bytes as lower-case hexadecimal in lines of 40 bytes, a line break after every 17th.
void WriteHex(std::string& body, const uint8_t* data, size_t size)
{
    static const char* hex = "0123456789abcdef";
    // Two digits per byte, plus two characters of line break for every 680 bytes (17 chunks of
    // 40), which is size / 340.
    body.reserve(body.size() + size * 2 + size / 340 + 2);
    for (size_t chunk = 0; chunk * 40 < size; ++chunk) {
        const size_t end = std::min(size, chunk * 40 + 40);
        for (size_t i = chunk * 40; i < end; ++i) {
            body += hex[data[i] >> 4];
            body += hex[data[i] & 15];
        }
        if (end - chunk * 40 == 40 && (chunk + 1) % 17 == 0) body += "\r\n";
    }
}

} // namespace

// Writes the frame, opens the \pict group, adds the file's bytes as hexadecimal and closes the
// group. Faults are reported through the result while the RTF stays balanced.
RtfPictureResult WritePicture(std::string& body, const RtfObjectData& data, const std::string& picturePath)
{
    RtfPictureResult result;
    body += "\r\n\\pard\\plain \\widctlpar \r\n";
    const char* type = PictureTypeOf(picturePath);
    // Returning here is possible because no group has been opened yet.
    if (!type) {
        result.error = "no picture file to place";
        return result;
    }
    const Frame frame = FrameOf(data);
    // The position counts from the page's edges, and the minus before the height makes it exact
    // rather than a minimum.
    AppendF(body, "\r\n\\pvpg\\phpg\\posx%d\\posy%d\\absh-%d\\absw%d\\dxfrtext180\\dfrmtxtx%d\\dfrmtxty%d \\fs2\r\n",
            frame.posx, frame.posy, frame.absh, frame.absw, 0, 0);
    // The pixel size comes from the image and the goal size from the rectangle, while the scaling
    // is what FrameOf worked out.
    const int64_t w = data.Long(kImageWidth), h = data.Long(kImageHeight);
    const int64_t rw = data.Long(kRectWidth), rh = data.Long(kRectHeight);
    AppendF(body,
            "{\\pict%s\\picw%lld\\pich%lld\\wbmbitspixel1\\wbmplanes\\wbmwidthbytes%lld\\picwgoal%lld\\pichgoal%lld"
            "\\picscalex%d\\picscaley%d \r\n",
            type, static_cast<long long>(w * plat::kScreenPixelsPerInch / plat::kUnitsPerInch),
            static_cast<long long>(h * plat::kScreenPixelsPerInch / plat::kUnitsPerInch),
            static_cast<long long>(w * 96 / 10160), static_cast<long long>(rw * 567 / 500),
            static_cast<long long>(rh * 567 / 500), frame.scaleX, frame.scaleY);

    const plat::RegularFileContent file = plat::ReadRegularFile(picturePath);
    // From here on a failure only sets the error: the \pict group is already open and must still
    // reach its closing brace below.
    if (!file.bytes) {
        result.error = "picture file cannot be read: " + file.error;
    } else if (std::string_view(type) == "\\dibitmap0") {
        // The data is the bitmap's information header and bits: all after the 14-byte file header.
        const std::vector<uint8_t>& bytes = *file.bytes;
        // The size test comes first so that the two signature bytes and the 14-byte skip stay
        // inside the data.
        if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M') result.error = "picture file is not a BMP file";
        else WriteHex(body, bytes.data() + 14, bytes.size() - 14);
    } else {
        WriteHex(body, file.bytes->data(), file.bytes->size());
    }
    // The file goes whether or not it could be read, so a caller cannot place the same path twice.
    QFile::remove(QString::fromStdString(picturePath));
    // The brace ends the picture group, \par ends the framed paragraph, and \pard drops the frame
    // so that following text does not land in it.
    body += "}\r\n\\par \\pard \\widctlpar\r\n";
    return result;
}

} // namespace richlet
