/*
 * Keeps a sorted vector of face records and a combo box in step, index for index, so that row i of
 * the box is painted from m_faces[i]. CreateCombo has to run before FillFontNames, because faces
 * added while there is no box go into the vector alone. Keys in the closed box go through
 * WindowProc to Show, which moves the box silently and remembers where it started. That pending
 * choice ends in ReportChoice, which tells the owner, in TakeBack, which restores the old item, or
 * when the index is changed from outside.
 */
#include "designer/pages/CFontNameCombo.h"

#include "common/ResourceBitmaps.h"
#include "platform/gdi/FontEnumeration.h"
#include "platform/gdi/GdiContext.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kFaceMarkBitmap = 400;
constexpr COLORREF kFaceMarkKey = 0x00FF00;
constexpr int kMaxMarkSize = 14;

// Names compare byte by byte, so capitals sort before small letters: "Zeta" comes before "arial".
// The font type only decides between equal names.
bool FaceSortsBefore(const FaceRecord& a, const FaceRecord& b)
{
    const int names = std::strcmp(a.faceName, b.faceName);
    return names != 0 ? names < 0 : a.fontType < b.fontType;
}

class FaceItemDelegate : public QStyledItemDelegate {
public:
    FaceItemDelegate(const CFontNameCombo* owner, QObject* parent) : QStyledItemDelegate(parent), m_owner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Face does no range check, so a row without a record has to be turned away here.
        if (index.row() < 0 || index.row() >= m_owner->GetCount()) return;
        const FaceRecord& face = m_owner->Face(index.row());
        // The mark gets a square as wide as the row is high. In a 16 pixel row a 14 pixel mark
        // starts (16 - 14) / 2 = 1 pixel from each edge, and the text area starts at pixel 17.
        const QRect box(option.rect.left(), option.rect.top(), option.rect.height(), option.rect.height());
        painter->fillRect(box, option.palette.color(QPalette::Base));
        const QImage& mark = m_owner->TrueTypeMark();
        if (face.fontType == 4 && !mark.isNull())
            painter->drawImage(
                QPoint(box.left() + (box.width() - mark.width()) / 2, box.top() + (box.height() - mark.height()) / 2),
                mark);
        const bool selected = option.state & QStyle::State_Selected;
        const QRect text = option.rect.adjusted(box.width() + 1, 0, 0, 0);
        painter->fillRect(text, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(text.adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          FaceDisplayText(face));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), CFontNameCombo::kItemHeight};
    }

private:
    const CFontNameCombo* m_owner;
};

} // namespace

void InitFontAttrInfo(FaceRecord* face)
{
    if (!face) return;
    *face = FaceRecord{};
    face->charSet = 1;
}

// The script follows without a space: "Arial" with script "Greek" gives "Arial(Greek)", and an
// empty script name gives plain "Arial".
QString FaceDisplayText(const FaceRecord& face)
{
    QString text = QString::fromUtf8(face.faceName);
    if (face.scriptName[0]) text += QStringLiteral("(%1)").arg(QString::fromUtf8(face.scriptName));
    return text;
}

QComboBox* CFontNameCombo::CreateCombo(QWidget* parent, int id, plat::HWND owner)
{
    // One object serves one box: a second call while a window is attached returns null and changes
    // nothing.
    if (GetSafeHwnd()) return nullptr;
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(id));
    // The combo owns the delegate, but the delegate and the handlers below hold a bare pointer to
    // this object, which therefore has to outlive the box's painting and signals.
    combo->setItemDelegate(new FaceItemDelegate(this, combo));
    const QImage bitmap = LoadVlxBitmap(kFaceMarkBitmap);
    // Swaps the key colour for the given one, then shrinks a mark that is too large and keeps its
    // proportions: 28 by 20 becomes 14 by 10.
    const auto mark = [&bitmap](const QColor& key) {
        const QImage mapped = MapBitmapColors(bitmap, {{kFaceMarkKey, key}});
        return mapped.width() > kMaxMarkSize || mapped.height() > kMaxMarkSize
                   ? mapped.scaled(kMaxMarkSize, kMaxMarkSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                   : mapped;
    };
    m_mark = mark(combo->palette().color(QPalette::Base));
    // The closed box shows the chosen face with its mark too, over the box's own face; faces
    // without one keep the mark's room so that every name starts at the same place.
    QPixmap blank(m_mark.isNull() ? QSize(kMaxMarkSize, kMaxMarkSize) : m_mark.size());
    blank.fill(Qt::transparent);
    m_blankIcon = QIcon(blank);
    // The list's mark is filled with the base colour its delegate paints behind it; this one is
    // transparent because the closed box draws its own background.
    if (!m_mark.isNull()) m_markIcon = QIcon(QPixmap::fromImage(mark(Qt::transparent)));
    combo->setIconSize(blank.size());
    m_owner = owner;
    // Qt emits activated only for a choice the user makes, not for setCurrentIndex, so showing a
    // face from code is not reported through here.
    QObject::connect(combo, &QComboBox::activated, combo, [this] { ReportChoice(); });
    // Another face shown from outside (the selection's) ends a choice the keys began.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this] {
        // setCurrentIndex emits this signal before it returns. Without the flag, Show would lose
        // the starting item it has just remembered.
        if (m_showing) return;
        m_shownBefore.reset();
        m_typed.clear();
    });
    Attach(combo, id);
    return combo;
}

