// Copy, cut and paste of the paragraph-model window. The selection goes to the clipboard
// as RTF twice: with its 32-bit length first under the window's own format, and bare as
// "text/rtf" for other programs, with the plain text beside them. Paste takes the first
// of the window's format, "text/rtf" and plain text that the clipboard holds.
#include "objects/text/CZeltEdit.h"

#include "common/TextEditorMessages.h"
#include "objects/text/TextModelLayout.h"
#include "objects/text/TextModelRtfReader.h"
#include "objects/text/TextModelRtfWriter.h"

#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

using namespace textmodel;

namespace {

constexpr const char* kZeltRtfMime = "application/x-vellumix-zelt-rtf";
constexpr const char* kRtfMime = "text/rtf";

QByteArray BytesOf(const std::vector<uint8_t>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// The RTF of the window's format: the length word first, never more than what follows it.
std::string_view RtfOfPrefixed(const QByteArray& data)
{
    if (data.size() < 4) return {};
    uint32_t count = 0;
    std::memcpy(&count, data.constData(), 4);
    const auto available = static_cast<size_t>(data.size() - 4);
    return {data.constData() + 4, std::min<size_t>(count, available)};
}

// One paragraph per line, every run in the given format.
TextParagraph* ModelOfPlainText(const QString& text, const RunFormat& format)
{
    TextParagraph* model = nullptr;
    TextParagraph* last = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        TextParagraph* paragraph = NewParagraph();
        paragraph->text = line.toStdString();
        paragraph->firstRun->format = format;
        paragraph->firstRun->end = static_cast<int32_t>(paragraph->text.size());
        paragraph->previous = last;
        (last ? last->next : model) = paragraph;
        last = paragraph;
    }
    return model;
}

std::string PlainTextOf(const TextParagraph* model)
{
    std::string text;
    for (const TextParagraph* paragraph = model; paragraph; paragraph = paragraph->next) {
        if (paragraph != model) text += '\n';
        text += paragraph->text;
    }
    return text;
}

} // namespace

plat::LRESULT CZeltEdit::OnEditCommand(plat::WPARAM command)
{
    ZeltEditState& s = State();
    switch (command) {
    case kEditCommandCopy:
        if (s.selection) Copy();
        break;
    case kEditCommandCut:
        if (!s.selection) break;
        Copy();
        m_modified = true;
        DeleteSelection();
        PlaceCaret(s.caretParagraph, s.caretOffset);
        UpdateWindow();
        break;
    case kEditCommandPaste: Paste(); break;
    default: break;
    }
    return 0;
}

void CZeltEdit::Copy()
{
    TextParagraph* copy = CopySelectionToModel();
    if (!copy) return;
    plat::MemoryStream stream;
    {
        plat::Archive archive(stream, plat::Archive::Mode::Store);
        WriteModelAsRtf(archive, &copy, State().settings, 0);
    }
    const QByteArray prefixed = BytesOf(stream.Bytes());
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kZeltRtfMime), prefixed);
    data->setData(QString::fromLatin1(kRtfMime), prefixed.mid(4));
    data->setText(QString::fromStdString(PlainTextOf(copy)));
    FreeModel(&copy);
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void CZeltEdit::Paste()
{
    ZeltEditState& s = State();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!s.caretParagraph || !data) return;
    const QString zeltMime = QString::fromLatin1(kZeltRtfMime);
    const QString rtfMime = QString::fromLatin1(kRtfMime);
    if (!data->hasFormat(zeltMime) && !data->hasFormat(rtfMime) && !data->hasText()) return;

    m_modified = true;
    if (s.selection) DeleteSelection();
    TextParagraph* pasted = nullptr;
    // The reader lays its model out on a copy, so the window keeps its text origin.
    TextLayoutSettings readerSettings = s.settings;
    if (data->hasFormat(zeltMime)) {
        const QByteArray bytes = data->data(zeltMime);
        const std::string_view rtf = RtfOfPrefixed(bytes);
        if (!rtf.empty()) ParseRtfText(rtf, &pasted, readerSettings);
    } else if (data->hasFormat(rtfMime)) {
        const QByteArray bytes = data->data(rtfMime);
        if (!bytes.isEmpty())
            ParseRtfText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), &pasted,
                         readerSettings);
    } else if (!data->text().isEmpty()) {
        pasted = ModelOfPlainText(data->text(), s.typingFormat);
    }
    if (!pasted) return;
    if (!s.settings.characterFormatting)
        for (TextParagraph* paragraph = pasted; paragraph; paragraph = paragraph->next)
            for (TextRun* run = paragraph->firstRun; run; run = run->next) run->format = s.settings.defaultFormat;

    TextParagraph* caretParagraph = s.caretParagraph;
    const int32_t caretOffset = s.caretOffset;
    InsertModelAtCaret(pasted);
    NormaliseModel(s.model, s.settings);
    LayoutModel(s.model, s.settings, s.originFrozen);
    PlaceCaret(caretParagraph, caretOffset);
    Repaint();
}
