#pragma once
// Makes formula nodes from their stored header, and the prototypes of the palettes.

#include <cstdint>
#include <memory>
#include <vector>

namespace formula {

class CFormulaBase;
class CFormulaFunction;
class CFormulaOperator;

using NodeList = std::vector<std::unique_ptr<CFormulaBase>>;

// Null for an unknown type code, or an operator or function subkind without a class.
std::unique_ptr<CFormulaBase> CreateFormulaNode(const uint32_t header[2]);
std::unique_ptr<CFormulaOperator> CreateOperatorNode(uint32_t subkind);
std::unique_ptr<CFormulaFunction> CreateFunctionNode(uint32_t subkind);

// One default-constructed prototype per offered operator (23) and function (37).
void BuildOperatorPalette(NodeList& palette);
void BuildFunctionPalette(NodeList& palette);

} // namespace formula
