#pragma once
// The check list of the layer popup: one checked item per visible layer. Return or a
// double click makes the selected layer the current one, applies the checks to the layers
// and closes the popup; Space toggles the selected layer; most other input closes the
// popup without applying anything.

#include "common/api/VlxLists.h"
#include "platform/ui/Window.h"

class QListWidget;
class QWidget;

// Posted to the popup: close.
constexpr UINT SPM_CLOSE = 0xBD1;

class CTwoLevelCheckListBox : public plat::Window {
public:
    // Makes the list a child of parent named by its id, one item per layer of layers
    // (checked when the layer shows); current receives the chosen layer's index.
    QListWidget* CreateList(QWidget* parent, int id, VlxLayerList* layers, LONG* current);
    QListWidget* List() const;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void ClosePopup();
    void ApplyAndClose();

    VlxLayerList* m_layers = nullptr;
    LONG* m_current = nullptr;
};
