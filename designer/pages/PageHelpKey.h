#pragma once
// F1 in any control of a page asks the page for its help (WM_COMMANDHELP), as the
// framework's help key does.

class QWidget;
namespace plat {
class Window;
}

// Watches widget and every control it holds now.
void InstallPageHelpKey(plat::Window& page, QWidget* widget);
