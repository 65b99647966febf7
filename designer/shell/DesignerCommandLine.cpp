/*
 * Reads an optional print switch, recognised only as the first argument, and takes everything
 * after it as paths.
 */
#include "designer/shell/DesignerCommandLine.h"

DesignerCommandLine ParseDesignerCommandLine(const std::vector<std::string>& arguments)
{
    DesignerCommandLine command;
    auto next = arguments.begin();
    if (next != arguments.end() && (*next == "--print" || *next == "--print-to")) {
        command.action = DesignerCommandLine::Action::Print;
        command.printTo = *next == "--print-to";
        ++next;
        // A missing name leaves the printer empty, which names no printer.
        if (command.printTo && next != arguments.end()) command.printer = *next++;
    }
    // For "--print-to P a b" next now stands at a.
    command.paths.assign(next, arguments.end());
    return command;
}
