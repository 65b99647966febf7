#pragma once
// Aggregates: SUM, AVG, MAX, MIN and COUNT reduce a stored column (every row of the
// current record set) or a list to one scalar; SUMALL and AVGALL cover every record set.

#include "formula/FormulaFunction.h"

namespace formula {

class FormulaDatabase;

class CFormulaFunctionAggregate : public CFormulaFunction {
public:
    enum class Kind { Sum, Avg, Max, Min, Count };

    int Evaluate(int32_t* status, int32_t record) override;

protected:
    CFormulaFunctionAggregate(uint32_t subkind, const char* displayText, Kind kind, bool allRecordSets);

private:
    // Folds the column over the rows of the current record set (every record set for
    // SUMALL and AVGALL).
    std::string FoldColumn(FormulaDatabase& database, int32_t column) const;

    Kind m_kind;
    bool m_allRecordSets;
};

class CFormulaFunctionAggrSum : public CFormulaFunctionAggregate {
public:
    CFormulaFunctionAggrSum();
};

class CFormulaFunctionAggrAvg : public CFormulaFunctionAggregate {
public:
    CFormulaFunctionAggrAvg();
};

class CFormulaFunctionAggrMax : public CFormulaFunctionAggregate {
public:
    CFormulaFunctionAggrMax();
};

class CFormulaFunctionAggrMin : public CFormulaFunctionAggregate {
public:
    CFormulaFunctionAggrMin();
};

class CFormulaFunctionAggrCount : public CFormulaFunctionAggregate {
public:
    CFormulaFunctionAggrCount();
};

// Not offered and not made by the node factory; kept for completeness of the family.
class CFormulaFunctionAggrSumall : public CFormulaFunctionAggregate {
public:
    CFormulaFunctionAggrSumall();
};

class CFormulaFunctionAggrAvgall : public CFormulaFunctionAggregate {
public:
    CFormulaFunctionAggrAvgall();
};

} // namespace formula
