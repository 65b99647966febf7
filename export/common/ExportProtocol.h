#pragma once
// What the three filters do alike beyond their interfaces.

#include "platform/com/ComBase.h"

#include <string>

// An object kind the filter does not write: "Not Supported yet", then the kind, in two
// message boxes without owner or caption.
void ReportUnsupportedKind(LONG kind);

// The output file's name without folder and last extension ("form" of ".../form.pdf").
std::string OutputBaseName(const std::string& path);
