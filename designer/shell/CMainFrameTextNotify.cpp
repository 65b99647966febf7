// The notifications of the in-place editor and the selection: the cache, and the face,
// size, line spacing and colour shown in the text tool bar.
#include "designer/shell/CMainFrameText.h"

#include "common/ResourceBitmaps.h"
#include "common/RichTextRecords.h"
#include "common/TextEditorMessages.h"
#include "designer/pages/PageMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/KeyedBitmap.h"
#include "designer/shell/ShellCommands.h"
#include "designer/shell/TextAttrParsers.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "platform/gdi/FontEnumeration.h"
#include "platform/ui/WindowApi.h"
#include "services/utility/api/QorUtility.h"

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>

#include <cstring>
#include <map>
#include <string_view>

namespace {

constexpr unsigned kColourButtonBitmap = 425;
constexpr unsigned kTextColourCommand = 32845;

QByteArray FaceData(const FaceRecord& face)
{
    return QByteArray(reinterpret_cast<const char*>(&face), static_cast<qsizetype>(sizeof face));
}

FaceRecord FaceOfItem(const QComboBox* box, int index)
{
    FaceRecord face;
    const QByteArray data = box->itemData(index).toByteArray();
    if (data.size() == static_cast<qsizetype>(sizeof face)) std::memcpy(&face, data.constData(), sizeof face);
    return face;
}

} // namespace

void CMainFrameText::ConnectBoxes()
{
    // The face record of every installed family, as the font enumeration reports it.
    std::map<QString, FaceRecord> faces;
    plat::EnumFontFamilies(nullptr, nullptr, [&faces](const plat::LogFont& font, const plat::NewTextMetric&, int type) {
        FaceRecord face{};
        const std::string_view name(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
        name.copy(face.faceName, sizeof face.faceName - 1);
        face.fontType = type;
        face.charSet = font.lfCharSet;
        face.pitchAndFamily = font.lfPitchAndFamily;
        faces.emplace(QString::fromUtf8(face.faceName), face);
        return true;
    });
    QComboBox* names = m_frame.FontNameBox();
    // The faces forms usually name (Arial and the like) are listed too, in their sorted place.
    for (const auto& [name, face] : faces) {
        if (names->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0) continue;
        int at = 0;
        while (at < names->count() && names->itemText(at).compare(name, Qt::CaseInsensitive) < 0) ++at;
        names->insertItem(at, name);
    }
    names->setCurrentIndex(-1);
    for (int i = 0; i < names->count(); ++i) {
        const auto found = faces.find(names->itemText(i));
        FaceRecord face;
        if (found != faces.end()) face = found->second;
        else std::strncpy(face.faceName, names->itemText(i).toUtf8().constData(), sizeof face.faceName - 1);
        names->setItemData(i, FaceData(face));
    }
    QObject::connect(names, &QComboBox::activated, &m_frame, [this] { m_frame.RouteCommand(ID_FONT_NAME_BOX); });
    QObject::connect(m_frame.FontSizeBox(), &QComboBox::activated, &m_frame,
                     [this] { m_frame.RouteCommand(ID_FONT_SIZE_BOX); });
}

std::optional<plat::LRESULT> CMainFrameText::OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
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
            view->UndoBuffer().CommitPending();
            view->SetModified(TRUE);
        }
        return 0;
    case MFM_UPDATEATTRBARS:
        if (!view) return 0;
        view->Selection().UpdateAttributeBars();
        return 1;
    case PKN_RESULT: return OnPickerResult(wParam, static_cast<COLORREF>(lParam));
    case MFM_SHOWCOLORPICKER: return OnShowColourPicker();
    default: return std::nullopt;
    }
}

void CMainFrameText::ShowBoxText(QComboBox* box, const QString& text)
{
    const int item = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    box->setCurrentIndex(item);
    box->setEditText(text);
}

void CMainFrameText::ShowFace(const FaceRecord* face)
{
    QComboBox* box = m_frame.FontNameBox();
    if (!box) return;
    int found = -1;
    if (face) {
        // Name, character set and pitch alike; then the name and one of the two; then the name.
        for (int pass = 0; pass < 3 && found < 0; ++pass) {
            for (int i = 0; i < box->count() && found < 0; ++i) {
                const FaceRecord item = FaceOfItem(box, i);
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

void CMainFrameText::ShowLineSpacing(uint32_t word)
{
    QComboBox* box = m_frame.LineSpacingBox();
    if (!box) return;
    const LineSpacingLabels labels = SpacingLabels();
    const LineSpacingShown shown = ::ShowLineSpacing(word, labels, DecimalPoint());
    box->setCurrentIndex(shown.item);
    if (shown.item < 0) box->setEditText(QString::fromStdString(shown.text));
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

void CMainFrameText::ShowColour(COLORREF colour)
{
    m_cache.m_crTextColor = colour;
    const QImage bitmap = DesignerBitmapWithKey(kColourButtonBitmap);
    if (bitmap.isNull()) return;
    const QColor shown = colour == static_cast<COLORREF>(-1)
                             ? QPalette().color(QPalette::Button)
                             : QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                                      static_cast<int>((colour >> 16) & 0xFF));
    QPixmap mapped = QPixmap::fromImage(MapBitmapColors(bitmap, {{0, shown}}));
    mapped.setMask(mapped.createMaskFromColor(QColor(0xC0, 0xC0, 0xC0), Qt::MaskInColor));
    m_frame.Action(kTextColourCommand)->setIcon(QIcon(mapped));
}
