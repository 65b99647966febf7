#pragma once
// The layers of the current page: new, insert, delete, move up and down, rename in place
// and tick each layer's flag. The list shows each layer with its flag as a check box and
// its name, edited in place. Layers change in the page's list at once, so OK and Cancel
// both keep every change; the current layer follows the selection.

#include "common/VlxLists.h"
#include "designer/pages/CQorDialog.h"

class QListWidget;

class CLayersDlg : public CQorDialog {
public:
    static constexpr int kNewButton = 1005;
    static constexpr int kDeleteButton = 1006;
    static constexpr int kInsertButton = 1007;
    static constexpr int kUpButton = 1026;
    static constexpr int kDownButton = 1027;
    static constexpr int kLayerList = 10001;

    explicit CLayersDlg(plat::HWND parent = nullptr);

    VlxLayerList* m_pLayerList = nullptr;
    LONG m_nCurrentLayer = 0;
    BOOL m_bChanged = FALSE;

protected:
    void BuildControls(QDialog* dialog) override;

private:
    QListWidget* List() const;
    void EnableButtons();
    void SelectItem(int index);
    void AddLayer(int position);
    void OnDelete();
    void Move(int step);
    void OnItemChanged(int row);
    void TakeSelection();
};
