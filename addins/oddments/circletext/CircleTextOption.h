#pragma once
// The circle text's value: the text of the host's column, on when it equals the on-value
// once white space around it is removed (case-sensitive), and the option rule that clicking
// one applies: circling an object of a group writes the off-value into the others of its
// group on the same page (group names compare without case).

#include "addins/oddments/circletext/CircleTextRecord.h"
#include "platform/com/ComBase.h"

#include <string>

struct IFileComponent;
struct IObjComponent;

// The column's text at record without surrounding white space; empty when it cannot be read.
std::string CircleTextValue(IFileComponent* document, IUnknown* host, LONG record);
bool IsCircleTextOn(IFileComponent* document, IUnknown* host, LONG record, const CircleTextRecord& circleText);
// The fourth word of the host's data-binding block is 1.
bool IsFillInHost(IObjComponent* core);
bool SameCircleTextGroup(const std::string& a, const std::string& b);
// Toggles the host's value at its record index: on when off, else off; circling also
// writes the off-value into the rest of the group. Nothing without the host's core.
void ToggleCircleText(IFileComponent* document, IUnknown* host, const CircleTextRecord& circleText);
