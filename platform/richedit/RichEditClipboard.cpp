// The clipboard of a rich-edit control: the selection as RTF ("text/rtf") and plain text.

#include "platform/richedit/RichEditCtrl.h"
#include "platform/richedit/RichEditCtrlImpl.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace plat {

namespace {

constexpr const char* kRtfMime = "text/rtf";

} // namespace

void RichEditCtrl::Impl::Copy()
{
    // With nothing selected the clipboard keeps what it already held.
    if (!m_cursor.hasSelection()) return;
    // WriteRtf takes a whole document, so the selection is first copied into a temporary one. It
    // gets the control's default font because text that sets no font of its own would otherwise
    // resolve to another.
    QTextDocument part;
    part.setDefaultFont(m_document->defaultFont());
    QTextCursor(&part).insertFragment(m_cursor.selection());
    auto data = std::make_unique<QMimeData>();
    const std::string rtf = WriteRtf(part);
    data->setData(QString::fromLatin1(kRtfMime), QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
    // The plain-text form breaks paragraphs with a bare LF, so "a", a break and "b" go out as
    // three characters, not four.
    QString text = PlainText(m_cursor.selectionStart(), m_cursor.selectionEnd());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    data->setText(text);
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void RichEditCtrl::Impl::Cut()
{
    if (IsReadOnly() || !m_cursor.hasSelection()) return;
    // Copy reads the selection that the next step deletes, so it has to come first.
    Copy();
    Edit([](QTextCursor& cursor) { cursor.removeSelectedText(); });
}

void RichEditCtrl::Impl::Paste()
{
    if (IsReadOnly()) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return;
    if (data->hasFormat(QString::fromLatin1(kRtfMime))) {
        const QByteArray rtf = data->data(QString::fromLatin1(kRtfMime));
        QTextDocument read;
        read.setDefaultFont(m_document->defaultFont());
        // A read that fails part way is still pasted if it produced some text; plain text is tried
        // only when the read failed and left the document empty.
        if (ReadRtf(std::string_view(rtf.constData(), static_cast<size_t>(rtf.size())), &read).ok || !read.isEmpty()) {
            if (IsSingleLine()) KeepFirstParagraph(&read);
            const QTextDocumentFragment fragment(&read);
            Edit([&fragment](QTextCursor& cursor) { cursor.insertFragment(fragment); });
            return;
        }
    }
    if (!data->hasText()) return;
    const QString text = PrepareInsertedText(data->text());
    Edit([this, &text](QTextCursor& cursor) { cursor.insertText(text, SelectionInsertFormat()); });
}

void RichEditCtrl::Copy() { State().Copy(); }
void RichEditCtrl::Cut() { State().Cut(); }
void RichEditCtrl::Paste() { State().Paste(); }

void RichEditCtrl::Clear()
{
    // The same conditions as in Cut, but the clipboard is left as it was.
    if (State().IsReadOnly() || !State().m_cursor.hasSelection()) return;
    State().Edit([](QTextCursor& cursor) { cursor.removeSelectedText(); });
}

} // namespace plat
