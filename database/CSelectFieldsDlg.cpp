/*
 * Shows one checkable row per export field and writes the check marks back to the caller's vector.
 * Row i belongs to m_fields[i], so the list must keep its order. Nothing is written until
 * ExchangeData has found at least one checked row.
 */
#include "database/CSelectFieldsDlg.h"

#include "database/DBLibrary.h"
#include "database/DBStrings.h"
#include "platform/ui/WindowApi.h"

#include <QLabel>
#include <QListWidget>

namespace ledgerly {

// The dialog keeps a reference to fields, not a copy, so the vector must outlive it.
CSelectFieldsDlg::CSelectFieldsDlg(std::vector<ExportField>& fields, const std::vector<std::string>& names,
                                   QWidget* parent)
    : CDBHelpDialog(kTemplateId, QStringLiteral("Select Fields"), 238, 211, parent), m_fields(fields)
{
    Place(0xFFFF, new QLabel(QStringLiteral("&Select Fields:")), 7, 7, 164, 11);
    m_list = Place(kListId, new QListWidget, 7, 23, 166, 177);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        // A field without a matching name still gets a row, with empty text, which keeps rows and
        // fields aligned.
        auto* item = new QListWidgetItem(i < names.size() ? QString::fromStdString(names[i]) : QString(), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_fields[i].selected ? Qt::Checked : Qt::Unchecked);
    }
    AddButtonColumn(179, 154, 52);
    ConnectLabels();
}

bool CSelectFieldsDlg::ExchangeData()
{
    bool any = false;
    for (int i = 0; i < m_list->count(); ++i) any = any || m_list->item(i)->checkState() == Qt::Checked;
    // Refusing before the loop below leaves the caller's selection as it was.
    if (!any) {
        dblib::ShowMessageById(plat::HandleFromWidget(this), IDS_DB_SELECT_ONE_FIELD,
                               plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }
    for (int i = 0; i < m_list->count() && size_t(i) < m_fields.size(); ++i)
        m_fields[size_t(i)].selected = m_list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return true;
}

} // namespace ledgerly
