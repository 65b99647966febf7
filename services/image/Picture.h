#pragma once
// One picture and the pixel work the image component does on it: loading from a file or
// a file image in memory, size and resolution, brightness, contrast, grey and 1-bit
// conversions, and saving as Windows bitmap or JPEG. No window and no device context.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>

// Resolutions in dots per inch from and to Qt's dots per metre.
inline constexpr double kMetresPerInch = 0.0254;

class Picture {
public:
    // Picture file formats the component writes.
    static constexpr long FormatBmp = 6;
    static constexpr long FormatJpeg = 10;
    // Resolution assumed for a picture that carries none.
    static constexpr int DefaultDpi = 96;

    bool IsLoaded() const { return !m_image.isNull(); }
    void Clear() { m_image = QImage(); }

    // Replaces the picture with the file's; false (and no picture, the reason in why) when
    // it is not a regular file within the size cap or holds no raster picture.
    bool LoadFile(const std::string& path, std::string* why = nullptr);
    // Replaces the picture with a file image held in memory; false (and no picture, the
    // reason in why) when the bytes are not a raster picture. No bytes leaves no picture
    // and is not a failure.
    bool LoadMemory(const void* data, std::ptrdiff_t size, std::string* why = nullptr);

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // Dots per inch; 0 when the picture records none.
    int DpiX() const;
    int DpiY() const;
    void SetResolution(int dpiX, int dpiY);

    // Both on the -1000..1000 scale: +1000 brightness gives white, -1000 black; -1000
    // contrast gives flat grey, +1000 a hard threshold at mid grey.
    bool ChangeBrightness(long change);
    bool ChangeContrast(long change);
    bool ConvertToGrayscale();
    // 1 (black and white by threshold), 4, 8, 16, 24 or 32 bits per pixel.
    bool ChangeColorDepth(long bitsPerPixel);
    // 1 bit per pixel with error diffusion.
    bool ConvertToDitheredMonochrome();
    // Inverts every colour, so that a drag image drawn with XOR shows the picture.
    bool Invert();

    // Writes the picture as format 6 (BMP) or 10 (JPEG); bitsPerPixel 0 keeps the depth;
    // quality is the compression factor where 2 is the best and 255 the smallest. The
    // file is replaced only when it was written completely.
    bool Save(const std::string& path, long format, long bitsPerPixel, long quality) const;

    // The same channel changes applied to one colour (0x00BBGGRR), for a transparent
    // colour that must follow its picture.
    static uint32_t AdjustColor(uint32_t colorRef, long contrast, long brightness);

    const QImage& Image() const { return m_image; }
    void SetImage(QImage image) { m_image = std::move(image); }

private:
    bool ApplyChannelTable(const uint8_t (&table)[256]);

    QImage m_image;
};
