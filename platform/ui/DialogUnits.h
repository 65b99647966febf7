#pragma once
// Dialog templates place their controls in dialog units; the dialog font's average
// character is about 7 by 15 pixels, 4 horizontal and 8 vertical units.

#include <QRect>

namespace plat {

QRect FromDialogUnits(int x, int y, int width, int height);

} // namespace plat
