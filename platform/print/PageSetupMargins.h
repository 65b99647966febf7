#pragma once
// The margin fields of the page setup dialog, shown but disabled when the caller asks for
// that (PSD_DISABLEMARGINS): what is typed there would not be kept.

class QWidget;

namespace plat {

void DisableMarginFields(QWidget* pageSetup);

} // namespace plat
