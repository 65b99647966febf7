/*
 * Declares two operators that leave evaluation to their pairwise base and override how a pair is
 * combined, plus the length bound for joining and the unpaired rule for subscripts.
 */
#pragma once
// String operators: ADD (concatenation) and SUBSCRIPT (one byte by 1-based position).

#include "formula/OperatorsPairwise.h"

namespace formula {

class CFormulaOperatorStrAdd : public CFormulaOperatorPairwise {
public:
    CFormulaOperatorStrAdd();

protected:
    std::string Combine(const std::string& x, const std::string& y) const override;
    uint64_t CombinedLength(const std::string& x, const std::string& y) const override;
};

class CFormulaOperatorStrElement : public CFormulaOperatorPairwise {
public:
    CFormulaOperatorStrElement();

protected:
    std::string Combine(const std::string& x, const std::string& y) const override;
    // With three texts on the left and two positions on the right, the third result is empty.
    bool EmptiesUnpaired() const override { return true; }
};

} // namespace formula
