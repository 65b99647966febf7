#pragma once
// What the designer is started to do: open forms ("vellumix FILE..."), or print them and end
// ("vellumix --print FILE..." on the default printer, "vellumix --print-to PRINTER FILE..."
// on the named one), as the desktop's open and print actions start it.

#include <string>
#include <vector>

struct DesignerCommandLine {
    enum class Action { Open, Print };
    Action action = Action::Open;
    // Print on the printer named by printer rather than the default one.
    bool printTo = false;
    std::string printer;
    std::vector<std::string> paths;
};

DesignerCommandLine ParseDesignerCommandLine(const std::vector<std::string>& arguments);
