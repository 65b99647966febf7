#pragma once
// The branching statements IF, IF-ELSE and SWITCH with its CASE branches. They lay out
// over several lines: a head line, indented blocks and a closing line.

#include "formula/FormulaOperator.h"

namespace formula {

class CFormulaOperatorLogIf : public CFormulaOperator {
public:
    CFormulaOperatorLogIf();
    int Evaluate(int32_t* status, int32_t record) override;
    void Layout(FormulaDC& dc, plat::Point* cursor) override;
    void DrawSelf(FormulaCanvas& dc) override;
};

class CFormulaOperatorLogElse : public CFormulaOperator {
public:
    CFormulaOperatorLogElse();
    int Evaluate(int32_t* status, int32_t record) override;
    void Layout(FormulaDC& dc, plat::Point* cursor) override;
    void DrawSelf(FormulaCanvas& dc) override;
    // The y of the ELSE line after the last layout.
    int32_t ElseLine() const { return m_elseLine; }

private:
    int32_t m_elseLine = 0;
};

class CFormulaOperatorLogSwitch : public CFormulaOperator {
public:
    CFormulaOperatorLogSwitch();
    int Evaluate(int32_t* status, int32_t record) override;
    void Layout(FormulaDC& dc, plat::Point* cursor) override;
    void DrawSelf(FormulaCanvas& dc) override;
};

// A branch of a SWITCH, evaluated only through it.
class CFormulaOperatorLogCase : public CFormulaOperator {
public:
    CFormulaOperatorLogCase();
    void Layout(FormulaDC& dc, plat::Point* cursor) override;
    bool CanAccept(const uint32_t header[2], const CFormulaBase* target) const override;
    // True when the label is a constant that matches the selector.
    bool Matches(const std::string& selector) const;
};

} // namespace formula
