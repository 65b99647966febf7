/*
 * Edits a text object in place, with a plain-text edit inside a window that takes formatting
 * commands. CReelTextEdit wraps the Qt edit, reports its selection on a timer and, on WM_DESTROY,
 * writes text and display lines back to the object. CReelTextEditWnd answers the TEM_ messages in
 * OnTextCommand: font and colour commands change both the edit and the object's stored format, and
 * the document's frame is told by TEN_ messages. The edit works in screen pixels, the stored
 * format in half points, so font sizes are converted on the way.
 */
#include "addins/oddments/pages/CReelTextEditWnd.h"

#include "common/RichTextRecords.h"
#include "common/TextEditorMessages.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kReelMinFontSize = 2; // half points, as the font page allows
constexpr int kReelMaxFontSize = 256;

// A plain-text edit whose viewport margins are its formatting rectangle. A one-line text
// has no room for a second line: Return there would push the only line out of the box and
// store a line break the object never shows, so the edit ignores it.
class ReelPlainTextEdit : public QPlainTextEdit {
public:
    explicit ReelPlainTextEdit(bool oneLine) : m_oneLine(oneLine) {}
    using QPlainTextEdit::setViewportMargins;
    using QPlainTextEdit::viewportMargins;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_oneLine && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            // Accepting the key ends it here; an ignored one would travel on to the parent widget.
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    bool m_oneLine;
};

// The object parts lines with CR LF and the edit with LF: "a\r\nb" is shown as "a\nb", and
// FromEditText restores it. A bare LF in the object's text comes back as CR LF.
QString ToEditText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string FromEditText(const QString& text)
{
    return QString(text).replace(QChar('\n'), QStringLiteral("\r\n")).toStdString();
}

// Goes from the host to its component and from there to the text interface. A null host, or a step
// that yields nothing, gives a null pointer, which the callers test.
plat::ComPtr<ITextObject> HostTextOf(IUnknown* host)
{
    plat::ComPtr<IObjComponent> component;
    plat::ComPtr<ITextObject> text;
    if (host) host->QueryInterface(IID_IObjComponent, component.PutVoid());
    if (component) component->QueryAddInInterface(IID_ITextObject, text.PutVoid());
    return text;
}

QFont QtFontOf(const plat::LogFont& lf)
{
    QFont font(QString::fromUtf8(lf.lfFaceName));
    // A LogFont's height is negative when it means the character height, so the sign is dropped;
    // the lower bound of 1 is there because Qt rejects a pixel size of 0.
    font.setPixelSize(std::max(1, std::abs(lf.lfHeight)));
    // Weights are reduced to two: 500 shows as normal, 600 and above as bold.
    font.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

int ScreenPixelsPerInchY()
{
    auto screen = plat::DeviceContext::ForScreen();
    return screen ? screen->GetDeviceCaps(plat::LOGPIXELSY) : 96;
}

} // namespace

CReelTextEdit::~CReelTextEdit()
{
    // Done here, while the object is still a CReelTextEdit: in a base destructor WM_DESTROY would
    // no longer reach this class's WindowProc, and the text would not be written back.
    if (GetSafeHwnd()) DestroyWindow();
}

