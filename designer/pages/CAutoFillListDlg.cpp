/*
 * Lists a document's auto-fill definitions and runs the wizard on them. Each list item carries the
 * address of its definition, which is how OnEdit and OnDelete get from the current row to the
 * data. OnNew and OnEdit follow one path: LoadAutoFillWizard fills the pages, the wizard runs, and
 * StoreAutoFillWizardResult writes back only after Finish. A cancelled run therefore leaves the
 * definition as it was.
 */
#include "designer/pages/CAutoFillListDlg.h"

#include "common/AutoFillBase.h"
#include "designer/pages/CAutoFillWizard.h"
#include "designer/pages/DesignerServices.h"
#include "document/api/IFileComponent.h"
#include "platform/core/CodePage.h"
#include "platform/ui/WindowApi.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The title of the list's one column.
constexpr unsigned kDefinitionsTitleString = 40085;

// A text field of the definition's header: at most 128 bytes on a character boundary,
// zero-padded to the field's end.
void StoreAutoFillText(char (&field)[129], const std::string& text)
{
    // The limit of 128 leaves the last of the 129 bytes zero, so the field always ends in a
    // terminator. If a two-byte character would straddle the limit, only 127 bytes are stored.
    const std::string cut = plat::TruncateUtf8(text, sizeof(field) - 1);
    std::memset(field, 0, sizeof(field));
    std::memcpy(field, cut.data(), cut.size());
}

// The item keeps only the address and does not own the definition, so it must not be used once the
// definition is gone.
QTreeWidgetItem* AutoFillListItem(const CAutoFillBase& definition)
{
    auto* item = new QTreeWidgetItem(QStringList{QString::fromUtf8(definition.Header().name)});
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&definition)));
    return item;
}

// Gives null for a null item, which lets callers pass currentItem() without a check of their own.
CAutoFillBase* AutoFillOfItem(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<CAutoFillBase*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

} // namespace

// The header's id is left alone, so an edited definition keeps its identity. Call this only after
// a finished run, because the records and table come from the fields page, which loads them when
// it is initialised, and they replace the old ones completely.
void StoreAutoFillWizardResult(const CAutoFillWizard& wizard, CAutoFillBase& definition)
{
    AutoFillHeader& header = definition.Header();
    StoreAutoFillText(header.name, wizard.m_wellComePage.m_name);
    StoreAutoFillText(header.queryPath, wizard.m_fillModePage.m_queryPath);
    StoreAutoFillText(header.databasePath, wizard.m_fillModePage.m_databasePath);
    header.mode = wizard.m_fillModePage.m_mode;
    header.recordSetIndex = wizard.m_linkFieldsExPage.m_recordSetIndex;
    definition.Fields() = wizard.m_selectFieldsPage.m_fields;
    CopyAutoFillTable(definition.Table(), wizard.m_selectFieldsPage.m_table);
}

void LoadAutoFillWizard(CAutoFillWizard& wizard, const CAutoFillBase& definition, IFileComponent* document,
                        const std::array<int32_t, 2>& sourceKey)
{
    const AutoFillHeader& header = definition.Header();
    wizard.m_wellComePage.m_name = header.name;
    wizard.m_selectFieldsPage.m_document = document;
    // Only the address is passed here; the page copies fields and table later, in LoadFields. The
    // definition therefore has to outlive the wizard's run.
    wizard.m_selectFieldsPage.m_definition = &definition;
    wizard.m_selectFieldsPage.m_sourceKey = sourceKey;
    wizard.m_fillModePage.m_mode = header.mode;
    wizard.m_fillModePage.m_queryPath = header.queryPath;
    wizard.m_fillModePage.m_databasePath = header.databasePath;
    wizard.m_linkFieldsExPage.m_recordSetIndex = header.recordSetIndex;
}

CAutoFillListDlg::CAutoFillListDlg() : CQorDialog(182, nullptr, "CAutoFillListDlg") {}

QTreeWidget* CAutoFillListDlg::List() const { return Item<QTreeWidget>(kList); }

void CAutoFillListDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Auto-Fill"));
    auto* layout = new QVBoxLayout(dialog);
    auto* row = new QHBoxLayout;
    layout->addLayout(row, 1);
    auto* list = new QTreeWidget(dialog);
    list->setObjectName(QString::number(kList));
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setColumnCount(1);
    list->setHeaderLabels({QString::fromStdString(DesignerString(kDefinitionsTitleString))});
    list->header()->setStretchLastSection(true);
    row->addWidget(list, 1);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    auto addButton = [&](int id, const char* text, void (CAutoFillListDlg::*action)()) {
        auto* button = new QPushButton(QObject::tr(text), dialog);
        button->setObjectName(QString::number(id));
        // Without this, Qt would let a focused New, Edit or Delete button take Return from the
        // dialog's default button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        // The action is captured by value because the click comes long after this function and its
        // locals are gone.
        QObject::connect(button, &QPushButton::clicked, dialog, [this, action] { (this->*action)(); });
    };
    addButton(kNewButton, "&New...", &CAutoFillListDlg::OnNew);
    addButton(kEditButton, "&Edit...", &CAutoFillListDlg::OnEdit);
    addButton(kDeleteButton, "&Delete", &CAutoFillListDlg::OnDelete);
    buttons->addStretch(1);
    AddStandardButtons(dialog, false);

    VlxAutoFillList* definitions = nullptr;
    if (m_document && SUCCEEDED(m_document->GetAutoFillList(&definitions)) && definitions) {
        for (const CAutoFillBase* definition : *definitions) list->addTopLevelItem(AutoFillListItem(*definition));
    }
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
    // Connected after the list is filled and its first row marked, so the one call to
    // UpdateButtons below sets the starting state.
    QObject::connect(list, &QTreeWidget::currentItemChanged, dialog, [this] { UpdateButtons(); });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, dialog, [this] { OnEdit(); });
    UpdateButtons();
}

// Edit and Delete need a current row; New does not and stays enabled. The buttons must already
// exist, since they are used without a null check.
void CAutoFillListDlg::UpdateButtons()
{
    const bool marked = List() && List()->currentItem();
    Item<QPushButton>(kEditButton)->setEnabled(marked);
    Item<QPushButton>(kDeleteButton)->setEnabled(marked);
}

void CAutoFillListDlg::OnNew()
{
    // The unique_ptr frees the new definition when the run is cancelled or the document refuses
    // it. It is declared before the wizard, whose page points to it, and so is destroyed after it.
    auto definition = std::make_unique<CAutoFillBase>();
    CAutoFillWizard wizard(std::string(), plat::HandleFromWidget(Dialog()), 0);
    LoadAutoFillWizard(wizard, *definition, m_document, m_sourceKey);
    if (wizard.DoModal() == plat::ID_WIZFINISH && m_document) {
        StoreAutoFillWizardResult(wizard, *definition);
        if (SUCCEEDED(m_document->AddAutoFill(definition.get()))) {
            CAutoFillBase* added = definition.release(); // the document owns it now
            QTreeWidgetItem* item = AutoFillListItem(*added);
            List()->addTopLevelItem(item);
            List()->setCurrentItem(item);
        }
    }
    UpdateButtons();
}

void CAutoFillListDlg::OnEdit()
{
    QTreeWidgetItem* item = List()->currentItem();
    CAutoFillBase* definition = AutoFillOfItem(item);
    if (!definition) return;
    CAutoFillWizard wizard(std::string(), plat::HandleFromWidget(Dialog()), 0);
    LoadAutoFillWizard(wizard, *definition, m_document, m_sourceKey);
    if (wizard.DoModal() == plat::ID_WIZFINISH) {
        StoreAutoFillWizardResult(wizard, *definition);
        // The text is taken from the stored header, so the row shows the name as cut to its field.
        item->setText(0, QString::fromUtf8(definition->Header().name));
    }
    UpdateButtons();
}

void CAutoFillListDlg::OnDelete()
{
    QTreeWidget* list = List();
    QTreeWidgetItem* item = list->currentItem();
    CAutoFillBase* definition = AutoFillOfItem(item);
    if (!definition || !m_document) return;
    const int index = list->indexOfTopLevelItem(item);
    // The id is read while the definition is still in the document. The row that holds its address
    // is then deleted before the document is told to remove it.
    const LONG id = definition->Header().id;
    delete list->takeTopLevelItem(index);
    m_document->RemoveAutoFill(id);
    VlxAutoFillList* definitions = nullptr;
    const int remaining = SUCCEEDED(m_document->GetAutoFillList(&definitions)) && definitions
                              ? static_cast<int>(definitions->size())
                              : list->topLevelItemCount();
    // Marks the row that moved up, or the new last one. Deleting row 2 of three gives min(2, 2 -
    // 1) = 1; deleting the only row gives -1, and no row is marked.
    const int mark = std::min(index, std::min(remaining, list->topLevelItemCount()) - 1);
    list->setCurrentItem(mark >= 0 ? list->topLevelItem(mark) : nullptr);
    UpdateButtons();
}
