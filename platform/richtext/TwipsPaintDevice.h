#pragma once
// A paint device of 1,440 dots per inch that nothing paints on: rich-text documents measure
// on it, so one layout unit is one twip and a point size becomes 20 units.

class QPaintDevice;

namespace plat {

// The one shared device (it holds no state).
QPaintDevice* TwipsPaintDevice();

} // namespace plat
