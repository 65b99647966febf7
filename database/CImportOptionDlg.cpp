/*
 * Offers the three import modes as radio buttons, whose position in m_buttons is the option value,
 * and hands the choice back through Option().
 */
#include "database/CImportOptionDlg.h"

#include "database/DBLibrary.h"
#include "database/DBStrings.h"
#include "platform/ui/WindowApi.h"

#include <QGroupBox>
#include <QRadioButton>

namespace ledgerly {

CImportOptionDlg::CImportOptionDlg(int32_t option, QWidget* parent)
    : CDBHelpDialog(kTemplateId, QStringLiteral("Import Option"), 234, 82, parent), m_option(option)
{
    // Lowered so that the group box lies behind the radio buttons it surrounds.
    Place(0xFFFF, new QGroupBox(QStringLiteral("Option")), 7, 7, 162, 65)->lower();
    m_buttons[0] = Place(kAppendId, new QRadioButton(QStringLiteral("&Append after all recordsets")), 15, 20, 138, 13);
    m_buttons[1] =
        Place(kInsertId, new QRadioButton(QStringLiteral("&Insert before current recordset")), 15, 37, 138, 13);
    m_buttons[2] = Place(kClearId, new QRadioButton(QStringLiteral("&Clear all recordsets first")), 15, 54, 138, 13);
    // A value outside 0 to 2 leaves all buttons unchecked.
    if (option >= 0 && option < 3) m_buttons[option]->setChecked(true);
    AddButtonColumn(177, 7, 50);
}

bool CImportOptionDlg::ExchangeData()
{
    int32_t option = -1;
    for (int32_t i = 0; i < 3; ++i)
        if (m_buttons[i]->isChecked()) option = i;
    // Stored before the question is asked, so callers should read Option() only after the dialog
    // returned OK.
    m_option = option;
    if (option != 2) return true;
    return dblib::ShowMessageById(plat::HandleFromWidget(this), IDS_DB_CLEAR_ALL_QUESTION,
                                  plat::MB_OKCANCEL | plat::MB_ICONEXCLAMATION) == plat::IDOK;
}

} // namespace ledgerly
