#pragma once
// Small helpers that build formula trees in tests and benchmarks.

#include "formula/EvalState.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaCall.h"
#include "formula/FormulaConst.h"
#include "formula/FormulaDatabase.h"
#include "formula/FormulaField.h"
#include "formula/FormulaFunction.h"
#include "formula/FormulaOperator.h"
#include "formula/FormulaVariable.h"
#include "formula/NodeFactory.h"

#include <cassert>
#include <memory>
#include <string>
#include <vector>
#include <utility>

namespace formula::testing {

using Node = std::unique_ptr<CFormulaBase>;

inline Node Text(std::string value) { return std::make_unique<CFormulaConst>(std::move(value), false); }

inline Node Num(std::string value) { return std::make_unique<CFormulaConst>(std::move(value), true); }

// A field node for the column (key1, 0), or (tableKey, key) of a table.
// A node that yields a fixed list, for list-shaped operands of any length.
class ListNode : public CFormulaBase {
public:
    explicit ListNode(std::vector<std::string> values) : m_values(std::move(values))
    {
        m_typeCode = kTypeConst;
        m_subkind = kTypeConst;
    }
    int Evaluate(int32_t* status, int32_t) override
    {
        if (!BeginEvaluate(status)) return kNoResult;
        Eval().list = m_values;
        return kList;
    }

private:
    std::vector<std::string> m_values;
};

inline Node List(std::vector<std::string> values) { return std::make_unique<ListNode>(std::move(values)); }

inline Node Field(int32_t key1, int32_t key2 = 0, std::string name = "F")
{
    FieldColumn column;
    column.name = std::move(name);
    column.key1 = key1;
    column.key2 = key2;
    return std::make_unique<CFormulaField>(column);
}

inline Node Call(const CFormulaBeginEnd& root) { return std::make_unique<CFormulaCall>(root); }

inline Node VariableRef(const CFormulaVariable& variable) { return variable.Clone(); }

// An operator or function by subkind with its slots filled in order.
template <class... Args>
Node Op(uint32_t subkind, Args&&... operands)
{
    Node node = CreateOperatorNode(subkind);
    if (!node) node = CreateFunctionNode(subkind);
    assert(node);
    size_t index = 0;
    (node->ReplaceChild(std::forward<Args>(operands), node->Child(index++)), ...);
    return node;
}

inline Node Return(Node expression) { return Op(kSubkindReturn, std::move(expression)); }

inline Node Assign(Node target, Node value) { return Op(kSubkindAssignment, std::move(target), std::move(value)); }

template <class... Statements>
std::unique_ptr<CFormulaBeginEnd> Formula(std::string name, Statements&&... statements)
{
    auto root = std::make_unique<CFormulaBeginEnd>();
    root->SetName(std::move(name));
    (root->AppendChild(std::forward<Statements>(statements)), ...);
    return root;
}

} // namespace formula::testing
