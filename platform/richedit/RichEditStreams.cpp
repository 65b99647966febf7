// Streaming a rich-edit control's text in and out as RTF or plain text, and the RTF a
// control would write for a new text and the plain text it would read, made without one.

#include "platform/core/CodePage.h"
#include "platform/core/ThreadCache.h"
#include "platform/richedit/CharFormatMapping.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/richedit/RichEditCtrlImpl.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>
#include <optional>

namespace plat {

namespace {

constexpr LONG kChunk = 4096;

// The whole stream, or nothing when the callback reports an error (kept in dwError).
std::optional<std::string> readAll(EditStream& stream)
{
    std::string bytes;
    if (!stream.pfnCallback) return bytes;
    uint8_t buffer[kChunk];
    for (;;) {
        LONG done = 0;
        if (const DWORD error = stream.pfnCallback(stream.dwCookie, buffer, kChunk, &done)) {
            stream.dwError = error;
            return std::nullopt;
        }
        if (done <= 0) return bytes;
        bytes.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(std::min(done, kChunk)));
    }
}

// Writes bytes in chunks; returns the count the callback took.
long writeAll(EditStream& stream, const std::string& bytes)
{
    if (!stream.pfnCallback) return 0;
    long written = 0;
    while (written < static_cast<long>(bytes.size())) {
        const LONG size = static_cast<LONG>(std::min<size_t>(kChunk, bytes.size() - static_cast<size_t>(written)));
        std::string chunk = bytes.substr(static_cast<size_t>(written), static_cast<size_t>(size));
        LONG done = 0;
        if (const DWORD error =
                stream.pfnCallback(stream.dwCookie, reinterpret_cast<uint8_t*>(chunk.data()), size, &done)) {
            stream.dwError = error;
            break;
        }
        if (done <= 0) break;
        written += std::min(done, size);
    }
    return written;
}

// What ReadRtf takes rather than refuses: text that starts with "{\rtf" after blanks.
bool looksLikeRtf(std::string_view bytes)
{
    const size_t start = bytes.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && bytes.substr(start, 5) == "{\\rtf";
}

// The converter's document, one per thread and emptied for each conversion: printing a page
// of fields converts one value per field, and making and freeing a document took a third of
// each conversion. It goes before the application does (its fonts with it).
class ConversionDocument {
public:
    // The document, emptied unless the caller reads RTF into it (reading empties it first);
    // the conversion sets again every font attribute it changes.
    static QTextDocument& Fresh(bool empty)
    {
        thread_local ThreadCache<ConversionDocument> kept;
        std::unique_ptr<QTextDocument>& document = kept->m_document;
        if (document) {
            if (empty) document->clear();
        } else {
            document = std::make_unique<QTextDocument>();
            document->setUndoRedoEnabled(false);
        }
        return *document;
    }

private:
    std::unique_ptr<QTextDocument> m_document;
};

// Whether [from, to) lies inside one paragraph outside a list, its end at most up to the
// paragraph's end: the part the RTF writer writes where it stands.
bool WithinOneParagraph(const QTextDocument& document, int from, int to)
{
    const QTextBlock block = document.findBlock(from);
    return block.isValid() && !block.textList() && to <= block.position() + block.length() - 1;
}

} // namespace

