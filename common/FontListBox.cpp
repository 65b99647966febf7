/*
 * Lists the screen's fonts by name, with a mark beside the TrueType ones. Fill collects the
 * records, sorts them and adds one list row for each, so a row's number is also its record's
 * index. The delegate relies on this when it paints, and so does whoever passes a Find result to
 * SetCurSel. The list must exist before Fill for rows to appear.
 */
#include "common/FontListBox.h"

#include "common/ResourceBitmaps.h"

#include "platform/gdi/FontEnumeration.h"
#include "platform/gdi/GdiContext.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kTrueTypeMarkBitmap = 400;
constexpr COLORREF kMarkKeyGreen = 0x00FF00;

// Names compare byte by byte, so "Zebra" comes before "apple"; equal names are ordered by font
// type.
bool SortsBefore(const FontListRecord& a, const FontListRecord& b)
{
    const int names = std::strcmp(a.font.lfFaceName, b.font.lfFaceName);
    return names != 0 ? names < 0 : a.fontType < b.fontType;
}

class FontItemDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps a plain pointer to the owner and reads its records at each paint, so the
    // owner must outlive the list's painting.
    FontItemDelegate(const CFontListBox* owner, QObject* parent) : QStyledItemDelegate(parent), m_owner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A row without a record is left unpainted instead of reading past the records.
        if (index.row() < 0 || index.row() >= m_owner->GetCount()) return;
        const FontListRecord& record = m_owner->Record(index.row());
        const QPalette& palette = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        const bool enabled = option.state & QStyle::State_Enabled;
        painter->fillRect(option.rect, palette.color(selected  ? QPalette::Highlight
                                                     : enabled ? QPalette::Base
                                                               : QPalette::Button));
        // A square as wide as the row is high holds the mark: in a row 18 high, a mark 12 wide
        // starts 3 pixels in. It keeps the base colour even when the row is selected, to match the
        // mark's recoloured background.
        const QRect square(option.rect.left(), option.rect.top(), option.rect.height(), option.rect.height());
        painter->fillRect(square, palette.color(QPalette::Base));
        const QImage& mark = m_owner->TrueTypeMark();
        if ((record.fontType & kTrueTypeFontType) && !mark.isNull())
            painter->drawImage(QPoint(square.left() + (square.width() - mark.width()) / 2,
                                      square.top() + (square.height() - mark.height()) / 2),
                               mark);
        painter->setPen(palette.color(!enabled ? QPalette::Disabled : QPalette::Normal,
                                      selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect text = option.rect.adjusted(square.width() + 1, 1, -1, -1);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QString::fromUtf8(record.font.lfFaceName));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), CFontListBox::kItemHeight};
    }

private:
    const CFontListBox* m_owner;
};

} // namespace

QListWidget* CFontListBox::CreateList(QWidget* parent, int id)
{
    // A second call while a window is attached creates nothing and returns null.
    if (GetSafeHwnd()) return nullptr;
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    list->setItemDelegate(new FontItemDelegate(this, list));
    list->setUniformItemSizes(true);
    Attach(list, id);
    return list;
}

QListWidget* CFontListBox::List() const { return GetSafeHwnd() ? qobject_cast<QListWidget*>(GetWidget()) : nullptr; }

void CFontListBox::Fill()
{
    m_records.clear();
    // The mark's green background becomes the list's base colour at each Fill, so it follows the
    // palette of that moment.
    m_mark = MapBitmapColors(LoadVlxBitmap(kTrueTypeMarkBitmap), {{kMarkKeyGreen, QPalette().color(QPalette::Base)}});
    const auto screen = plat::GdiContext::ForScreen();
    plat::EnumFontFamilies(screen.get(), nullptr,
                           [this](const plat::LogFont& font, const plat::NewTextMetric&, int type) {
                               m_records.push_back({font, type});
                               return true;
                           });
    // Records equal in name and type stay in the order they were enumerated, and Find returns the
    // first of them.
    std::stable_sort(m_records.begin(), m_records.end(), SortsBefore);
    QListWidget* list = List();
    // The records are ready even without a list, so Find still works.
    if (!list) return;
    list->clear();
    for (const FontListRecord& record : m_records) list->addItem(QString::fromUtf8(record.font.lfFaceName));
}

int CFontListBox::Find(const FontListRecord& record) const
{
    const auto found = std::find_if(m_records.begin(), m_records.end(), [&](const FontListRecord& item) {
        // Only type and name count; a record differing in size or weight still matches.
        return item.fontType == record.fontType && std::strcmp(item.font.lfFaceName, record.font.lfFaceName) == 0;
    });
    return found == m_records.end() ? -1 : static_cast<int>(found - m_records.begin());
}

// Gives -1 without a list, the same value Find uses for no match.
int CFontListBox::GetCurSel() const { return List() ? List()->currentRow() : -1; }

void CFontListBox::SetCurSel(int index)
{
    if (QListWidget* list = List()) list->setCurrentRow(index);
}
