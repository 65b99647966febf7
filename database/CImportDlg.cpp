/*
 * Lets the user pair database fields with source fields and collects the other import settings.
 * The pairs live in m_table; the link buttons change that table, FillLinks rebuilds the visible
 * list from it, and UpdateButtons then enables what the table allows. The caller's links are
 * updated in ExchangeData, while an accepted range or option goes into m_data at once. List rows
 * double as indexes into the table and the data, so the lists must keep the order in which they
 * were filled.
 */
#include "database/CImportDlg.h"

#include "database/CImportOptionDlg.h"
#include "database/CRecordRangeDlg.h"
#include "database/DBStrings.h"
#include "platform/core/DialogHook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace ledgerly {

namespace {

// The database fields' names: each field text less its group text.
std::vector<std::string> FieldNamesOf(const ImportDialogData& data, std::vector<std::string>& groupTexts)
{
    // Names and groupTexts grow together, one element for each link, so index i means the same
    // entry in both. A link without a field name gets an empty one, and a null links pointer gives
    // two empty lists.
    std::vector<std::string> names;
    const size_t count = data.links ? data.links->size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const std::string& group = (*data.links)[i].groupText;
        const std::string text = i < data.fieldNames.size() ? data.fieldNames[i] : std::string();
        // A field text "Price (A)" with group text " (A)" becomes "Price"; a text that does not
        // end in its group text is kept whole. The size test comes first because the unsigned
        // subtraction would otherwise wrap around.
        const bool suffixed =
            text.size() >= group.size() && text.compare(text.size() - group.size(), group.size(), group) == 0;
        names.push_back(suffixed ? text.substr(0, text.size() - group.size()) : text);
        groupTexts.push_back(group);
    }
    return names;
}

ImportLinkTable MakeTable(const ImportDialogData& data)
{
    std::vector<std::string> groupTexts;
    // FieldNamesOf also fills groupTexts, so it has to run before both vectors are moved into the
    // table.
    std::vector<std::string> names = FieldNamesOf(data, groupTexts);
    return ImportLinkTable(std::move(names), std::move(groupTexts), data.sourceNames);
}

QListWidget* FieldList()
{
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Moves a list's selection to the next item, or keeps it on the last.
void SelectNext(QListWidget* list)
{
    // With nothing selected the current row is -1, so the first item gets selected.
    if (list->count() > 0) list->setCurrentRow(std::min(list->currentRow() + 1, list->count() - 1));
}

} // namespace

CImportDlg::CImportDlg(ImportDialogData& data, QWidget* parent)
    : CDBHelpDialog(kTemplateId, QStringLiteral("Import"), 337, 256, parent), m_data(data), m_table(MakeTable(data))
{
    Place(1025, new QLabel(QStringLiteral("Current &Fields:")), 7, 7, 109, 11);
    m_fields = Place(kFieldsId, FieldList(), 7, 21, 109, 108);
    Place(kSourceLabelId, new QLabel(QString::fromStdString(DBFormat(IDS_DB_FIELDS_OF, m_data.fileName))), 164, 7, 109,
          11);
    m_sources = Place(kSourceId, FieldList(), 164, 20, 109, 108);
    auto* link = Place(kLinkId, new QPushButton(QStringLiteral("< &Link >")), 119, 61, 42, 14);
    auto* autoLink = Place(kAutoId, new QPushButton(QStringLiteral("< &Auto >")), 119, 78, 42, 14);
    Place(1027, new QLabel(QStringLiteral("Li&nks:")), 7, 139, 115, 11);
    m_links = Place(kLinksId, FieldList(), 7, 153, 266, 77);
    m_groupBy = Place(kGroupById, new QCheckBox(QStringLiteral("Recordset by")), 7, 235, 63, 14);
    m_groupField = Place(kGroupFieldId, new QComboBox, 75, 236, 198, 14);
    auto* unlink = Place(kUnlinkId, new QPushButton(QStringLiteral("&Unlink")), 281, 154, 49, 14);
    auto* unlinkAll = Place(kUnlinkAllId, new QPushButton(QStringLiteral("Unl&ink All")), 281, 171, 49, 14);
    AddButtonColumn(281, 7, 49);
    ConnectLabels();
    auto* range = Place(kRangeId, new QPushButton(QStringLiteral("&Range")), 281, 55, 49, 14);
    auto* option = Place(kOptionId, new QPushButton(QStringLiteral("&Option")), 281, 71, 49, 14);
    for (QPushButton* b : {link, autoLink, unlink, unlinkAll, range, option}) b->setAutoDefault(false);
    connect(link, &QPushButton::clicked, this, &CImportDlg::OnLink);
    connect(autoLink, &QPushButton::clicked, this, &CImportDlg::OnAuto);
    connect(unlink, &QPushButton::clicked, this, &CImportDlg::OnUnlink);
    connect(unlinkAll, &QPushButton::clicked, this, &CImportDlg::OnUnlinkAll);
    connect(range, &QPushButton::clicked, this, &CImportDlg::OnRange);
    connect(option, &QPushButton::clicked, this, &CImportDlg::OnOption);

    // Grouping starts switched off whatever m_data.groupBy holds, and can be switched on only when
    // queryFlag is set.
    m_groupBy->setChecked(false);
    m_groupBy->setEnabled(m_data.queryFlag);
    m_groupField->setEnabled(false);
    if (m_data.queryFlag) {
        // Names are added in source order, so the combo box index is the source field's index that
        // ExchangeData stores.
        for (const std::string& name : m_data.sourceNames) m_groupField->addItem(QString::fromStdString(name));
        m_groupField->setCurrentIndex(m_groupField->count() > 0 ? 0 : -1);
    }
    connect(m_groupBy, &QCheckBox::toggled, this, [this](bool on) {
        m_data.groupBy = on;
        m_groupField->setEnabled(on);
    });

    const size_t entries = m_data.links ? m_data.links->size() : 0;
    for (size_t i = 0; i < entries; ++i) {
        const std::string text = i < m_data.fieldNames.size() ? m_data.fieldNames[i] : std::string();
        auto* item = new QListWidgetItem(QString::fromStdString(text), m_fields);
        // The entry index is kept with the item for OnLink and UpdateButtons. It equals the row,
        // which FillLinks relies on when it looks items up by entry.
        item->setData(Qt::UserRole, int(i));
    }
    for (size_t i = 0; i < m_data.sourceNames.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(m_data.sourceNames[i]), m_sources);
        item->setData(Qt::UserRole, int(i));
    }
    for (QListWidget* list : {m_fields, m_sources})
        if (list->count() > 0) list->setCurrentRow(0);
    for (QListWidget* list : {m_fields, m_sources, m_links})
        connect(list, &QListWidget::currentRowChanged, this, &CImportDlg::UpdateButtons);
    UpdateButtons();
}

