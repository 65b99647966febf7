#pragma once
// The designer resource library for the view's printing, export and ruler texts and
// pictures: the application's copy while it runs, else one loaded for the process.

#include <string>

class PanelryLibrary;

const PanelryLibrary& DesignerResources();
// String id with "%1" replaced by argument; empty for an unknown id.
std::string FormatDesignerString(unsigned id, const std::string& argument);
