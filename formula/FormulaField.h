#pragma once
// A reference to a database field: a single field, or a column of a table object.

#include "formula/FormulaBase.h"

namespace formula {

class CFormulaBeginEnd;
struct FieldColumn;

class CFormulaField : public CFormulaBase {
public:
    CFormulaField();
    // A palette prototype for a column of the field list.
    explicit CFormulaField(const FieldColumn& column);

    uint32_t TableKey() const { return m_tableKey; }
    bool FormulaLinked() const { return m_formulaLinked != 0; }
    const std::string& Name() const { return m_name; }
    // The database key: (table key, subkind) for a table column, (subkind, 0) otherwise.
    int32_t Key1() const { return m_tableKey ? int32_t(m_tableKey) : int32_t(m_subkind); }
    int32_t Key2() const { return m_tableKey ? int32_t(m_subkind) : 0; }

    void Serialize(plat::Archive& ar) override;
    void CollectFieldReferences(std::vector<const CFormulaBase*>* fields) const override;
    bool GetText(std::string* text) override;
    int Evaluate(int32_t* status, int32_t record) override;
    bool InsertChildAt(std::unique_ptr<CFormulaBase> node, int32_t x, int32_t y) override;
    void Layout(FormulaDC& dc, plat::Point* cursor) override;
    bool IsIndependentOf(uint32_t formulaId, int32_t key1, int32_t key2) const override;
    void CollectDependencies(const CFormulaRun& run, std::vector<PlanStep>* steps) const override;

protected:
    void CopyMembersTo(CFormulaBase& clone) const override;

private:
    uint32_t m_tableKey = 0;
    uint32_t m_formulaLinked = 0;
    std::string m_name;
    // Nothing sets a linked formula yet, so a formula-linked field yields no value.
    CFormulaBeginEnd* m_linkedFormula = nullptr;
};

} // namespace formula
