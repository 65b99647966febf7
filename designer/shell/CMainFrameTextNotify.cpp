// The notifications of the in-place editor and the selection: the cache, and the face,
// size, line spacing and colour shown in the text tool bar.
#include "designer/shell/CMainFrameText.h"

#include "common/ResourceBitmaps.h"
#include "common/RichTextRecords.h"
#include "common/TextEditorMessages.h"
#include "designer/pages/CFontNameCombo.h"
#include "designer/pages/PageMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/KeyedBitmap.h"
#include "designer/shell/TextAttrParsers.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"
#include "services/utility/api/QorUtility.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>

#include <cstring>

namespace {

// Receives what the editor and the selection report about their text and makes it visible.
// OnMessage stores the plain attributes in m_cache, from which the command handlers take their
// next values, and passes face, size, line spacing and colour to the Show methods. Those change
// the controls without issuing a command. The remaining messages commit undo records, refresh the
// bars or lead to the colour picker.
constexpr unsigned kColourButtonBitmap = 425;
constexpr unsigned kTextColourCommand = ID_TEXT_COLOR;

} // namespace

// activated is emitted only for a choice made by the user, not when the code sets the index, so
// ShowFontSize does not set off a size command.
void CMainFrameText::ConnectBoxes()
{
    // The font-name box reports its choices to the frame's window itself.
    QObject::connect(m_frame.FontSizeBox(), &QComboBox::activated, &m_frame,
                     [this] { m_frame.RouteCommand(ID_FONT_SIZE_BOX); });
}

// A value, even 0, means the message was dealt with here; nullopt tells the caller to go on
// handling it. The view can be null, and the branches that use it test for that.
std::optional<plat::LRESULT> CMainFrameText::OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // The signed casts keep negative values intact, so a -1 sent in wParam arrives as -1 in the
    // cache.
    const LONG value = static_cast<LONG>(static_cast<intptr_t>(wParam));
    CVellumixView* view = ActiveView();
    switch (message) {
    case TEN_BOLD: m_cache.m_nBold = value; return 1;
    case TEN_ITALIC: m_cache.m_nItalic = value; return 1;
    case TEN_UNDERLINE: m_cache.m_nUnderline = value; return 1;
    case TEN_STRIKEOUT: m_cache.m_nStrikeOut = value; return 1;
    case TEN_CHARSCALE: m_cache.m_nCharScale = value; return 1;
    case TEN_ROTATION: m_cache.m_nRotation = value; return 1;
    case TEN_VALIGN: m_cache.m_nVertAlign = value; return 1;
    case TEN_HALIGN: m_cache.m_nHorzAlign = value; return 1;
    case TEN_BULLET: m_cache.m_nBullet = value; return 1;
    case TEN_COLOR: ShowColour(static_cast<COLORREF>(value)); return 1;
    // Here wParam is a pointer to a record and not a number. ShowFace accepts null.
    case TEN_FACE: ShowFace(reinterpret_cast<const FaceRecord*>(wParam)); return 1;
    case TEN_FONTSIZE: ShowFontSize(value); return 1;
    case TEN_LINESPACING: ShowLineSpacing(static_cast<uint32_t>(wParam)); return 1;
    case TEN_SELECTION: return view ? view->SendMessage(message, wParam, lParam) : 0;
    case TEN_CLOSED:
        if (!view) return 0;
        view->CommitUndoRecord();
        return 1;
    case TEN_MODIFIED:
        if (view) {
            // Closes the pending undo record before the document is marked as modified.
            view->UndoBuffer().CommitPending();
            view->SetModified(TRUE);
        }
        return 0;
    case MFM_UPDATEATTRBARS:
        if (!view) return 0;
        view->Selection().UpdateAttributeBars();
        return 1;
    // The colour travels in lParam; narrowing it back to COLORREF restores the all-ones value that
    // stands for no colour.
    case PKN_RESULT: return OnPickerResult(wParam, static_cast<COLORREF>(lParam));
    case MFM_SHOWCOLORPICKER: return OnShowColourPicker();
    default: return std::nullopt;
    }
}

