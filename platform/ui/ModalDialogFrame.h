#pragma once
// The frame every modal dialog of the system gets before it runs: no minimise or maximise
// button (a minimised modal window leaves its owner refusing all input with nothing to
// show), a dialog that is minimised all the same comes back at once, the window is wide
// enough that a window manager's title bar shows the whole caption, its keys follow the
// dialog rule (DialogKeys.h) and each label's mnemonic reaches the control after it.

class QDialog;

namespace plat {

void FrameModalDialog(QDialog* dialog);

} // namespace plat
