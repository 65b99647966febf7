/*
 * Builds the export settings dialog and moves its values to and from the caller's ExportSetupData.
 * The constructor fills the controls from m_data, and UpdateVisibility follows the chosen kind.
 * ExchangeData writes kind, separator and delimiter back, while the record range is written as
 * soon as its own dialog is accepted.
 */
#include "database/CExportSetupDlg.h"

#include "database/CRecordRangeDlg.h"
#include "database/CSelectFieldsDlg.h"
#include "database/DBStrings.h"
#include "platform/core/DialogHook.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ledgerly {

namespace {

QString TableText(int id) { return QString::fromStdString(DBString(id)); }

} // namespace

CExportSetupDlg::CExportSetupDlg(ExportSetupData& data, QWidget* parent)
    : CDBHelpDialog(kTemplateId, QStringLiteral("Export Setup"), 251, 95, parent), m_data(data)
{
    Place(0xFFFF, new QLabel(QStringLiteral("&Export To:")), 7, 7, 44, 9);
    m_kind = Place(kKindId, new QComboBox, 7, 19, 157, 14);
    Place(kDelimiterLabelId, new QLabel(QStringLiteral("&Text delimiter:")), 7, 45, 68, 9);
    m_delimiter = Place(kDelimiterId, new QLineEdit, 7, 57, 75, 13);
    Place(kSeparatorLabelId, new QLabel(QStringLiteral("&Field separator:")), 89, 45, 68, 9);
    m_separator = Place(kSeparatorId, new QComboBox, 89, 57, 75, 13);
    m_separator->setEditable(true);
    auto* range = Place(kRangeId, new QPushButton(QStringLiteral("&Range")), 181, 7, 63, 14);
    auto* select = Place(kSelectFieldsId, new QPushButton(QStringLiteral("&Select Fields")), 181, 23, 63, 14);
    for (QPushButton* button : {range, select}) button->setAutoDefault(false);
    AddButtonColumn(181, 39, 63);
    ConnectLabels();
    connect(range, &QPushButton::clicked, this, &CExportSetupDlg::OnRange);
    connect(select, &QPushButton::clicked, this, &CExportSetupDlg::OnSelectFields);

    m_delimiter->setText(QString::fromStdString(m_data.delimiter));
    m_separator->setEditText(QString::fromStdString(m_data.separator));
    m_kind->addItems({TableText(IDS_DB_KIND_TEXT), TableText(IDS_DB_KIND_DATABASE)});
    // Kind 1 selects the database entry; any other value falls back to text.
    m_kind->setCurrentIndex(m_data.kind == 1 ? 1 : 0);
    m_separator->addItems({TableText(IDS_DB_TAB), TableText(IDS_DB_SPACE)});
    // Adding items to an empty combo box makes the first one current and puts its text in the edit
    // field. The selection is therefore cleared and the stored separator set after the items are
    // in.
    m_separator->setCurrentIndex(-1);
    m_separator->setEditText(QString::fromStdString(m_data.separator));
    connect(m_kind, &QComboBox::currentIndexChanged, this, &CExportSetupDlg::UpdateVisibility);
    // The signal is connected after the index was set, so the first state has to be applied by
    // hand.
    UpdateVisibility();
}

void CExportSetupDlg::UpdateVisibility()
{
    const bool text = m_kind->currentIndex() == 0;
    for (int id : {kDelimiterLabelId, kDelimiterId, kSeparatorLabelId, kSeparatorId}) Control(id)->setVisible(text);
}

void CExportSetupDlg::OnRange()
{
    CRecordRangeDlg range(m_data.rangeMode, {m_data.first, m_data.count}, m_data.total, m_data.current, true, this);
    // Any answer but OK leaves mode, first and count as they were.
    if (range.DoModal() != plat::IDOK) return;
    m_data.rangeMode = range.Mode();
    m_data.first = range.Range().first;
    m_data.count = range.Range().count;
}

void CExportSetupDlg::OnSelectFields()
{
    // Without a field list the button does nothing.
    if (!m_data.fields) return;
    CSelectFieldsDlg(*m_data.fields, m_data.fieldNames, this).DoModal("CSelectFieldsDlg");
}

bool CExportSetupDlg::ExchangeData()
{
    m_data.kind = m_kind->currentIndex();
    // Takes the typed text or that of the picked entry. Both fields are stored even while the
    // database kind hides them.
    m_data.separator = m_separator->currentText().toStdString();
    m_data.delimiter = m_delimiter->text().toStdString();
    return true;
}

} // namespace ledgerly
