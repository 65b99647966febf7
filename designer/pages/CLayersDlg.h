#pragma once
// The layers of the current page: new, insert, delete, move up and down, rename in place
// and tick each layer's flag, in an editable list window. Layers change in the page's list
// at once, so OK and Cancel both keep every change; the current layer follows the list's
// current row.

#include "common/api/VlxLists.h"
#include "designer/pages/CEditableListWnd.h"
#include "designer/pages/CQorDialog.h"

#include <memory>

class CLayersDlg : public CQorDialog {
public:
    static constexpr int kNewButton = 1005;
    static constexpr int kDeleteButton = 1006;
    static constexpr int kInsertButton = 1007;
    static constexpr int kUpButton = 1026;
    static constexpr int kDownButton = 1027;
    static constexpr int kLayerList = 10001;

    explicit CLayersDlg(plat::HWND parent = nullptr);
    ~CLayersDlg() override;

    // While the dialog runs: the list of layers.
    CEditableListWnd* ListWindow() const { return m_list.get(); }

    VlxLayerList* m_layerList = nullptr;
    LONG m_currentLayer = 0;
    BOOL m_changed = FALSE;

protected:
    void BuildControls(QDialog* dialog) override;

private:
    class KeyFilter;

    void EnableButtons();
    void AddLayer(bool insert);
    void OnDelete();
    void Move(int step);
    void TakeSelection();
    // The dialog's keys for the list: arrows, Enter and Escape; true when consumed.
    bool PreTranslateKey(int key);

    std::unique_ptr<CEditableListWnd> m_list;
};
