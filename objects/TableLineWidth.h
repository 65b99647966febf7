#pragma once
// The widest line a table draws: its frame, the line under its label row, the lines
// between its rows and the boundaries between its cells, in document units. Every one is
// centred on the edge it draws, so half of it reaches into the cells beside that edge.

#include "platform/com/ComBase.h"

struct ITableObject;

LONG WidestTableLine(ITableObject& table);
