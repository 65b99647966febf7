/*
 * Holds the id of the called formula with a copy of its name, and overrides the node operations so
 * that evaluation and planning go by the id while the display goes by the name.
 */
#pragma once
// A call of another formula of the document, by id.

#include "formula/FormulaBase.h"

namespace formula {

class CFormulaBeginEnd;

class CFormulaCall : public CFormulaBase {
public:
    CFormulaCall();
    // A palette prototype that calls the root.
    explicit CFormulaCall(const CFormulaBeginEnd& root);

    uint32_t CalledId() const { return m_calledId; }
    const std::string& CalledName() const { return m_calledName; }

    void Serialize(plat::Archive& ar) override;
    bool CheckTree(CFormulaBase** badNode, std::string* message) override;
    bool GetText(std::string* text) override;
    int Evaluate(int32_t* status, int32_t record) override;
    bool InsertChildAt(std::unique_ptr<CFormulaBase> node, int32_t x, int32_t y) override;
    void Layout(FormulaDC& dc, plat::Point* cursor) override;
    bool IsIndependentOf(uint32_t formulaId, int32_t key1, int32_t key2) const override;
    void CollectDependencies(const CFormulaRun& run, std::vector<PlanStep>* steps) const override;

protected:
    void CopyMembersTo(CFormulaBase& clone) const override;

private:
    // Stays 0 in a default-constructed call until a load or a clone fills it in.
    uint32_t m_calledId = 0;
    // Set when the call is made, loaded or cloned; a later rename of the called formula does not
    // reach it.
    std::string m_calledName;
};

} // namespace formula
