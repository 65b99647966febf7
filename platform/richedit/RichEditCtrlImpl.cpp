#include "platform/richedit/RichEditCtrlImpl.h"

#include "platform/gdi/GdiContext.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QFont>
#include <QTextBlock>
#include <QTextOption>

#include <cmath>

namespace plat {

namespace {

constexpr const char* kInitialFace = "Arial";
constexpr double kInitialPoints = 10;

int screenDpi()
{
    const int dpi = GdiContext::ForScreen()->GetDeviceCaps(LOGPIXELSX);
    return dpi > 0 ? dpi : 96;
}

int twipsToPixelsCeil(double twips, int dpi) { return static_cast<int>(std::ceil(twips * dpi / kTwipsPerInch - 1e-6)); }

} // namespace

RichEditCtrl::Impl::Impl(RichEditCtrl* owner, DWORD style, DWORD exStyle, HWND parent, UINT id, bool held)
    : m_owner(owner)
{
    Reset(style, exStyle, parent, id, held);
}

void RichEditCtrl::Impl::Reset(DWORD style, DWORD exStyle, HWND parent, UINT id, bool holdNew)
{
    // A new control holds no layout unless asked to; its page comes back once the old text
    // is gone, or when the new hold ends.
    const bool held = IsLayoutHeld();
    m_layoutHolds = 0;
    m_style = style;
    m_exStyle = exStyle;
    m_parent = parent;
    m_id = id;
    m_eventMask = 0;
    m_options = 0;
    m_lineWidth = 0;
    m_formatRect.reset();
    m_background = GetSysColor(COLOR_WINDOW);
    m_hideSelection = false;
    m_dpi = screenDpi();
    m_lastSelection = {};
    m_lastResize.reset();
    ForgetLayoutSize();

    m_defaultFormat = InitialDefaultFormat();

    // A control is created again for every drawing of a text; its document and layout stay,
    // emptied in one edit (clear() would rebuild the root frame and the formats).
    const bool fresh = !m_document;
    if (fresh) {
        m_document = std::make_unique<QTextDocument>();
        QObject::connect(m_document.get(), &QTextDocument::contentsChanged, m_document.get(), [this] {
            m_contentsChanged = true;
            ForgetLayoutSize();
        });
    }
    const QSizeF pageSize = held ? m_heldPageSize : m_document->pageSize();
    // Each of the settings below would lay the document out again; with a null page size
    // the layout waits until they are all made.
    m_document->setPageSize(QSizeF(0, 0));
    if (!fresh) {
        // Undo is off while emptying so the document's buffer lets the old text go.
        m_document->setUndoRedoEnabled(false);
        QTextCursor all(m_document.get());
        all.beginEditBlock();
        all.select(QTextCursor::Document);
        all.removeSelectedText();
        all.setBlockFormat(QTextBlockFormat());
        all.setBlockCharFormat(m_defaultFormat);
        all.endEditBlock();
        m_document->setUndoRedoEnabled(true);
    } else {
        // The face and size the default font is reset to below, set with the layout's.
        QFont font = m_document->defaultFont();
        ApplyInitialFace(font);
        UseTwipsLayout(m_document.get(), font);
        QTextCursor(m_document.get()).setBlockCharFormat(m_defaultFormat);
    }
    // The twips layout's font settings (no hinting, no kerning) stay; face and size reset.
    ResetDefaultFont(m_document.get());
    if (holdNew) {
        m_layoutHolds = 1;
        m_heldPageSize = pageSize;
    } else {
        m_document->setPageSize(PageSizeAfterHold(pageSize));
    }
    m_cursor = QTextCursor(m_document.get());
    m_cursor.setCharFormat(m_defaultFormat);
    m_document->clearUndoRedoStacks();
    SetModified(false);
    ApplyLayoutWidth();
}

// ---- view host ----------------------------------------------------------------------------

void RichEditCtrl::Impl::SelectionMoved()
{
    NotifySelectionIfChanged();
    Repaint();
}

void RichEditCtrl::Impl::Edit(const std::function<void(QTextCursor&)>& edit)
{
    m_contentsChanged = false;
    m_cursor.beginEditBlock();
    edit(m_cursor);
    m_cursor.endEditBlock();
    Report(m_contentsChanged);
}

void RichEditCtrl::Impl::EditFormat(const std::function<void(QTextCursor&)>& edit)
{
    m_cursor.beginEditBlock();
    edit(m_cursor);
    m_cursor.endEditBlock();
    Report(false);
}

// With undo on, the document keeps every removed character in its text buffer, so a control
// whose text is replaced again and again (a renderer or converter kept from page to page) would
// grow without end; with undo off for the edit the buffer drops what was removed.
void RichEditCtrl::Impl::EditWithoutUndo(const std::function<void(QTextCursor&)>& edit)
{
    m_document->setUndoRedoEnabled(false);
    Edit(edit);
    m_document->setUndoRedoEnabled(true);
    ForgetUndo();
}

void RichEditCtrl::Impl::ReplaceAllWithoutUndo(const std::function<void()>& replace)
{
    m_document->setUndoRedoEnabled(false);
    replace();
    m_document->setUndoRedoEnabled(true);
    ForgetUndo();
    m_cursor = QTextCursor(m_document.get());
    Report(true);
}

void RichEditCtrl::Impl::Undo()
{
    if (!m_document->isUndoAvailable()) return;
    m_document->undo(&m_cursor);
    Report(true);
}

void RichEditCtrl::Impl::Redo()
{
    if (!m_document->isRedoAvailable()) return;
    m_document->redo(&m_cursor);
    Report(true);
}

void RichEditCtrl::Impl::FocusChanged(bool gained)
{
    plat::SendMessage(m_parent, WM_COMMAND,
                      MAKEWPARAM(static_cast<uint16_t>(m_id), gained ? EN_SETFOCUS : EN_KILLFOCUS),
                      reinterpret_cast<LPARAM>(m_owner->GetSafeHwnd()));
}

QColor RichEditCtrl::Impl::Background() const
{
    return QColor(m_background & 0xFF, (m_background >> 8) & 0xFF, (m_background >> 16) & 0xFF);
}

QRect RichEditCtrl::Impl::FormattingRect() const
{
    const Rect rect = FormatRect();
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// ---- reports ------------------------------------------------------------------------------

void RichEditCtrl::Impl::Report(bool textChanged)
{
    if (textChanged && (m_eventMask & ENM_CHANGE) && m_owner->GetSafeHwnd())
        plat::SendMessage(m_parent, WM_COMMAND, MAKEWPARAM(static_cast<uint16_t>(m_id), EN_CHANGE),
                          reinterpret_cast<LPARAM>(m_owner->GetSafeHwnd()));
    NotifyResize(false);
    NotifySelectionIfChanged();
    Repaint();
}

void RichEditCtrl::Impl::NotifySelectionIfChanged()
{
    const CharRange range{m_cursor.selectionStart(), m_cursor.selectionEnd()};
    if (range.cpMin == m_lastSelection.cpMin && range.cpMax == m_lastSelection.cpMax) return;
    m_lastSelection = range;
    if (!(m_eventMask & ENM_SELCHANGE) || !m_owner->GetSafeHwnd()) return;
    SelChange change;
    change.nmhdr = {m_owner->GetSafeHwnd(), m_id, EN_SELCHANGE};
    change.chrg = range;
    change.seltyp = m_owner->GetSelectionType();
    plat::SendMessage(m_parent, WM_NOTIFY, m_id, reinterpret_cast<LPARAM>(&change));
}

void RichEditCtrl::Impl::NotifyResize(bool force)
{
    if (!(m_eventMask & ENM_REQUESTRESIZE) || !m_owner->GetSafeHwnd() || IsLayoutHeld()) return;
    ApplyLayoutWidth();
    const Rect format = FormatRect();
    const QSizeF size = MeasuredLayoutSize();
    int width = format.Width();
    if (WrapWidthTwips() < 0) width = std::max(width, twipsToPixelsCeil(size.width(), m_dpi));
    SendResize(Rect(format.left, format.top, format.left + width, format.top + twipsToPixelsCeil(size.height(), m_dpi)),
               force);
}

void RichEditCtrl::Impl::SendResize(const Rect& content, bool force)
{
    if (!force && m_lastResize && *m_lastResize == content) return;
    m_lastResize = content;
    ReqResize request;
    request.nmhdr = {m_owner->GetSafeHwnd(), m_id, EN_REQUESTRESIZE};
    request.rc = content;
    plat::SendMessage(m_parent, WM_NOTIFY, m_id, reinterpret_cast<LPARAM>(&request));
}

void RichEditCtrl::Impl::Repaint()
{
    // By handle: a hidden control has no widget and must not be given one to repaint.
    plat::InvalidateRect(m_owner->GetSafeHwnd(), nullptr, TRUE);
}

// ---- layout -------------------------------------------------------------------------------

Rect RichEditCtrl::Impl::FormatRect() const
{
    if (m_formatRect) return *m_formatRect;
    return m_owner->GetSafeHwnd() ? m_owner->GetClientRect() : Rect();
}

double RichEditCtrl::Impl::WrapWidthTwips() const
{
    if (IsSingleLine() || m_lineWidth < 0) return -1;
    if (m_lineWidth > 0) return m_lineWidth;
    return std::max(0, FormatRect().Width()) * double(kTwipsPerInch) / m_dpi;
}

QSizeF RichEditCtrl::Impl::MeasuredLayoutSize()
{
    if (!m_layoutSize) m_layoutSize = LayoutSize(m_document.get());
    return *m_layoutSize;
}

void RichEditCtrl::Impl::HoldLayout()
{
    if (m_layoutHolds++ > 0) return;
    ForgetLayoutSize();
    m_heldPageSize = m_document->pageSize();
    // A null page size is the document layout's sign to lay nothing out.
    m_document->setPageSize(QSizeF(0, 0));
}

void RichEditCtrl::Impl::ReleaseLayout()
{
    if (m_layoutHolds == 0 || --m_layoutHolds > 0) return;
    m_document->setPageSize(PageSizeAfterHold(m_heldPageSize));
    ForgetLayoutSize();
    ApplyLayoutWidth();
    NotifyResize(false);
}

QSizeF RichEditCtrl::Impl::PageSizeAfterHold(const QSizeF& held)
{
    const double width = WrapWidthTwips();
    const QTextOption::WrapMode wrap = width < 0 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere;
    QTextOption option = m_document->defaultTextOption();
    if (option.wrapMode() != wrap) {
        option.setWrapMode(wrap);
        m_document->setDefaultTextOption(option);
    }
    return PageAfterHold(held);
}

QSizeF RichEditCtrl::Impl::PageAfterHold(const QSizeF& held) const
{
    // What setting the text width makes of the page size.
    const double width = WrapWidthTwips();
    return held.width() == width ? held : QSizeF(width, -1);
}

void RichEditCtrl::Impl::ApplyLayoutWidth()
{
    if (IsLayoutHeld()) return;
    const double width = WrapWidthTwips();
    if (LayoutWidth(m_document.get()) == width) return;
    SetLayoutWidth(m_document.get(), width);
    ForgetLayoutSize();
}

// ---- text helpers -------------------------------------------------------------------------

QTextCharFormat RichEditCtrl::Impl::InitialDefaultFormat()
{
    // Every control and conversion starts from it: made once per thread (a format works out
    // its font and hash lazily, so threads do not share one), handed out as shared copies.
    thread_local const QTextCharFormat initial = [] {
        QTextCharFormat format;
        format.setFontFamilies(InitialFamilies());
        format.setFontPointSize(kInitialPoints);
        format.setFontWeight(QFont::Normal);
        return format;
    }();
    return initial;
}

const QStringList& RichEditCtrl::Impl::InitialFamilies()
{
    thread_local const QStringList families{QString::fromLatin1(kInitialFace)};
    return families;
}

void RichEditCtrl::Impl::ApplyInitialFace(QFont& font)
{
    font.setFamilies(InitialFamilies());
    font.setPointSizeF(kInitialPoints);
    font.setWeight(QFont::Normal);
}

void RichEditCtrl::Impl::ResetDefaultFont(QTextDocument* doc)
{
    QFont font = doc->defaultFont();
    ApplyInitialFace(font);
    if (font != doc->defaultFont()) doc->setDefaultFont(font);
}

void RichEditCtrl::Impl::ApplyDefaultFont(QTextDocument* doc, const QTextCharFormat& defaultFormat)
{
    QFont font = doc->defaultFont();
    const QStringList families = defaultFormat.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty()) font.setFamilies(families);
    if (defaultFormat.hasProperty(QTextFormat::FontPointSize)) font.setPointSizeF(defaultFormat.fontPointSize());
    doc->setDefaultFont(font);
}

QTextCharFormat RichEditCtrl::Impl::SelectionInsertFormat(const QTextCursor& cursor)
{
    if (!cursor.hasSelection()) return cursor.charFormat();
    QTextCursor first(cursor.document());
    const int start = cursor.selectionStart();
    Select(first, start, start);
    if (!first.atBlockEnd()) Select(first, start + 1, start + 1);
    return first.charFormat();
}

QString RichEditCtrl::Impl::PrepareInsertedText(const QString& text, bool singleLine)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (singleLine) {
        const qsizetype end = result.indexOf(QLatin1Char('\n'));
        if (end >= 0) result.truncate(end);
    }
    return result;
}

