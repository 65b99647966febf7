/*
 * Lets the user pick one of four fill sources and steers the wizard from that choice. The radio
 * buttons and path edits are the live state; UpdateState copies them into the public members and
 * derives from them which controls and wizard buttons are enabled. It runs on activation, on a
 * click of a radio button, on edited text and after a file was chosen. OnWizardNext then relies on
 * m_mode being current and turns it into the number of the next page.
 */
#include "designer/pages/CAFFillModePage.h"

#include "common/AutoFillBase.h"
#include "designer/model/DesignerHost.h"
#include "designer/pages/DesignerServices.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PropertySheet.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// Indexed by mode number, 0 to 3. The control numbers do not follow the mode order (1152, 1143,
// 1144, 1145), so code goes through this table instead of adding an offset. The order has to agree
// with the labels in BuildControls and with the kAutoFill values that m_mode is compared with.
constexpr std::array<int, 4> kFillModeButtons = {CAFFillModePage::kModeSameValue, CAFFillModePage::kModeTable,
                                                 CAFFillModePage::kModeQuery, CAFFillModePage::kModeDatabase};

} // namespace

// 184 is also the number the link pages return from OnWizardBack to come back here.
CAFFillModePage::CAFFillModePage() : CQorPropertyPage(184, "Auto-Fill Source") {}

void CAFFillModePage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* group = new QButtonGroup(page);
    const char* const labels[] = {"The &same value in every field", "Values from a &table typed in here",
                                  "Values from a &query file:", "Values from a &database or form file:"};
    for (int mode = 0; mode < 4; ++mode) {
        auto* radio = new QRadioButton(QObject::tr(labels[mode]), page);
        radio->setObjectName(QString::number(kFillModeButtons[static_cast<size_t>(mode)]));
        group->addButton(radio, mode);
        // Modes 0 to 2 take rows 0 to 2. Mode 3 goes to row 4, because row 3 holds the query path
        // and row 5 the database path, each directly under its radio button.
        grid->addWidget(radio, mode < 3 ? mode : 4, 0, 1, 2);
    }
    auto addPath = [&](int row, int editId, int browseId, const std::string& path, bool query) {
        auto* edit = new QLineEdit(QString::fromStdString(path), page);
        edit->setObjectName(QString::number(editId));
        auto* browse = new QPushButton(QObject::tr("&Browse..."), page);
        browse->setObjectName(QString::number(browseId));
        grid->addWidget(edit, row, 0);
        grid->addWidget(browse, row, 1);
        // Reacting to each edit lets Next appear or vanish while the path is being typed.
        QObject::connect(edit, &QLineEdit::textChanged, page, [this] { UpdateState(); });
        // The slot runs long after this function has returned, so query is captured by value.
        QObject::connect(browse, &QPushButton::clicked, page, [this, query] { Browse(query); });
    };
    addPath(3, kQueryPathEdit, kQueryBrowse, m_queryPath, true);
    addPath(5, kDatabasePathEdit, kDatabaseBrowse, m_databasePath, false);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(0, 1);
    QObject::connect(group, &QButtonGroup::idClicked, page, [this] { UpdateState(); });
}

BOOL CAFFillModePage::OnInitDialog()
{
    CQorPropertyPage::OnInitDialog();
    // A mode out of range falls back to 0; a caller's 7, for example, selects the first button.
    const int mode = m_mode >= kAutoFillSameValue && m_mode <= kAutoFillDatabaseFile ? m_mode : 0;
    // Checking a button from code does not emit idClicked, so the enabled states are left to the
    // UpdateState call in OnSetActive.
    Item<QRadioButton>(kFillModeButtons[static_cast<size_t>(mode)])->setChecked(true);
    return TRUE;
}

void CAFFillModePage::UpdateState()
{
    for (int mode = 0; mode < 4; ++mode) {
        if (Item<QRadioButton>(kFillModeButtons[static_cast<size_t>(mode)])->isChecked()) m_mode = mode;
    }
    // Both paths are read whatever the mode, so switching between the sources loses neither of
    // them.
    m_queryPath = Item<QLineEdit>(kQueryPathEdit)->text().toStdString();
    m_databasePath = Item<QLineEdit>(kDatabasePathEdit)->text().toStdString();
    const bool query = m_mode == kAutoFillQueryFile;
    const bool database = m_mode == kAutoFillDatabaseFile;
    Item<QLineEdit>(kQueryPathEdit)->setEnabled(query);
    Item<QPushButton>(kQueryBrowse)->setEnabled(query);
    Item<QLineEdit>(kDatabasePathEdit)->setEnabled(database);
    Item<QPushButton>(kDatabaseBrowse)->setEnabled(database);

    // Back is offered in each mode. The same value can finish here, the table can go on, and a
    // file source can go on only with a path: a query with an empty edit gets Back alone, and the
    // first typed character adds Next. Only emptiness is tested here, not whether the file exists.
    DWORD buttons = plat::PSWIZB_BACK;
    if (m_mode == kAutoFillSameValue) buttons |= plat::PSWIZB_FINISH;
    else if (m_mode == kAutoFillTable || (query && !m_queryPath.empty()) || (database && !m_databasePath.empty()))
        buttons |= plat::PSWIZB_NEXT;
    SetWizardButtons(buttons);
}

BOOL CAFFillModePage::OnSetActive()
{
    UpdateState();
    return TRUE;
}

// The numbers are those the target pages pass to their base constructors: 185 the typed table, 186
// the query links, 187 the database links. Any other mode stays on this page.
plat::LRESULT CAFFillModePage::OnWizardNext()
{
    switch (m_mode) {
    case kAutoFillTable: return 185;
    case kAutoFillQueryFile: return 186;
    case kAutoFillDatabaseFile: return 187;
    default: return plat::kWizardStay;
    }
}

void CAFFillModePage::Browse(bool query)
{
    plat::FileDialog dialog(plat::FileDialog::Mode::Open);
    dialog.owner = GetSafeHwnd();
    dialog.flags = plat::OFN_HIDEREADONLY | plat::OFN_OVERWRITEPROMPT;
    dialog.filter = DesignerString(query ? 40068 : 40069);
    if (const DesignerHost* host = GetDesignerHost()) dialog.initialFolder = host->DocumentFolder();
    // The dialog may move the process's current folder; the designer's stays where it was.
    const QString current = QDir::currentPath();
    const int answer = dialog.DoModal();
    // Restored before the answer is looked at, so a cancelled dialog is covered too.
    QDir::setCurrent(current);
    if (answer != plat::IDOK) return;
    Item<QLineEdit>(query ? kQueryPathEdit : kDatabasePathEdit)->setText(QString::fromStdString(dialog.path));
    UpdateState();
}
