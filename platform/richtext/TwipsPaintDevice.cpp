/*
 * Answers Qt's metric queries with fixed figures, so layouts given the shared device measure alike
 * on every machine.
 */
#include "platform/richtext/TwipsPaintDevice.h"

#include "platform/richtext/TwipsLayout.h"

#include <QPaintDevice>

namespace plat {

namespace {

class Device final : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // A page large enough for any text box: 100 inches square.
        constexpr int kSide = 100 * kTwipsPerInch;
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return kSide;
        case PdmWidthMM:
        // The same 100 inches at 25.4 mm each, so 144,000 units over 2540 mm agrees with the dpi
        // below.
        case PdmHeightMM: return 2540;
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kTwipsPerInch;
        case PdmDevicePixelRatio: return 1;
        // A ratio of 1 in Qt's fixed-point scale.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }
};

} // namespace

QPaintDevice* TwipsPaintDevice()
{
    // Lives until program exit because document layouts keep the bare pointer; callers must not
    // delete it.
    static Device device;
    return &device;
}

} // namespace plat