// Null until a window is attached. Callers test for it, which lets the face records be used
// without a box.
QComboBox* CFontNameCombo::Combo() const { return GetSafeHwnd() ? qobject_cast<QComboBox*>(GetWidget()) : nullptr; }

int CFontNameCombo::AddFace(const FaceRecord& face)
{
    // upper_bound puts a face after its equals, so duplicates are kept in order of arrival. The
    // index is taken before the insertion, which may invalidate the iterator, and it holds only
    // until another face sorts in ahead of it.
    const auto place = std::upper_bound(m_faces.begin(), m_faces.end(), face, FaceSortsBefore);
    const int index = static_cast<int>(place - m_faces.begin());
    m_faces.insert(place, face);
    if (QComboBox* combo = Combo())
        combo->insertItem(index, face.fontType == 4 && !m_mark.isNull() ? m_markIcon : m_blankIcon,
                          FaceDisplayText(face));
    return index;
}

// Clearing a box that shows a face changes its index, so the handler set in CreateCombo also drops
// a pending keyboard choice.
void CFontNameCombo::ResetContent()
{
    m_faces.clear();
    if (QComboBox* combo = Combo()) combo->clear();
}

// Returning 0 consumes a key, while a break hands it to the base class. Return and Escape are
// consumed only while a choice is pending; otherwise they keep their usual effect.
plat::LRESULT CFontNameCombo::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    QComboBox* combo = Combo();
    switch (message) {
    case plat::WM_KEYDOWN:
        if (!combo || combo->count() == 0) break;
        switch (wParam) {
        case plat::VK_RETURN:
            if (!m_shownBefore) break;
            // Back at the face shown before, there is nothing new to report.
            if (combo->currentIndex() == *m_shownBefore) TakeBack();
            else ReportChoice();
            return 0;
        case plat::VK_ESCAPE:
            if (!m_shownBefore) break;
            TakeBack();
            return 0;
        case plat::VK_BACK:
            // The shown face follows the shortened text: "co" becomes "c" and the first face
            // starting with "c" appears. Once no letters are left, the face shown last stays.
            if (!m_typed.isEmpty()) m_typed.chop(1);
            if (!m_typed.isEmpty()) Show(FindPrefix(m_typed));
            return 0;
        case plat::VK_UP:
        case plat::VK_DOWN:
        case plat::VK_HOME:
        case plat::VK_END: {
            // The ends clamp instead of wrapping. With nothing shown (index -1), Up gives max(-2,
            // 0) = 0 and Down gives min(0, last) = 0, so both start at the first face.
            const int last = combo->count() - 1;
            const int current = combo->currentIndex();
            const int index = wParam == plat::VK_HOME  ? 0
                              : wParam == plat::VK_END ? last
                              : wParam == plat::VK_UP  ? std::max(current - 1, 0)
                                                       : std::min(current + 1, last);
            // An arrow ends the typed search, so the next letter starts a new prefix.
            m_typed.clear();
            Show(index);
            return 0;
        }
        default: break;
        }
        break;
    case plat::WM_CHAR: {
        const auto ch = static_cast<char32_t>(wParam);
        // Control characters are left to the base class; Return, Escape and Backspace have already
        // been seen as WM_KEYDOWN.
        if (ch < 0x20 || ch == 0x7F) break;
        // Letters (and spaces) find a face by the start of its name; one that matches
        // nothing is not taken.
        const QString typed = m_typed + QString::fromUcs4(&ch, 1);
        // With the faces Arial and Courier, "a" shows Arial. A "c" after it makes "ac", which
        // matches nothing, so m_typed stays "a" and Arial stays shown.
        if (const int found = FindPrefix(typed); found >= 0) {
            m_typed = typed;
            Show(found);
        }
        return 0;
    }
    case plat::WM_KILLFOCUS:
        // Leaving the box cancels a pending choice like Escape does, but the message still reaches
        // the base class.
        if (m_shownBefore) TakeBack();
        break;
    default: break;
    }
    return plat::Window::WindowProc(message, wParam, lParam);
}

