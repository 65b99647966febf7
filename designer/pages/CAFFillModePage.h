#pragma once
// The auto-fill wizard's fill-mode page: the same value in every field, a typed-in table,
// a query file or a database (or form) file, with the file's path. The wizard goes on to
// the page of the chosen source; with the same value it can finish here.

#include "designer/pages/CQorPropertyPage.h"

#include <string>

class CAFFillModePage : public CQorPropertyPage {
public:
    static constexpr int kModeSameValue = 1152;
    static constexpr int kModeTable = 1143;
    static constexpr int kModeQuery = 1144;
    static constexpr int kModeDatabase = 1145;
    static constexpr int kQueryPathEdit = 1053;
    static constexpr int kQueryBrowse = 1105;
    static constexpr int kDatabasePathEdit = 1079;
    static constexpr int kDatabaseBrowse = 1150;

    CAFFillModePage();

    // Set by the caller before the run, read after Finish.
    int m_mode = 0;
    std::string m_queryPath;
    std::string m_databasePath;

    // Lets the user choose the query file (query true) or the database file.
    void Browse(bool query);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    plat::LRESULT OnWizardNext() override;

protected:
    void BuildControls(QWidget* page) override;

private:
    void UpdateState();
};
