/*
 * Sorts a key press into a command, a caret move or typed text. Each function looks at the event
 * alone, or with the cursor, and changes nothing. The view asks for a command first, then a move,
 * and for text last, so a result of "none" hands the key on.
 */
#include "platform/richedit/RichEditKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace plat {

ClipboardCommand ClipboardCommandFor(const QKeyEvent& event)
{
    // The platform's own bindings decide, so a command can answer to more than one key
    // combination.
    if (event.matches(QKeySequence::Copy)) return ClipboardCommand::Copy;
    if (event.matches(QKeySequence::Cut)) return ClipboardCommand::Cut;
    if (event.matches(QKeySequence::Paste)) return ClipboardCommand::Paste;
    if (event.matches(QKeySequence::Undo)) return ClipboardCommand::Undo;
    if (event.matches(QKeySequence::Redo)) return ClipboardCommand::Redo;
    if (event.matches(QKeySequence::SelectAll)) return ClipboardCommand::SelectAll;
    return ClipboardCommand::None;
}

std::optional<QTextCursor::MoveOperation> NavigationFor(const QKeyEvent& event, const QTextCursor& cursor)
{
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
    case Qt::Key_Left: return ctrl ? QTextCursor::WordLeft : QTextCursor::Left;
    case Qt::Key_Right: return ctrl ? QTextCursor::WordRight : QTextCursor::Right;
    case Qt::Key_Up:
        if (!ctrl) return QTextCursor::Up;
        // From offset 5 the first Ctrl+Up goes to offset 0, the next to the paragraph before.
        return cursor.atBlockStart() ? QTextCursor::PreviousBlock : QTextCursor::StartOfBlock;
    case Qt::Key_Down: return ctrl ? QTextCursor::NextBlock : QTextCursor::Down;
    case Qt::Key_Home: return ctrl ? QTextCursor::Start : QTextCursor::StartOfLine;
    case Qt::Key_End: return ctrl ? QTextCursor::End : QTextCursor::EndOfLine;
    default: return std::nullopt;
    }
}

QString TypedText(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    if (ctrl != alt) return {}; // a shortcut or a menu key
    const QString text = event.text();
    for (const QChar ch : text) {
        // Half of a surrogate pair does not count as printable, so without the second test
        // characters beyond U+FFFF could not be typed.
        if (!ch.isPrint() && !ch.isSurrogate()) return {};
    }
    return text;
}

} // namespace plat