// m_multiLine and m_hAlign must be set beforehand, since wrapping, the Return rule and alignment
// are fixed here. False leaves no edit behind.
bool CReelTextEdit::CreateEdit(plat::HWND parent)
{
    plat::Window* owner = plat::Window::FromHandle(parent);
    if (!owner || !owner->GetWidget()) return false;
    auto* edit = new ReelPlainTextEdit(!m_multiLine);
    edit->setParent(owner->GetWidget());
    edit->hide();
    edit->setFrameShape(QFrame::NoFrame);
    // The text starts at the formatting rectangle, where the object paints it, not a
    // document margin further in.
    edit->document()->setDocumentMargin(0);
    edit->setLineWrapMode(m_multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption option = edit->document()->defaultTextOption();
    // 0 is centred, 2 is right, and other values are left.
    option.setAlignment(m_hAlign == 0 ? Qt::AlignHCenter : m_hAlign == 2 ? Qt::AlignRight : Qt::AlignLeft);
    edit->document()->setDefaultTextOption(option);
    if (!Attach(edit, kControlId)) {
        // The edit is already a child of the owner's widget and would linger there hidden. m_edit
        // is set after this point, so a non-null m_edit means an attached edit.
        delete edit;
        return false;
    }
    m_edit = edit;
    SetTimer(kSelectionTimer, kSelectionPeriodMs);
    return true;
}

void CReelTextEdit::SetFont(const plat::LogFont& font)
{
    if (m_edit) m_edit->setFont(QtFontOf(font));
}

void CReelTextEdit::ShowText(const std::string& text)
{
    if (!m_edit) return;
    m_edit->setPlainText(ToEditText(text));
    // From here on the flag stands for the user's own edits, which is how WriteBack decides
    // whether to report a change.
    m_edit->document()->setModified(false);
}

plat::Rect CReelTextEdit::FormattingRect() const
{
    if (!m_edit) return {};
    const QMargins margins = static_cast<ReelPlainTextEdit*>(m_edit)->viewportMargins();
    const QRect area = m_edit->contentsRect();
    // QRect::right() is the last pixel inside, Rect's right edge the first one outside, hence the
    // + 1: an area 100 wide from 0 has right() 99, and with a right margin of 10 the edge is 90.
    return {area.left() + margins.left(), area.top() + margins.top(), area.right() + 1 - margins.right(),
            area.bottom() + 1 - margins.bottom()};
}

void CReelTextEdit::SetFormattingRect(const plat::Rect& rect)
{
    if (!m_edit) return;
    const QRect area = m_edit->contentsRect();
    const plat::Rect r = rect.Normalized();
    // The reverse of FormattingRect: in an area 100 wide from 0, a rectangle from 5 to 90 gives
    // margins of 5 and 10. Edges outside the area give a margin of 0, so such a rectangle is not
    // read back as it was set.
    static_cast<ReelPlainTextEdit*>(m_edit)->setViewportMargins(
        std::max(0, r.left - area.left()), std::max(0, r.top - area.top()), std::max(0, area.right() + 1 - r.right),
        std::max(0, area.bottom() + 1 - r.bottom));
}

// Lays the text out again, paragraph by paragraph, in the edit's font and at the width of the
// formatting rectangle, to learn where lines break on screen. An empty paragraph still yields one
// empty string, so blank lines keep their place.
std::vector<std::string> CReelTextEdit::DisplayLines() const
{
    std::vector<std::string> lines;
    if (!m_edit) return lines;
    const plat::Rect rect = FormattingRect();
    // The huge width keeps a one-line text in one piece; the lower bound of 1 covers a rectangle
    // with no width.
    const qreal width = m_multiLine ? std::max(1, rect.Width()) : 1e9;
    QTextOption option = m_edit->document()->defaultTextOption();
    option.setWrapMode(m_multiLine ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    for (QTextBlock block = m_edit->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextLayout layout(text, m_edit->font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides where the line ends, so it must be set before the line's range is
            // read and before the next createLine, which starts at that end.
            line.setLineWidth(width);
            lines.push_back(text.mid(line.textStart(), line.textLength()).toStdString());
        }
        layout.endLayout();
    }
    return lines;
}

void CReelTextEdit::SendToFrame(UINT message, plat::WPARAM wParam) const
{
    plat::Window* frame = nullptr;
    if (m_document && SUCCEEDED(m_document->GetFrameWindow(&frame)) && frame) frame->SendMessage(message, wParam, 0);
}

// Runs once per edit, since m_edit is cleared at the end. The text goes to the object whether or
// not it changed, but TEN_MODIFIED is sent just for a modified document.
void CReelTextEdit::WriteBack()
{
    if (!m_edit) return;
    KillTimer(kSelectionTimer);
    const std::string text = FromEditText(m_edit->toPlainText());
    if (auto host = HostTextOf(m_hostObject)) {
        host->SetText(text.c_str());
        // Has to happen before m_edit is cleared, as DisplayLines measures with the live edit.
        if (m_lines) *m_lines = DisplayLines();
        if (m_edit->document()->isModified()) SendToFrame(TEN_MODIFIED, 0);
    }
    plat::Window* view = nullptr;
    // Makes the view repaint the object's area, which now has to show the text just stored.
    if (m_document && SUCCEEDED(m_document->GetViewWindow(&view)) && view)
        plat::InvalidateRect(view->GetSafeHwnd(), &m_objectRect, TRUE);
    m_edit = nullptr;
}

plat::LRESULT CReelTextEdit::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_TIMER && wParam == kSelectionTimer && m_edit) {
        // Sent at each tick, whether or not the selection has changed since the last one.
        SendToFrame(TEN_SELECTION, m_edit->textCursor().hasSelection() ? TRUE : FALSE);
    } else if (message == plat::WM_SETFOCUS || message == plat::WM_KILLFOCUS) {
        // The window around the edit marks whether the edit has the focus.
        if (plat::Window* frame = plat::Window::FromHandle(plat::GetParent(GetSafeHwnd()))) frame->Invalidate(false);
    } else if (message == plat::WM_DESTROY) {
        // Comes before DefWindowProc carries on with the destruction, while the edit's text can
        // still be read.
        WriteBack();
    }
    return DefWindowProc(message, wParam, lParam);
}