// Only the first move of a pending choice records its start. Going from item 5 to 6 to 7 leaves
// m_shownBefore at 5, so Escape returns to 5. A negative index, such as a failed search, and the
// current index are ignored.
void CFontNameCombo::Show(int index)
{
    QComboBox* combo = Combo();
    if (!combo || index < 0 || index == combo->currentIndex()) return;
    if (!m_shownBefore) m_shownBefore = combo->currentIndex();
    m_showing = true;
    combo->setCurrentIndex(index);
    m_showing = false;
}

void CFontNameCombo::TakeBack()
{
    // The remembered index may itself be -1, which makes the box show nothing again.
    const int before = m_shownBefore.value_or(-1);
    m_shownBefore.reset();
    m_typed.clear();
    if (QComboBox* combo = Combo()) {
        m_showing = true;
        combo->setCurrentIndex(before);
        m_showing = false;
    }
}

// The pending state is cleared before the message goes out, because SendMessage runs the owner's
// handler before it returns. If that handler moves the focus, WM_KILLFOCUS then finds nothing to
// take back. The low word of wParam carries the control id and the high word the notification.
void CFontNameCombo::ReportChoice()
{
    m_shownBefore.reset();
    m_typed.clear();
    if (m_owner)
        plat::SendMessage(m_owner, plat::WM_COMMAND,
                          plat::MAKEWPARAM(static_cast<uint16_t>(GetDlgCtrlID()), plat::CBN_SELCHANGE),
                          plat::HandleToParam(GetSafeHwnd()));
}

// Takes the first match in sorted order and looks at the face name alone, not the script. Empty
// text would match the first face, so callers pass at least one character.
int CFontNameCombo::FindPrefix(const QString& text) const
{
    for (size_t i = 0; i < m_faces.size(); ++i)
        if (QString::fromUtf8(m_faces[i].faceName).startsWith(text, Qt::CaseInsensitive)) return static_cast<int>(i);
    return -1;
}

void FillFontNames(CFontNameCombo& combo)
{
    combo.ResetContent();
    const auto screen = plat::GdiContext::ForScreen();
    if (!screen) return;
    plat::EnumFontFamilies(screen.get(), nullptr,
                           [&combo](const plat::LogFont& font, const plat::NewTextMetric&, int type) {
                               FaceRecord face;
                               InitFontAttrInfo(&face);
                               // Reads at most one byte less than the record's buffer, which
                               // leaves room for the terminator; a longer name is cut. The script
                               // name stays empty, so these items show the face name alone.
                               const size_t length = strnlen(font.lfFaceName, sizeof face.faceName - 1);
                               std::memcpy(face.faceName, font.lfFaceName, length);
                               face.faceName[length] = '\0';
                               face.fontType = type;
                               face.charSet = font.lfCharSet;
                               face.pitchAndFamily = font.lfPitchAndFamily;
                               combo.AddFace(face);
                               return true;
                           });
    QComboBox* box = combo.Combo();
    if (!box) return;
    // Measures the same text the items draw. A widest name of 300 pixels and a 17 pixel scroll bar
    // give a list at least 300 + 17 + 24 = 341 pixels wide.
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (int i = 0; i < combo.GetCount(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(FaceDisplayText(combo.Face(i))));
    box->view()->setMinimumWidth(widest + plat::GetSystemMetrics(plat::SM_CXVSCROLL) + 24);
}
