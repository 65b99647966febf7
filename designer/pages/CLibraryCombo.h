#pragma once
// The import-object bar's combo of add-in libraries: each item is a library index of the
// external-object library component and shows that library's name.

#include "platform/ui/Window.h"

class QComboBox;
class QWidget;
struct IAnnexlib;

class CLibraryCombo : public plat::Window {
public:
    QComboBox* CreateCombo(QWidget* parent, int id);
    QComboBox* Combo() const;
    // Adds an item for library index.
    void AddLibrary(LONG index);
    // The name an item shows; empty when the library cannot be asked.
    std::string NameOf(int item) const;

    // The width the bar gives the combo.
    LONG m_width = 100;
    // The component asked for names; the designer's when none is set.
    IAnnexlib* m_annex = nullptr;
};