CReelTextEditWnd::~CReelTextEditWnd()
{
    if (GetSafeHwnd()) DestroyWindow();
}

int CReelTextEditWnd::LineHeight() const
{
    const QPlainTextEdit* edit = m_edit.Editor();
    if (!edit) return 0;
    const QFontMetrics metrics(edit->font());
    // With a height of 16 and a leading of 2 this gives 19: the spacing of the lines plus one
    // pixel.
    return metrics.height() + metrics.leading() + 1;
}

void CReelTextEditWnd::PlaceLine(int lineHeight)
{
    if (m_multiLine || !m_document || !m_edit.Editor()) return;
    const plat::Rect client = m_edit.GetClientRect();
    const plat::Rect current = m_edit.FormattingRect();
    int top = client.top;
    if (m_vAlign == 0) top = client.top + (client.Height() - lineHeight) / 2;
    else if (m_vAlign == 2) top = client.bottom - lineHeight;
    m_edit.SetFormattingRect(plat::Rect(current.left, top, current.right, top + lineHeight).Normalized());
}

void CReelTextEditWnd::ApplyFont(const plat::LogFont& font)
{
    m_font = font;
    m_edit.SetFont(font);
}

void CReelTextEditWnd::Notify() const
{
    plat::Window* frame = nullptr;
    if (m_document && SUCCEEDED(m_document->GetFrameWindow(&frame)) && frame) frame->SendMessage(TEN_MODIFIED, 0, 0);
}

// Reads the whole format, lets change alter its part and writes it back, so the other settings
// survive. False means the host offers no text interface and nothing was stored.
template <class Change>
bool CReelTextEditWnd::UpdateFormat(Change change)
{
    auto host = HostTextOf(m_hostObject);
    if (!host) return false;
    TextFormat format;
    // Set before the call, so the value stands if GetTextFormat leaves it unfilled.
    format.lineSpacing = 240;
    host->GetTextFormat(&format);
    change(format);
    host->SetTextFormat(&format);
    return true;
}

// Builds the edit anew, because CreateEdit is where alignment is applied. The caller must have
// checked that an edit exists. The new one starts with an empty undo history.
void CReelTextEditWnd::RecreateEdit(int hAlign)
{
    QPlainTextEdit* old = m_edit.Editor();
    const QSize size = old->size();
    const plat::Rect formatting = m_edit.FormattingRect();
    const QString text = old->toPlainText();
    // Destroying the edit runs WriteBack, which stores the text and clears m_edit; size, rectangle
    // and text must therefore be read before this line, and old must not be used after it.
    m_edit.DestroyWindow();
    // A value outside 0 to 2 keeps the former alignment.
    if (hAlign >= 0 && hAlign <= 2) m_edit.m_hAlign = hAlign;
    if (!m_edit.CreateEdit(GetSafeHwnd())) return;
    QPlainTextEdit* edit = m_edit.Editor();
    // The offset of one pixel leaves room for the focus rectangle that OnPaint draws around the
    // edit.
    edit->setGeometry(1, 1, size.width(), size.height());
    edit->show();
    edit->raise();
    // The new edit has Qt's default font until m_font is given to it.
    ApplyFont(m_font);
    m_edit.SetFormattingRect(formatting);
    edit->setPlainText(text);
    // WriteBack has already stored this text and reported it if it was changed, so the new
    // document counts as unmodified.
    edit->document()->setModified(false);
    edit->setFocus();
    Invalidate();
}