// The index is set first because changing it replaces the edit text, which would wipe out text set
// earlier. A size that is not in the list gives index -1 and still appears as typed text. The box
// must not be null.
void CMainFrameText::ShowBoxText(QComboBox* box, const QString& text)
{
    const int item = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    box->setCurrentIndex(item);
    box->setEditText(text);
}

// Selects the list item that best fits the reported face. A null face, or one that matches
// nothing, leaves the box without a selection.
void CMainFrameText::ShowFace(const FaceRecord* face)
{
    CFontNameCombo* names = m_frame.FontNameCombo();
    QComboBox* box = names ? names->Combo() : nullptr;
    if (!box) return;
    int found = -1;
    if (face) {
        // Name, character set and pitch alike; then the name and one of the two; then the name.
        for (int pass = 0; pass < 3 && found < 0; ++pass) {
            // Each pass goes through the whole list before the rules are relaxed, so an exact
            // match further down beats a looser one above it. If the name and pitch agree but the
            // character set does not, the item is found in the second pass.
            for (int i = 0; i < names->GetCount() && found < 0; ++i) {
                const FaceRecord& item = names->Face(i);
                // The comparison is limited to the size of the field, so it does not read past a
                // name without a terminator. An empty name matches no item.
                if (std::strncmp(item.faceName, face->faceName, sizeof item.faceName) != 0 || !face->faceName[0])
                    continue;
                const bool charSet = item.charSet == face->charSet;
                const bool pitch = item.pitchAndFamily == face->pitchAndFamily;
                if ((pass == 0 && charSet && pitch) || (pass == 1 && (charSet || pitch)) || pass == 2) found = i;
            }
        }
    }
    box->setCurrentIndex(found);
}

// Uses the limits of OnFontSize, 2 to 256 half-points. Any other value, such as -1, empties the
// box, as there is no single size to show.
void CMainFrameText::ShowFontSize(LONG halfPoints)
{
    QComboBox* box = m_frame.FontSizeBox();
    if (!box) return;
    if (halfPoints < 2 || halfPoints > 256) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        return;
    }
    ShowBoxText(box, QString::fromStdString(HalfPointsText(halfPoints, DecimalPoint())));
}

// Selects the matching list item, or shows the value as text when the list has none.
void CMainFrameText::ShowLineSpacing(uint32_t word)
{
    QComboBox* box = m_frame.LineSpacingBox();
    if (!box) return;
    const LineSpacingLabels labels = SpacingLabels();
    // The :: is required: without it the name would refer to this member function and not to the
    // free formatting function.
    const LineSpacingShown shown = ::ShowLineSpacing(word, labels, DecimalPoint());
    box->setCurrentIndex(shown.item);
    if (shown.item < 0) box->setEditText(QString::fromStdString(shown.text));
    // The text came from the program, so it must not look like something the user typed. Selecting
    // it lets the next keystroke replace it.
    box->lineEdit()->setModified(false);
    box->lineEdit()->selectAll();
}

void CMainFrameText::ClearLineSpacingBox()
{
    QComboBox* box = m_frame.LineSpacingBox();
    if (!box) return;
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    box->lineEdit()->setModified(false);
}

// The cache is set first, so the colour is remembered even if the bitmap cannot be loaded. The
// picker later starts from this cached value.
void CMainFrameText::ShowColour(COLORREF colour)
{
    m_cache.m_crTextColor = colour;
    const QImage bitmap = DesignerBitmapWithKey(kColourButtonBitmap);
    if (bitmap.isNull()) return;
    // No colour is drawn in the palette's button colour. Otherwise the lowest byte is red, then
    // green, then blue, so 0x0000FF gives pure red (255, 0, 0).
    const QColor shown = colour == static_cast<COLORREF>(-1)
                             ? QPalette().color(QPalette::Button)
                             : QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                                      static_cast<int>((colour >> 16) & 0xFF));
    QPixmap mapped = QPixmap::fromImage(MapBitmapColors(bitmap, {{0, shown}}));
    // Turns the light grey pixels transparent, so the tool bar shows through around the picture.
    mapped.setMask(mapped.createMaskFromColor(QColor(0xC0, 0xC0, 0xC0), Qt::MaskInColor));
    m_frame.Action(kTextColourCommand)->setIcon(QIcon(mapped));
}
