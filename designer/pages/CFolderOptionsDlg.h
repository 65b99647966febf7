#pragma once
// The designer's folders for documents, templates and scrapbooks, each shown in a path
// label and chosen with the folder browser (its button, or a click on the label). The
// opener fills the three folders and reads them back after IDOK.

#include "designer/pages/CQorDialog.h"

#include <string>

class CFolderOptionsDlg : public CQorDialog {
public:
    static constexpr int kDocumentCaption = 1202;
    static constexpr int kTemplateCaption = 1203;
    static constexpr int kDocumentLabel = 1204;
    static constexpr int kTemplateLabel = 1205;
    static constexpr int kScrapbookLabel = 1206;
    static constexpr int kDocumentBrowse = 1200;
    static constexpr int kTemplateBrowse = 1150;
    static constexpr int kScrapbookBrowse = 1201;

    explicit CFolderOptionsDlg(plat::HWND parent = nullptr);

    std::string m_documentFolder;
    std::string m_templateFolder;
    std::string m_scrapbookFolder;

protected:
    void BuildControls(QDialog* dialog) override;

private:
    void Browse(std::string& folder, int labelId);
};
