#pragma once
// How the rich-edit view reads a key: a clipboard or undo command, a caret move, or text.

#include <QString>
#include <QTextCursor>

#include <optional>

class QKeyEvent;

namespace plat {

enum class ClipboardCommand { None, Copy, Cut, Paste, Undo, Redo, SelectAll };
ClipboardCommand ClipboardCommandFor(const QKeyEvent& event);

// The cursor move of an arrow, Home or End key (Ctrl: by words, to the ends of the text,
// between paragraphs); cursor tells where a paragraph move goes. Page keys are not moves
// of the cursor alone (they depend on the view), so they give none.
std::optional<QTextCursor::MoveOperation> NavigationFor(const QKeyEvent& event, const QTextCursor& cursor);

// The text a key types, or empty for keys that type nothing (control characters, Ctrl
// shortcuts, Alt menu keys; AltGr, which arrives as Ctrl+Alt, still types).
QString TypedText(const QKeyEvent& event);

} // namespace plat
