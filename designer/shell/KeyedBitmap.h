#pragma once
// A bitmap of the designer resource library as it is drawn, its key colour (light grey)
// back where the library masked it, so a colour map can replace every drawn colour.

#include <QImage>

QImage DesignerBitmapWithKey(unsigned id);
