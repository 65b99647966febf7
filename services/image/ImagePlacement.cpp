/*
 * Computes where a picture lands in a box and which part of the box gets painted. PlaceImage picks
 * the rule from the fit mode: natural size may crop the picture at the box, fitted size centres
 * it, and stretching uses the box for both rectangles.
 */
#include "services/image/ImagePlacement.h"

#include "platform/core/LengthUnits.h"
#include "services/image/Picture.h"

namespace {

ImagePlacement PlaceNatural(const plat::Rect& box, int32_t width, int32_t height, int32_t dpiX, int32_t dpiY)
{
    // A picture without a horizontal resolution is taken at 96 dpi both ways, as is
    // either direction whose resolution is missing on its own.
    if (dpiX < 1) dpiX = dpiY = Picture::DefaultDpi;
    if (dpiY < 1) dpiY = Picture::DefaultDpi;
    // Pixels divided by dpi give inches: 192 pixels at 96 dpi are 2 inches, or 2540 units. The
    // product is formed in 64 bits so that a large picture does not overflow before the division.
    const auto placedWidth = static_cast<int32_t>(int64_t{width} * plat::kUnitsPerInch / dpiX);
    const auto placedHeight = static_cast<int32_t>(int64_t{height} * plat::kUnitsPerInch / dpiY);

    ImagePlacement result{{box.left, box.top, box.left + placedWidth, box.top + placedHeight}, box};
    // A picture narrower than the box shrinks the visible part to its own width; a wider one is
    // cut at the box's edge.
    if (box.Width() >= placedWidth) result.visible.right = box.left + placedWidth;
    if (box.Height() >= placedHeight) result.visible.bottom = box.top + placedHeight;
    return result;
}

ImagePlacement PlaceFitted(const plat::Rect& box, int32_t width, int32_t height)
{
    ImagePlacement result{box, box};
    // The zero checks also protect the divisions below; such input simply gets the whole box.
    if ((box.Width() == width && box.Height() == height) || width <= 0 || height <= 0 || box.Height() == 0)
        return result;
    const double ratio = static_cast<double>(width) / height;
    const double boxRatio = static_cast<double>(box.Width()) / box.Height();
    plat::Rect& placed = result.placed;
    // The box is relatively wider than the picture, so height sets the scale. A 100 x 100 picture
    // in a 400 x 200 box has ratio 1 against 2, becomes 200 wide and starts 100 from the left.
    if (boxRatio >= ratio) {
        const auto placedWidth = static_cast<int32_t>(box.Height() * ratio);
        placed.left = box.left + (box.Width() - placedWidth) / 2;
        placed.right = placed.left + placedWidth;
    } else {
        const auto placedHeight = static_cast<int32_t>(box.Width() / ratio);
        placed.top = box.top + (box.Height() - placedHeight) / 2;
        placed.bottom = placed.top + placedHeight;
    }
    return result;
}

} // namespace

ImagePlacement PlaceImage(const plat::Rect& box, int32_t width, int32_t height, int32_t dpiX, int32_t dpiY, long fit)
{
    switch (static_cast<ImageFit>(fit)) {
    case ImageFit::Natural: return PlaceNatural(box, width, height, dpiX, dpiY);
    case ImageFit::Fit: return PlaceFitted(box, width, height);
    default: return {box, box};
    }
}
