#pragma once
// The text editor an object opens inside the view, seen from the view: the click that
// opened it goes on to it, so that the caret lands where the user clicked; a new label's
// placeholder text is selected, so that typing replaces it; and the status bar says how
// to go on while it is open.

#include "platform/gdi/Geometry.h"

#include <string>

class CVellumixView;

namespace inplace {

// Gives the editor that has the keyboard focus inside the view a click at the view's
// client point: the caret goes to the character there, or, with words, the word there is
// selected. Nothing when no editor of the view has the focus or the point is not on it.
void PassClickToEditor(CVellumixView* view, plat::Point point, bool words);
// Selects the whole text of the editor that has the focus inside the view.
void SelectAllInEditor(CVellumixView* view);
// The text of the status bar of the window that holds the view; empty text restores the
// idle message.
void ShowStatusPrompt(CVellumixView* view, const std::string& text);
std::string StatusPrompt(const CVellumixView* view);

} // namespace inplace
