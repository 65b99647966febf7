#pragma once
// Help topics are local HTML pages in a help folder, opened through the desktop.

#include <string>

namespace plat {

// Opens "<folder>/<topic>.html" through the desktop when it is a regular file there. The
// topic is a name, never a path: one with a separator or ".." opens nothing. Runs as the
// modal kind "help-topic" (the dialog pointer is the page's path), so tests can record it.
bool ShowHelpTopic(const std::string& folder, const std::string& topic);

} // namespace plat
