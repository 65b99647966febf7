// Character and paragraph formats of a rich-edit control's selection and defaults.

#include "platform/richedit/CharFormatMapping.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/richedit/RichEditCtrlImpl.h"

#include <QTextBlock>
#include <QTextList>

namespace plat {

namespace {

// Calls visit with each fragment's format and its part of [start, end); paragraph breaks
// carry no character format and are skipped.
template <typename Visit>
void forEachRun(QTextDocument* document, int start, int end, Visit visit)
{
    // The strict test keeps out a block that begins at end, and an empty range never reaches visit
    // because from < to fails below.
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clips the fragment to the range: for [3, 8) and a fragment covering 0 to 5, visit
            // gets 3 and 5.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to) visit(fragment.charFormat(), from, to);
        }
    }
}

// Calls visit with every block the range [start, end] touches.
template <typename Visit>
void forEachBlock(QTextDocument* document, int start, int end, Visit visit)
{
    // Unlike the runs above, end is inclusive: in "ab", break, "cd", the range 0 to 3 visits both
    // paragraphs, since position 3 starts the second. An empty range still visits the one block it
    // lies in.
    const QTextBlock last = document->findBlock(end);
    for (QTextBlock block = document->findBlock(start); block.isValid(); block = block.next()) {
        visit(block);
        if (block == last) break;
    }
}

} // namespace

DWORD RichEditCtrl::GetSelectionCharFormat(CharFormat2& format) const
{
    const Impl& impl = State();
    const QTextCursor& cursor = impl.m_cursor;
    bool first = true;
    CharFormat2 result;
    forEachRun(impl.m_document.get(), cursor.selectionStart(), cursor.selectionEnd(),
               [&](const QTextCharFormat& run, int, int) {
                   const CharFormat2 record = CharFormatFromQt(run, impl.m_defaultFormat);
                   // The first run seeds the record; each later one can only take away mask bits,
                   // so the mask ends up naming what is uniform.
                   if (first) result = record;
                   else ClearMixedCharBits(result, record);
                   first = false;
               });
    // No run was visited: the selection is empty or covers nothing but paragraph breaks. The
    // format that inserted text would take answers instead.
    if (first) result = CharFormatFromQt(impl.SelectionInsertFormat(), impl.m_defaultFormat);
    // Overwrites the caller's whole record; a mask passed in is not read.
    format = result;
    return result.dwMask;
}

bool RichEditCtrl::SetSelectionCharFormat(const CharFormat2& format)
{
    State().EditFormat([&format](QTextCursor& cursor) { Impl::ApplyCharFormatToSelection(cursor, format); });
    return true;
}

void RichEditCtrl::Impl::ApplyCharFormatToSelection(QTextCursor& cursor, const CharFormat2& format)
{
    if (!cursor.hasSelection()) {
        QTextCharFormat typing = cursor.charFormat();
        ApplyCharFormat(format, typing);
        cursor.setCharFormat(typing);
        // An empty paragraph shows (and measures) its block's character format.
        if (cursor.block().length() == 1) cursor.setBlockCharFormat(typing);
        return;
    }
    QTextDocument* document = cursor.document();
    // The new formats are gathered before any is set, because setting one can split or merge the
    // fragments being walked. The positions stay good, since a format change moves no text.
    std::vector<std::tuple<int, int, QTextCharFormat>> runs;
    forEachRun(document, cursor.selectionStart(), cursor.selectionEnd(),
               [&](const QTextCharFormat& run, int from, int to) {
                   QTextCharFormat changed = run;
                   ApplyCharFormat(format, changed);
                   runs.emplace_back(from, to, changed);
               });
    // A cursor of its own, so the caller's selection stays as it was.
    QTextCursor part(document);
    for (const auto& [from, to, changed] : runs) {
        part.setPosition(from);
        part.setPosition(to, QTextCursor::KeepAnchor);
        part.setCharFormat(changed);
    }
}

DWORD RichEditCtrl::GetDefaultCharFormat(CharFormat2& format) const
{
    format = CharFormatFromQt(State().m_defaultFormat, State().m_defaultFormat);
    return format.dwMask;
}

bool RichEditCtrl::SetDefaultCharFormat(const CharFormat2& format)
{
    Impl& impl = State();
    ApplyCharFormat(format, impl.m_defaultFormat);
    Impl::ApplyDefaultFont(impl.m_document.get(), impl.m_defaultFormat);
    // A new default font can change the layout while the contents stay the same, so the measured
    // size is dropped here, before Report measures again for EN_REQUESTRESIZE.
    impl.ForgetLayoutSize();
    // Existing text keeps its own formats. An empty document has no run to carry one, so both its
    // block and the typing cursor take the new default.
    if (impl.CharacterCount() == 0) {
        impl.m_cursor.setBlockCharFormat(impl.m_defaultFormat);
        impl.m_cursor.setCharFormat(impl.m_defaultFormat);
    }
    impl.Report(false);
    return true;
}

DWORD RichEditCtrl::GetParaFormat(ParaFormat2& format) const
{
    const QTextCursor& cursor = State().m_cursor;
    bool first = true;
    ParaFormat2 result;
    // At least one block is visited even without a selection, so no fallback is needed as for
    // characters.
    forEachBlock(State().m_document.get(), cursor.selectionStart(), cursor.selectionEnd(),
                 [&](const QTextBlock& block) {
                     const ParaFormat2 record = ParaFormatFromBlock(block);
                     if (first) result = record;
                     else ClearMixedParaBits(result, record);
                     first = false;
                 });
    format = result;
    return result.dwMask;
}

bool RichEditCtrl::SetParaFormat(const ParaFormat2& format)
{
    Impl& impl = State();
    impl.EditFormat([&](QTextCursor& cursor) {
        // Block handles stay valid through both passes, as only formats change and no paragraph is
        // added or removed.
        std::vector<QTextBlock> blocks;
        forEachBlock(impl.m_document.get(), cursor.selectionStart(), cursor.selectionEnd(),
                     [&](const QTextBlock& block) { blocks.push_back(block); });
        QTextCursor part(impl.m_document.get());
        for (const QTextBlock& block : blocks) {
            QTextBlockFormat changed = block.blockFormat();
            ApplyParaFormat(format, changed);
            part.setPosition(block.position());
            part.setBlockFormat(changed);
        }
        // Lists come after the plain paragraph fields. Leaving here still lets EditFormat close
        // the edit block and report.
        if (!(format.dwMask & PFM_NUMBERING)) return;
        QTextList* list = nullptr;
        for (const QTextBlock& block : blocks) {
            QTextList* current = block.textList();
            // A paragraph already in a list stays there, and unlisted ones after it join that
            // list. With A plain, B in a list and C plain, A starts a new list and C joins B's.
            if (format.wNumbering == PFN_BULLET) {
                if (current) {
                    list = current;
                    continue;
                }
                part.setPosition(block.position());
                if (list) list->add(block);
                else list = part.createList(QTextListFormat::ListDisc);
            } else if (current) {
                // Any value other than PFN_BULLET takes the paragraph out of its list. Qt's remove
                // adds the list's indent to the block's own, so the format is read again
                // afterwards and its indent set to 0.
                current->remove(block);
                part.setPosition(block.position());
                QTextBlockFormat plain = block.blockFormat();
                plain.setIndent(0);
                part.setBlockFormat(plain);
            }
        }
    });
    return true;
}

} // namespace plat