void RichEditCtrl::Impl::KeepFirstParagraph(QTextDocument* doc)
{
    // By position: moving a cursor by block or to the end lays the block out first, which a
    // document read for printing or conversion never needs.
    const QTextBlock first = doc->begin();
    const int firstEnd = first.position() + first.length() - 1;
    const int end = doc->characterCount() - 1;
    if (firstEnd >= end) return;
    QTextCursor cursor(doc);
    Select(cursor, firstEnd, end);
    cursor.removeSelectedText();
}

QString RichEditCtrl::Impl::PlainTextOf(QTextDocument* doc, int start, int end)
{
    QTextCursor cursor(doc);
    Select(cursor, start, end);
    QString text = cursor.selectedText();
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    text.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return text;
}

void RichEditCtrl::Impl::ForgetUndo()
{
    const bool modified = m_document->isModified();
    m_document->clearUndoRedoStacks();
    SetModified(modified);
}

void RichEditCtrl::Impl::SetModified(bool modified)
{
    // After every edit block the document works its flag out anew by comparing its undo
    // position with the one it recorded when the flag was last changed; setting the flag
    // through its opposite records the present position even when the flag already had the
    // value (after the undo history was emptied the recorded one is stale).
    m_document->setModified(!modified);
    m_document->setModified(modified);
}

void RichEditCtrl::Impl::Select(QTextCursor& cursor, int anchor, int position)
{
    // A selection the cursor already holds, made the same way, stays as it is: ending the
    // edit block goes over every cursor of the document, and the commands that work on the
    // whole text select it again and again. A collapsed cursor is moved, since the move
    // drops the format it keeps for typing.
    if (anchor != position && cursor.anchor() == anchor && cursor.position() == position &&
        cursor.verticalMovementX() == -1)
        return;
    cursor.beginEditBlock();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    cursor.endEditBlock();
}

} // namespace plat