plat::LRESULT CReelTextEditWnd::OnTextCommand(UINT message, plat::WPARAM wParam)
{
    QPlainTextEdit* edit = m_edit.Editor();
    if (!edit) return 0;
    const plat::Rect formatting = m_edit.FormattingRect();
    // At zoom 1 and 96 pixels per inch this is 96 / 72 = 1.333, the pixels of a full point; the
    // size commands below halve the product because their sizes are in half points.
    const double pixelsPerHalfPoint = m_zoom * ScreenPixelsPerInchY() / 72.0;
    plat::LogFont font = m_font;
    // Makes one change twice: editFont on the pixel font the edit shows, editFormat on the
    // object's stored format. With replace the line is placed anew for its new height; otherwise a
    // one-line text gets back the rectangle it had before the font was set. Without a host text
    // the edit still changes, but the result is 0 and no notice is sent.
    auto fontCommand = [&](auto editFont, auto editFormat, bool replace) -> plat::LRESULT {
        editFont(font);
        ApplyFont(font);
        if (!UpdateFormat(editFormat)) return 0;
        if (replace) PlaceLine(LineHeight());
        else if (!m_multiLine) m_edit.SetFormattingRect(formatting);
        Notify();
        return 1;
    };
    switch (message) {
    case TEM_SETFACE: {
        FaceRecord face;
        if (wParam) std::memcpy(&face, reinterpret_cast<const void*>(wParam), sizeof face);
        // Ends the name after 31 characters at the latest, even if the sender filled the array.
        face.faceName[31] = 0;
        auto setFace = [&](plat::LogFont& lf) {
            // Clears the array so that no letters of a longer former name remain behind the new
            // one.
            std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
            std::memcpy(lf.lfFaceName, face.faceName, strnlen(face.faceName, sizeof lf.lfFaceName - 1));
            lf.lfCharSet = face.charSet;
            lf.lfPitchAndFamily = face.pitchAndFamily;
        };
        return fontCommand(
            setFace, [&](TextFormat& f) { setFace(f.font); }, true);
    }
    case TEM_SETBOLD: {
        // Clear is the normal weight: a lighter one would read as bold on the font page.
        const int32_t weight = wParam ? plat::FW_BOLD : plat::FW_NORMAL;
        return fontCommand([&](plat::LogFont& lf) { lf.lfWeight = weight; },
                           [&](TextFormat& f) { f.font.lfWeight = weight; }, false);
    }
    case TEM_SETITALIC:
    case TEM_SETUNDERLINE:
    case TEM_SETSTRIKEOUT: {
        const uint8_t flag = static_cast<uint8_t>(wParam & 0xFF);
        // Returns a reference to the flag the message is about, so one path serves all three
        // commands, for the shown font and the stored one.
        auto field = [message](plat::LogFont& lf) -> uint8_t& {
            return message == TEM_SETITALIC      ? lf.lfItalic
                   : message == TEM_SETUNDERLINE ? lf.lfUnderline
                                                 : lf.lfStrikeOut;
        };
        return fontCommand([&](plat::LogFont& lf) { field(lf) = flag; }, [&](TextFormat& f) { field(f.font) = flag; },
                           false);
    }
    case TEM_SETFONTSIZE: {
        const int32_t size = static_cast<int32_t>(wParam);
        // Adding 1 before halving rounds to the nearest pixel. At zoom 1 and 96 pixels per inch,
        // size 22 gives -(29.33 + 1) / 2 = -15.17, so -15; the minus sign marks a character
        // height.
        const int32_t height = static_cast<int32_t>(std::trunc(-(size * pixelsPerHalfPoint + 1) / 2));
        return fontCommand([&](plat::LogFont& lf) { lf.lfHeight = height; },
                           [&](TextFormat& f) { f.font.lfHeight = size; }, true);
    }
    case TEM_STEPFONTSIZE: {
        auto host = HostTextOf(m_hostObject);
        if (!host) return 0;
        TextFormat format;
        format.lineSpacing = 240;
        host->GetTextFormat(&format);
        // One step is half a point. At 256 a step up, and at 2 a step down, leaves the size as it
        // is.
        const int32_t size = std::clamp(format.font.lfHeight + (wParam ? 1 : -1), kReelMinFontSize, kReelMaxFontSize);
        // Cuts the fraction without rounding: size 22 at zoom 1 and 96 pixels per inch gives
        // -14.67, so -14.
        font.lfHeight = static_cast<int32_t>(std::trunc(size * pixelsPerHalfPoint * -0.5));
        ApplyFont(font);
        UpdateFormat([&](TextFormat& f) { f.font.lfHeight = size; });
        plat::Window* frame = nullptr;
        if (m_document && SUCCEEDED(m_document->GetFrameWindow(&frame)) && frame) {
            // The sender asked for a step and cannot know the clamped result, so the frame is told
            // the new size.
            frame->SendMessage(TEN_FONTSIZE, static_cast<plat::WPARAM>(size), 0);
            frame->SendMessage(TEN_MODIFIED, 0, 0);
        }
        PlaceLine(LineHeight());
        return 1;
    }
    case TEM_SETVALIGN:
        if (!m_multiLine) {
            m_vAlign = static_cast<int>(wParam);
            // Moves the line but keeps its current height, as the font has not changed.
            PlaceLine(formatting.Height());
        }
        Notify();
        return 1;
    case TEM_SETHALIGN:
        RecreateEdit(static_cast<int>(wParam));
        Notify();
        return 1;
    case TEM_SETCOLOR: {
        m_textColor = static_cast<COLORREF>(wParam);
        QPalette palette = edit->palette();
        // A COLORREF holds red in its lowest byte, then green, then blue, so 0x00FF0000 is blue;
        // QColor takes the three values separately.
        palette.setColor(QPalette::Text,
                         QColor(m_textColor & 0xFF, (m_textColor >> 8) & 0xFF, (m_textColor >> 16) & 0xFF));
        edit->setPalette(palette);
        UpdateFormat([&](TextFormat& f) { f.textColour = m_textColor; });
        Notify();
        return 1;
    }
    case TEM_EDITCOMMAND:
        // No TEN_MODIFIED goes out here: a cut or paste marks the document modified, and WriteBack
        // reports that when the edit is destroyed.
        if (wParam == kEditCommandCopy) edit->copy();
        else if (wParam == kEditCommandCut) edit->cut();
        else if (wParam == kEditCommandPaste) edit->paste();
        else if (wParam == kEditCommandUndo) edit->undo();
        return 1;
    case TEM_CANUNDO: return edit->document()->isUndoAvailable() ? 1 : 0;
    default: return 0;
    }
}

