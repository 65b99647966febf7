#pragma once
// The five text properties of a form document (title, subject, author, keywords and
// comments), edited as plain texts.

#include "designer/pages/CQorDialog.h"

#include <array>
#include <string>

struct IFileComponent;

class CDocumentInfoDlg : public CQorDialog {
public:
    // The edits of the five texts, in the document's order.
    static constexpr std::array<int, 5> kTextEdits = {1017, 1018, 1020, 1021, 1022};

    explicit CDocumentInfoDlg(plat::HWND parent = nullptr);

    std::array<std::string, 5> m_texts;

    // The document's five texts into m_texts, and back.
    void LoadFrom(IFileComponent* document);
    void StoreTo(IFileComponent* document) const;

protected:
    void BuildControls(QDialog* dialog) override;
    bool OnOK() override;
};
