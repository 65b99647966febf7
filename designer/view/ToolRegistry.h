#pragma once
// The list of every tool, in construction order, and the construction of the tools (once,
// on first use, in the order of their codes with the fill-in tool before the table tool).

#include <vector>

class CDesignTool;

std::vector<CDesignTool*>& ToolList();
void ConstructTools();
