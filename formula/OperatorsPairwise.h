#pragma once
// The operand shapes shared by arithmetic, string ADD and SUBSCRIPT: two single values
// give one; a left list is combined element by element with a single right value or a
// right list; a single left value takes the first element of a right list.

#include "formula/FormulaOperator.h"

namespace formula {

class CFormulaOperatorPairwise : public CFormulaOperator {
public:
    int Evaluate(int32_t* status, int32_t record) override;

protected:
    using CFormulaOperator::CFormulaOperator;
    virtual std::string Combine(const std::string& x, const std::string& y) const = 0;
    // The longest text Combine can make of x and y: a number's by default.
    virtual uint64_t CombinedLength(const std::string& x, const std::string& y) const;
    // SUBSCRIPT empties what has no right element to pair with; arithmetic keeps it.
    virtual bool EmptiesUnpaired() const { return false; }
};

} // namespace formula
