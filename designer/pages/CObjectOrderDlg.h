#pragma once
// The fill-in order of one layer's fields: a layer chosen in the combo, its fill-in fields
// (not the repeated ones) listed in the layer's object order, moved up and down. Moves
// swap the fields' places in the layer's object list at once.

#include "common/api/VlxLists.h"
#include "designer/pages/CQorDialog.h"

#include <functional>
#include <string>

class QListWidget;

// What the view hands the dialog and gets back. The view runs it with
// RunObjectOrderDialog, whose modal hook request (kind "CObjectOrderDlg") is this struct:
// a hook may reorder the layers' object lists and set changed, as the dialog would.
struct ObjectOrderRequest {
    // In: the current page's layers, the layer shown first and the page's name.
    VlxLayerList* layers = nullptr;
    LONG firstLayer = 0;
    std::string pageName;
    // Called after each move (the view marks its document modified).
    std::function<void()> markModified;
    // Out: TRUE when fields changed places; the layers' object lists hold the new order.
    BOOL changed = FALSE;
};

// Runs the dialog on request through the modal hook; the dialog's result.
int RunObjectOrderDialog(plat::HWND parent, ObjectOrderRequest& request);

class CObjectOrderDlg : public CQorDialog {
public:
    static constexpr int kPageName = 1028;
    static constexpr int kLayerCombo = 1029;
    static constexpr int kFieldList = 1030;
    static constexpr int kUpButton = 1026;
    static constexpr int kDownButton = 1027;
    static constexpr int kRowHeight = 21;

    // Run directly, the dialog's own hook request (kind "CObjectOrderDlg") is the dialog.
    CObjectOrderDlg(plat::HWND parent, ObjectOrderRequest& request);

protected:
    void BuildControls(QDialog* dialog) override;

private:
    QListWidget* List() const;
    void ShowLayer(int index);
    void EnableButtons();
    void Move(int step);

    ObjectOrderRequest& m_request;
    int m_shownLayer = -1;
};
