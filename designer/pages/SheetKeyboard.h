#pragma once
// The keyboard of a property sheet that opens from a key press: the sheet takes it, on the
// first control of the page it opens on, even where the menu bar or the window system leaves
// it with the main window.

#include <memory>

class QObject;
namespace plat {
class CPropertySheet;
}

// Lives while the sheet runs.
class SheetKeyboard {
public:
    explicit SheetKeyboard(plat::CPropertySheet& sheet);
    ~SheetKeyboard();
    SheetKeyboard(const SheetKeyboard&) = delete;
    SheetKeyboard& operator=(const SheetKeyboard&) = delete;

private:
    std::unique_ptr<QObject> m_watch;
};
