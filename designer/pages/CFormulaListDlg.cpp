/*
 * Shows the component's formulas as rows, each holding the name as its text and the identifier
 * under Qt::UserRole. BuildControls fills the list once when the dialog is built, so m_formulas
 * has to be set before DoModal. After that each action reads the identifier from the current row,
 * calls the component through a short-lived driver and adjusts the list by the result. Signals are
 * blocked while code changes rows, because the list reports such changes just like a user's edit.
 */
#include "designer/pages/CFormulaListDlg.h"

#include "designer/pages/DesignerServices.h"
#include "designer/pages/DialogData.h"
#include "designer/model/CFormulaDriver.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/WindowApi.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr UINT kFormulaColumnTitle = 40049;

// A driver on the component for one action; it never releases the component.
class FormulaListCall {
public:
    explicit FormulaListCall(IDispatch* formulas) { m_driver.Attach(formulas); }
    ~FormulaListCall() { m_driver.Release(); }
    FormulaListCall(const FormulaListCall&) = delete;
    FormulaListCall& operator=(const FormulaListCall&) = delete;
    // A temporary lives to the end of the full expression, so
    // FormulaListCall(m_formulas)->NewFormula(&id) keeps its driver attached for the whole call.
    CFormulaDriver* operator->() { return &m_driver; }

private:
    CFormulaDriver m_driver;
};

} // namespace

CFormulaListDlg::CFormulaListDlg(plat::HWND parent) : CQorDialog(188, parent, "CFormulaListDlg") {}

QTreeWidget* CFormulaListDlg::List() const { return Item<QTreeWidget>(kFormulaList); }

void CFormulaListDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Formulas"));
    auto* layout = new QVBoxLayout(dialog);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* list = new QTreeWidget(dialog);
    list->setObjectName(QString::number(kFormulaList));
    list->setColumnCount(1);
    list->setHeaderLabels({QString::fromStdString(DesignerString(kFormulaColumnTitle))});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    row->addWidget(list);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    QObject::connect(AddDialogButton(dialog, buttons, kNewButton, "&New..."), &QPushButton::clicked, dialog,
                     [this] { OnNew(); });
    QObject::connect(AddDialogButton(dialog, buttons, kDeleteButton, "&Delete"), &QPushButton::clicked, dialog,
                     [this] { OnDelete(); });
    QObject::connect(AddDialogButton(dialog, buttons, kOpenButton, "&Open..."), &QPushButton::clicked, dialog,
                     [this] { OnOpen(); });
    buttons->addStretch();
    AddStandardButtons(dialog, false);

    FormulaListCall formulas(m_formulas);
    formulas->ResetFieldList();
    // Starts at 0, so the list stays empty if the call leaves the count untouched.
    LONG count = 0;
    formulas->GetFormulaCount(&count);
    for (LONG i = 0; i < count; ++i) {
        LONG id = 0;
        BOOL found = FALSE;
        std::string name;
        formulas->GetFormulaIDbyIndex(i, &id);
        // This call only yields a flag; the name itself is collected by the GetReturnData that
        // follows, so the two have to stay in this order.
        formulas->GetFormulaNameByIndex(i, &found);
        formulas->GetReturnData(&name);
        auto* item = new QTreeWidgetItem(list, {QString::fromStdString(name)});
        // The identifier, not the row number, ties a row to its formula. Later actions read it
        // back from here.
        item->setData(0, Qt::UserRole, static_cast<int>(id));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // Connected only after the list is filled: setting a row's data or flags emits itemChanged,
    // which would be taken for a rename of every formula loaded.
    QObject::connect(list, &QTreeWidget::currentItemChanged, dialog, [this] { EnableButtons(); });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, dialog, [this] { OnOpen(); });
    QObject::connect(list, &QTreeWidget::itemChanged, dialog,
                     [this, list](QTreeWidgetItem* item) { OnRenamed(list->indexOfTopLevelItem(item)); });
    EnableButtons();
}

// Delete and Open need a current row, while New is available even with an empty list. The buttons
// are looked up by id, so they must have been built first.
void CFormulaListDlg::EnableButtons()
{
    const bool marked = List()->currentItem() != nullptr;
    Item<QPushButton>(kDeleteButton)->setEnabled(marked);
    Item<QPushButton>(kOpenButton)->setEnabled(marked);
    Item<QPushButton>(kNewButton)->setEnabled(true);
}

// The new formula is found by the identifier the component returned, wherever the
// component placed it among its formulas.
void CFormulaListDlg::AppendFormula(LONG id)
{
    FormulaListCall formulas(m_formulas);
    BOOL found = FALSE;
    std::string name;
    formulas->GetFormulaNameByID(id, &found);
    formulas->GetReturnData(&name);
    QTreeWidget* list = List();
    // Setting the identifier and the flags below would emit itemChanged and send the component a
    // rename for a formula that was just created.
    const QSignalBlocker quiet(list);
    auto* item = new QTreeWidgetItem(list, {QString::fromStdString(name)});
    item->setData(0, Qt::UserRole, static_cast<int>(id));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}

void CFormulaListDlg::OnNew()
{
    LONG id = 0;
    FormulaListCall(m_formulas)->NewFormula(&id);
    // The id stays 0 unless the component sets it, and only a positive one counts as created. An
    // id of 7 adds a row at the end of the list that carries 7.
    if (id > 0) AppendFormula(id);
    EnableButtons();
}

void CFormulaListDlg::OnDelete()
{
    QTreeWidget* list = List();
    QTreeWidgetItem* item = list->currentItem();
    if (!item) return;
    LONG deleted = 0;
    FormulaListCall(m_formulas)->DeleteFormula(item->data(0, Qt::UserRole).toInt(), &deleted);
    // The row goes only when the component reports a deletion, so a refused one leaves the list as
    // it was.
    if (deleted > 0) {
        // Removing the current row would emit currentItemChanged in the middle of the deletion.
        // With that blocked, the buttons are brought up to date by the explicit call below.
        const QSignalBlocker quiet(list);
        delete item;
    }
    EnableButtons();
}

// Reached from both the button and a double click; without a current row nothing is opened.
void CFormulaListDlg::OnOpen()
{
    QTreeWidgetItem* item = List()->currentItem();
    if (!item) return;
    LONG result = 0;
    FormulaListCall(m_formulas)->OpenFormula(item->data(0, Qt::UserRole).toInt(), &result);
    EnableButtons();
}

// A finished name edit; Escape ends one without a change, so the old name stays.
void CFormulaListDlg::OnRenamed(int row)
{
    QTreeWidgetItem* item = List()->topLevelItem(row);
    // The row is -1 for an item that is not at the top level, and topLevelItem then gives null.
    if (!item) return;
    LONG result = 0;
    const LONG id = item->data(0, Qt::UserRole).toInt();
    // The list already shows the new text here. The formula is named by its identifier because its
    // place in the component may differ from its row.
    FormulaListCall(m_formulas)->RenameFormula(id, item->text(0).toStdString(), &result);
}

void ShowFormulaListDialog(plat::CPropertyPage* page, IDispatch* formulas)
{
    CFormulaListDlg dialog(page ? page->GetSafeHwnd() : nullptr);
    dialog.m_formulas = formulas;
    dialog.DoModal();
    // Sent after the dialog has closed, whichever way it was closed, since formulas may have
    // changed even without an OK. The dialog is modal, so the component need only stay alive for
    // this call.
    if (page) plat::SendMessage(page->GetSafeHwnd(), kFormulaListClosed, 0, 0);
}