plat::LRESULT CReelTextEditWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case TEM_SETFACE:
    case TEM_SETBOLD:
    case TEM_SETITALIC:
    case TEM_SETUNDERLINE:
    case TEM_SETSTRIKEOUT:
    case TEM_SETVALIGN:
    case TEM_SETHALIGN:
    case TEM_SETFONTSIZE:
    case TEM_SETCOLOR:
    case TEM_STEPFONTSIZE:
    case TEM_EDITCOMMAND:
    case TEM_CANUNDO: return OnTextCommand(message, wParam);
    case plat::WM_SETFOCUS:
        // Lets the view finish its pending painting before the focus moves on to the edit.
        if (m_document) {
            plat::Window* view = nullptr;
            if (SUCCEEDED(m_document->GetViewWindow(&view)) && view) view->UpdateWindow();
        }
        if (m_edit.Editor()) m_edit.Editor()->setFocus();
        return 0;
    default: return DefWindowProc(message, wParam, lParam);
    }
}

void CReelTextEditWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    painter.fillRect(painter.viewport(), QColor(Qt::white));
    // Stays current because CReelTextEdit invalidates this window whenever the edit gains or loses
    // the focus.
    if (m_edit.Editor() && m_edit.Editor()->hasFocus()) {
        std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
        if (dc) dc->DrawFocusRect(GetClientRect());
    }
}
