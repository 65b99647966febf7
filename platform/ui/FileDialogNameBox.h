#pragma once
// The name box of Qt's own (non-native) file dialog, kept to what the user types.

class QFileDialog;

namespace plat {

// While the dialog's window is not the active one, keys still reach the name box (through the
// completion list, or as the window's focus widget), but Qt then takes the box for a mirror of
// the file list: it selects every folder a typed path passes through ("/", "/tmp", ...), never
// drops them, and writes the list's selection back over the typed text. Return then opened the
// first of those folders and emptied the box instead of taking the typed name. This puts each
// typed text back and leaves the list's selection to the box, as Qt does while the box has the
// focus. Does nothing for a dialog without Qt's widgets (a native one).
void KeepTypedName(QFileDialog& box);

} // namespace plat
