/*
 * Fills a combo with items that carry just a library index and looks each name up when it is
 * needed. AddLibrary stores the index as item data, NameOf turns it into a name through the
 * component, and the delegate calls NameOf for each row it paints, so no name is cached here.
 */
#include "designer/pages/CLibraryCombo.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "designer/pages/DesignerServices.h"
#include "platform/com/TaskMemory.h"

#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class LibraryItemDelegate : public QStyledItemDelegate {
public:
    LibraryItemDelegate(const CLibraryCombo* owner, QObject* parent) : QStyledItemDelegate(parent), m_owner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const std::string name = m_owner->NameOf(index.row());
        if (name.empty()) return;
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QString::fromStdString(name));
    }

private:
    const CLibraryCombo* m_owner;
};

} // namespace

QComboBox* CLibraryCombo::CreateCombo(QWidget* parent, int id)
{
    // One object serves one combo: a call while a window is attached creates nothing and returns
    // null.
    if (GetSafeHwnd()) return nullptr;
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(id));
    combo->setItemDelegate(new LibraryItemDelegate(this, combo));
    Attach(combo, id);
    return combo;
}

QComboBox* CLibraryCombo::Combo() const { return GetSafeHwnd() ? qobject_cast<QComboBox*>(GetWidget()) : nullptr; }

void CLibraryCombo::AddLibrary(LONG index)
{
    // The item text stays empty. The index is stored as qlonglong, which NameOf reads back with
    // toLongLong.
    if (QComboBox* combo = Combo()) combo->addItem(QString(), QVariant::fromValue<qlonglong>(index));
}

std::string CLibraryCombo::NameOf(int item) const
{
    QComboBox* combo = Combo();
    IAnnexlib* annex = m_annex ? m_annex : AnnexLibrary();
    if (!combo || !annex || item < 0 || item >= combo->count()) return {};
    char* name = nullptr;
    GUID library{};
    const LONG index = static_cast<LONG>(combo->itemData(item).toLongLong());
    if (FAILED(annex->GetLibraryId(index, &library, &name)) || !name) return {};
    // The component hands over an allocated string, so it is copied before being released.
    std::string text = name;
    plat::TaskMemFree(name);
    return text;
}
