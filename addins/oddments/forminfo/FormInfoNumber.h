#pragma once
// The running number a form info object shows, computed from its document at the moment
// of drawing or export, and its text in the number format of the host's text.

#include "addins/oddments/api/FormInfoKind.h"

#include <cstdint>
#include <string>

struct IFileComponent;
struct NumberFormat;

// The number of kind for the document's current page, repeat and record set. Without the
// document's record-set interface the record-set numbers count none and a repeated page
// counts as its (absent) header's zero repeats. 0 without a document or for an unknown
// choice.
int64_t FormInfoNumber(IFileComponent* document, const FormInfoKind& kind);

// The number written as a decimal integer and formatted by the document with format; the
// plain decimal text when the document cannot format it.
std::string FormatFormInfoNumber(IFileComponent* document, int64_t number, const NumberFormat& format);
