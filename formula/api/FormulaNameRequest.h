#pragma once
// What a host fills in when the formula component asks for a new formula's name through
// the modal hook (kind "formula-name"): the request's dialog points at one of these.

#include <string>

namespace formula {

struct FormulaNameRequest {
    std::string name;
};

} // namespace formula
