#pragma once
// The keys of every dialog and property sheet, as one dialog manager handles them: Return and
// keypad Enter press the default button wherever the focus is (a check box, a closed list or a
// push button included), unless the focus is in a multi-line edit, an open list, a list item
// being edited, or a control that takes Return itself; Escape cancels; Space is the control's
// own (it toggles a check box and presses a button). While a popup of the dialog holds the
// capture, its keys are the popup's. A push button that gets the focus does not become the
// default button, so Return keeps pressing the one the dialog names.

class QDialog;
class QWidget;

namespace plat {

// Installs the rule on dialog for as long as it lives; a second call does nothing.
void InstallDialogKeys(QDialog* dialog);

// Marks control (and the controls inside it) as taking Return and Escape itself, as a list
// that edits its item on Return does.
void SetTakesDialogKeys(QWidget* control, bool takes = true);

} // namespace plat
