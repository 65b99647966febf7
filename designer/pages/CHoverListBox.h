#pragma once
// The drop-down chooser's list: the owner's entries in reverse order (the last entry
// first), every item up to the selected one highlighted, chosen by click.

#include "platform/ui/Window.h"

#include <string>
#include <vector>

class QListWidget;
class QWidget;

class CHoverListBox : public plat::Window {
public:
    // Makes the list a child of parent named by its id, showing entries (the owner's).
    QListWidget* CreateList(QWidget* parent, int id, const std::vector<std::string>* entries);
    QListWidget* List() const;
    // The entry item index shows.
    const std::string& EntryOf(int item) const;
    // Whether item is drawn highlighted.
    bool IsHighlighted(int item) const;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    const std::vector<std::string>* m_entries = nullptr;
};
