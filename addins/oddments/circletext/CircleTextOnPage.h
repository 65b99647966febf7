#pragma once
// The circle texts on the current page of a document: every object of every layer and every
// field object in the cells of its tables, for the option rule and the page's choice lists.

#include "addins/oddments/circletext/CircleTextRecord.h"

#include <functional>

struct IFileComponent;
struct IObjComponent;

// Calls visit with each circle text's host core and its record; nothing without layers.
void ForEachCircleTextOnPage(IFileComponent* document,
                             const std::function<void(IObjComponent* host, const CircleTextRecord& record)>& visit);