void CImportDlg::FillLinks()
{
    // Clearing the list would signal a row change and run UpdateButtons on a half-built list.
    // Since the signals are blocked, callers must call UpdateButtons themselves afterwards.
    const QSignalBlocker blocker(m_links);
    m_links->clear();
    // Rows follow the order of m_table.Links(), which lets OnUnlink pass a row number to the table
    // as it is.
    for (const ImportLinkTable::LinkItem& l : m_table.Links()) {
        const QString text =
            m_fields->item(l.entry)->text() + QStringLiteral(" <--- ") + m_sources->item(l.source)->text();
        auto* item = new QListWidgetItem(text, m_links);
        // The entry and the source index are kept apart: no packing limits the source count.
        item->setData(Qt::UserRole, l.entry);
        item->setData(Qt::UserRole + 1, l.source);
    }
}

void CImportDlg::UpdateButtons()
{
    if (!m_updatesOn) return;
    // An index of -1 stands for no selection, in the two field lists as well as for the row of
    // m_links.
    const auto entry = m_fields->currentItem() ? m_fields->currentItem()->data(Qt::UserRole).toInt() : -1;
    const auto source = m_sources->currentItem() ? m_sources->currentItem()->data(Qt::UserRole).toInt() : -1;
    const ImportLinkTable::Buttons b = m_table.ButtonStates(entry, source, m_links->currentRow());
    Control(plat::IDOK)->setEnabled(b.ok);
    Control(kLinkId)->setEnabled(b.link);
    Control(kAutoId)->setEnabled(b.autoLink);
    Control(kUnlinkId)->setEnabled(b.unlink);
    Control(kUnlinkAllId)->setEnabled(b.unlinkAll);
}

void CImportDlg::OnLink()
{
    if (!m_fields->currentItem() || !m_sources->currentItem()) return;
    // A pair that the table refuses leaves the lists and selections unchanged.
    if (!m_table.Link(m_fields->currentItem()->data(Qt::UserRole).toInt(),
                      m_sources->currentItem()->data(Qt::UserRole).toInt()))
        return;
    FillLinks();
    // Both selections move on, so pressing Link repeatedly pairs the fields in step: from rows 0
    // and 0 to 1 and 1, and so on.
    SelectNext(m_fields);
    SelectNext(m_sources);
    // Needed even though selection changes already trigger it: FillLinks blocks the signals of
    // m_links, and a selection kept on the last row sends none.
    UpdateButtons();
}

void CImportDlg::OnAuto()
{
    // UpdateButtons returns early while this is false, so nothing reads the table and the list
    // while they differ. It must be true again before the call below.
    m_updatesOn = false;
    m_table.AutoLink();
    FillLinks();
    m_updatesOn = true;
    UpdateButtons();
}

void CImportDlg::OnUnlink()
{
    const int row = m_links->currentRow();
    // With no link selected the row is -1, which must not reach the conversion to size_t.
    if (row < 0) return;
    m_table.Unlink(size_t(row));
    FillLinks();
    // Keeps the selection near the removed link. Removing row 1 of 4 selects the link that moved
    // up into row 1; removing row 3 of 4 leaves three links and selects row 2.
    if (m_links->count() > 0) m_links->setCurrentRow(std::min(row, m_links->count() - 1));
    UpdateButtons();
}

void CImportDlg::OnUnlinkAll()
{
    m_table.UnlinkAll();
    FillLinks();
    UpdateButtons();
}

void CImportDlg::OnRange()
{
    // Passes -1 where the export dialog passes its current record.
    CRecordRangeDlg range(m_data.rangeMode, {m_data.first, m_data.count}, m_data.total, -1, false, this);
    if (range.DoModal() != plat::IDOK) return;
    m_data.rangeMode = range.Mode();
    m_data.first = range.Range().first;
    m_data.count = range.Range().count;
}

void CImportDlg::OnOption()
{
    CImportOptionDlg option(m_data.option, this);
    if (option.DoModal("CImportOptionDlg") == plat::IDOK) m_data.option = option.Option();
}

bool CImportDlg::ExchangeData()
{
    // The table reaches the caller's links here and nowhere else, so linking and unlinking do not
    // touch them before this point.
    if (m_data.links) m_table.Apply(*m_data.links);
    m_data.groupBy = m_groupBy->isChecked();
    if (m_data.groupBy) {
        m_data.groupField = m_groupField->currentIndex();
        // No source field can be chosen when the combo box is empty, so grouping is turned off
        // instead of storing it with field -1. With grouping off from the start, groupField keeps
        // its old value.
        if (m_data.groupField < 0) m_data.groupBy = 0;
    }
    return true;
}

} // namespace ledgerly