long RichEditCtrl::StreamIn(UINT format, EditStream& stream)
{
    Impl& impl = State();
    const std::optional<std::string> bytes = readAll(stream);
    if (!bytes) return 0;
    const bool selection = format & SFF_SELECTION;
    const bool firstParagraph = impl.IsSingleLine() || (format & SFF_FIRSTPARAGRAPH);

    if (format & SF_RTF) {
        if (!looksLikeRtf(*bytes)) {
            stream.dwError = ERROR_INVALID_DATA;
            return 0;
        }
        if (!selection) {
            // Damaged RTF keeps what could be read before the damage.
            impl.ReplaceAllWithoutUndo([&] {
                ReadRtf(*bytes, impl.m_document.get());
                if (firstParagraph) Impl::KeepFirstParagraph(impl.m_document.get());
            });
            return impl.CharacterCount();
        }
        QTextDocument read;
        read.setDefaultFont(impl.m_document->defaultFont());
        ReadRtf(*bytes, &read);
        if (firstParagraph) Impl::KeepFirstParagraph(&read);
        const long count = read.characterCount() - 1;
        const QTextDocumentFragment fragment(&read);
        impl.Edit([&fragment](QTextCursor& cursor) { cursor.insertFragment(fragment); });
        return count;
    }

    const QString text = impl.PrepareInsertedText(QString::fromStdString(CodePageToUtf8(*bytes, SystemCodePage())));
    if (selection) {
        impl.Edit([&](QTextCursor& cursor) { cursor.insertText(text, impl.SelectionInsertFormat()); });
    } else {
        impl.ReplaceAllWithoutUndo([&] {
            impl.m_document->clear();
            QTextCursor cursor(impl.m_document.get());
            cursor.setBlockCharFormat(impl.m_defaultFormat);
            cursor.insertText(text, impl.m_defaultFormat);
        });
    }
    return static_cast<long>(text.size());
}

long RichEditCtrl::StreamOut(UINT format, EditStream& stream)
{
    Impl& impl = State();
    const bool selection = format & SFF_SELECTION;
    std::string bytes;
    if (format & SF_RTF) {
        const int from = impl.m_cursor.selectionStart();
        const int to = impl.m_cursor.selectionEnd();
        if (selection && WithinOneParagraph(*impl.m_document, from, to)) {
            // Written from where it stands: copying it into a document of its own first cost
            // more than writing it.
            bytes = WriteParagraphPartRtf(*impl.m_document, from, to);
        } else if (selection) {
            QTextDocument part;
            part.setDefaultFont(impl.m_document->defaultFont());
            QTextCursor(&part).insertFragment(impl.m_cursor.selection());
            bytes = WriteRtf(part);
        } else {
            bytes = WriteRtf(*impl.m_document);
        }
    } else {
        bytes = Utf8ToCodePage(selection ? GetSelText() : GetText(), SystemCodePage());
    }
    return writeAll(stream, bytes);
}

std::string RichEditCtrl::RtfWithText(std::string_view rtf, const std::string& text, const CharFormat2& format,
                                      bool singleLine)
{
    if (!IsRichEditClassRegistered()) return {};
    // The control's own steps, in its order, on a document of its initial state that never
    // gets a layout: no edit below lays anything out.
    const bool fromRtf = looksLikeRtf(rtf);
    QTextDocument& document = ConversionDocument::Fresh(!fromRtf);
    Impl::ResetDefaultFont(&document);
    QTextCharFormat defaultFormat = Impl::InitialDefaultFormat();
    if (fromRtf) {
        // Reading starts from an emptied document, which drops any block format set before.
        ReadRtf(rtf, &document);
        if (singleLine) Impl::KeepFirstParagraph(&document);
    } else {
        QTextCursor(&document).setBlockCharFormat(defaultFormat);
    }
    QTextCursor cursor(&document);

    ApplyCharFormat(format, defaultFormat);
    Impl::ApplyDefaultFont(&document, defaultFormat);
    if (document.characterCount() == 1) {
        cursor.setBlockCharFormat(defaultFormat);
        cursor.setCharFormat(defaultFormat);
    }

    Impl::Select(cursor, 0, document.characterCount() - 1);
    const QString inserted =
        Impl::PrepareInsertedText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), singleLine);
    cursor.beginEditBlock();
    cursor.insertText(inserted, Impl::SelectionInsertFormat(cursor));
    cursor.endEditBlock();

    Impl::Select(cursor, 0, document.characterCount() - 1);
    cursor.beginEditBlock();
    Impl::ApplyCharFormatToSelection(cursor, format);
    cursor.endEditBlock();
    return WriteRtf(document);
}

std::optional<std::string> RichEditCtrl::PlainTextOfRtf(std::string_view rtf)
{
    if (!IsRichEditClassRegistered()) return std::nullopt;
    if (!looksLikeRtf(rtf)) return std::string();
    QTextDocument& document = ConversionDocument::Fresh(false);
    ReadRtf(rtf, &document);
    return Impl::PlainTextOf(&document, 0, document.characterCount() - 1).toStdString();
}

} // namespace plat
