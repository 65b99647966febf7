#pragma once
// The formulas of a document's formula component: listed by name, created, deleted,
// opened in the formula editor and renamed in place. The dialog keeps no formula data: each
// action is a call on the component, and the list mirrors names and identifiers.

#include "designer/pages/CQorDialog.h"

struct IDispatch;
class QTreeWidget;
namespace plat {
class CPropertyPage;
}

class CFormulaListDlg : public CQorDialog {
public:
    static constexpr int kNewButton = 1112;
    static constexpr int kDeleteButton = 1111;
    static constexpr int kOpenButton = 1113;
    static constexpr int kFormulaList = 1121;

    explicit CFormulaListDlg(plat::HWND parent = nullptr);

    // The component's dispatch interface (not owned; no reference is taken).
    IDispatch* m_formulas = nullptr;

protected:
    void BuildControls(QDialog* dialog) override;

private:
    QTreeWidget* List() const;
    void EnableButtons();
    void OnNew();
    void OnDelete();
    void OnOpen();
    void OnRenamed(int row);
    void AppendFormula(LONG id);
};

// The message a page that opened the list gets afterwards, to refill its formulas.
inline constexpr UINT kFormulaListClosed = 0xFD2;

// Runs the dialog on formulas; afterwards tells page (when given) with kFormulaListClosed.
void ShowFormulaListDialog(plat::CPropertyPage* page, IDispatch* formulas);
