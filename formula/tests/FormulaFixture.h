/*
 * Builds the world the formula tests run in: a set initialised with the fake database and
 * installed as the evaluation context for the fixture's lifetime. Tests add formulas, variables or
 * rows, then evaluate nodes and receive the outcome as one value.
 */
#pragma once
// A formula set bound to a fake database and made the evaluation context.

#include "formula/EvalState.h"
#include "formula/FormulaSet.h"
#include "formula/tests/FakeDatabase.h"
#include "formula/tests/FormulaBuilders.h"

#include <gtest/gtest.h>

namespace formula::testing {

struct EvalResult {
    int code = 0;
    std::string value;
    std::vector<std::string> list;
    int32_t status = 0;
};

class FormulaFixture : public ::testing::Test {
protected:
    // m_context is declared after set, so it is built on an existing set and gone before that set
    // is destroyed.
    FormulaFixture() : m_context(&set) { set.Init(&db); }

    EvalResult Evaluate(CFormulaBase& node, int32_t record = 0)
    {
        EvalResult r;
        r.code = node.Evaluate(&r.status, record);
        // Eval() is shared state that the next evaluation may overwrite, so its results are copied
        // out at once.
        r.value = Eval().value;
        r.list = Eval().list;
        return r;
    }
    EvalResult Evaluate(const Node& node, int32_t record = 0) { return Evaluate(*node, record); }

    // The scalar text of an evaluation that must give a scalar.
    std::string Scalar(const Node& node, int32_t record = 0)
    {
        const EvalResult r = Evaluate(node, record);
        EXPECT_EQ(r.code, kScalar);
        return r.value;
    }

    // Adds a formula and returns it.
    CFormulaBeginEnd& Add(std::unique_ptr<CFormulaBeginEnd> root)
    {
        // The reference is taken before the move empties the pointer.
        CFormulaBeginEnd& added = *root;
        set.AddFormula(std::move(root));
        return added;
    }

    CFormulaVariable& AddVariable(std::string name)
    {
        auto variable = std::make_unique<CFormulaVariable>();
        variable->SetName(std::move(name));
        CFormulaVariable& added = *variable;
        set.AddVariable(std::move(variable));
        return added;
    }

    void EnsureRows(int32_t rows)
    {
        // Does nothing once a record set exists, whatever its row count.
        if (db.GetRecordSetCount() == 0) db.AddRecordSet(rows);
    }

    FakeDatabase db;
    FormulaSet set;

private:
    EvalContextScope m_context;
};

} // namespace formula::testing
