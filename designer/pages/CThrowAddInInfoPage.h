#pragma once
// The missing add-in objects page (page set 17): shown when every selected object is an
// add-in object whose add-in library is not available; lists each one's title and the
// library it needs. It changes nothing.

#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"

#include <QFont>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CThrowAddInInfoPage : public CFormObjectAttrPage {
public:
    CThrowAddInInfoPage();

    void Fill(const VlxObjectList& objects);

    std::vector<std::string> m_titles;
    std::vector<std::string> m_libraries;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange*) override {}
    void OnShowPage() override;

private:
    std::unique_ptr<QFont> m_boldFont;
};

// The widths of the title and library columns of a list view listWidth pixels wide whose
// vertical scroll bar is scrollWidth pixels wide.
std::pair<int, int> MissingAddInColumnWidths(int listWidth, int scrollWidth);
