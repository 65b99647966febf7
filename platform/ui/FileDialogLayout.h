#pragma once
// The first look of Qt's own (non-native) file dialog.

class QFileDialog;

namespace plat {

// Qt opens the dialog at its bare size hint with the detail columns cut (a name column for
// short names, dates and header texts clipped). This sizes the size, type and date columns to
// what they show, lets the name column take the rest of the view, and enlarges the dialog when
// it first shows so that the name column fits typical names (within the screen). Does nothing for
// a dialog without Qt's widgets (a native one).
void LayOutFileDialog(QFileDialog& box);

} // namespace plat
