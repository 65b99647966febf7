#include "designer/pages/CFontNameCombo.h"

#include "common/ResourceBitmaps.h"
#include "platform/gdi/FontEnumeration.h"
#include "platform/gdi/GdiContext.h"
#include "platform/ui/SystemInfo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kFaceMarkBitmap = 400;
constexpr COLORREF kFaceMarkKey = 0x00FF00;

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
        if (index.row() < 0 || index.row() >= m_owner->GetCount()) return;
        const FaceRecord& face = m_owner->Face(index.row());
        const QRect box(option.rect.left(), option.rect.top(), option.rect.height(), option.rect.height());
        painter->fillRect(box, option.palette.color(QPalette::Base));
        const QImage& mark = m_owner->TrueTypeMark();
        if (face.fontType == 4 && !mark.isNull())
            painter->drawImage(QPoint(box.left() + (box.width() - mark.width()) / 2,
                                      box.top() + (box.height() - mark.height()) / 2),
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

QString FaceDisplayText(const FaceRecord& face)
{
    QString text = QString::fromUtf8(face.faceName);
    if (face.scriptName[0]) text += QStringLiteral("(%1)").arg(QString::fromUtf8(face.scriptName));
    return text;
}

QComboBox* CFontNameCombo::CreateCombo(QWidget* parent, int id)
{
    if (GetSafeHwnd()) return nullptr;
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(id));
    combo->setItemDelegate(new FaceItemDelegate(this, combo));
    m_mark = MapBitmapColors(LoadVlxBitmap(kFaceMarkBitmap), {{kFaceMarkKey, combo->palette().color(QPalette::Base)}});
    Attach(combo, id);
    return combo;
}

QComboBox* CFontNameCombo::Combo() const { return GetSafeHwnd() ? qobject_cast<QComboBox*>(GetWidget()) : nullptr; }

int CFontNameCombo::AddFace(const FaceRecord& face)
{
    const auto place = std::upper_bound(m_faces.begin(), m_faces.end(), face, FaceSortsBefore);
    const int index = static_cast<int>(place - m_faces.begin());
    m_faces.insert(place, face);
    if (QComboBox* combo = Combo()) combo->insertItem(index, FaceDisplayText(face));
    return index;
}

void CFontNameCombo::ResetContent()
{
    m_faces.clear();
    if (QComboBox* combo = Combo()) combo->clear();
}

void FillFontNames(CFontNameCombo& combo)
{
    combo.ResetContent();
    const auto screen = plat::GdiContext::ForScreen();
    if (!screen) return;
    plat::EnumFontFamilies(screen.get(), nullptr, [&combo](const plat::LogFont& font, const plat::NewTextMetric&, int type) {
        FaceRecord face;
        InitFontAttrInfo(&face);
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
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (int i = 0; i < combo.GetCount(); ++i) widest = std::max(widest, metrics.horizontalAdvance(FaceDisplayText(combo.Face(i))));
    box->view()->setMinimumWidth(widest + plat::GetSystemMetrics(plat::SM_CXVSCROLL) + 24);
}
