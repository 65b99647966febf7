#pragma once
// The statement block: the root of every formula and the THEN, ELSE and CASE bodies.

#include "formula/FormulaBase.h"

namespace formula {

class CFormulaBeginEnd : public CFormulaBase {
public:
    // Takes the next formula id of the library.
    CFormulaBeginEnd();

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    uint32_t FormulaId() const { return m_formulaId; }
    void SetFormulaId(uint32_t id) { m_formulaId = id; }
    bool SyntaxChecked() const { return m_syntaxChecked != 0; }
    void SetSyntaxChecked(bool checked) { m_syntaxChecked = checked ? 1 : 0; }

    void Serialize(plat::Archive& ar) override;
    bool CheckTree(CFormulaBase** badNode, std::string* message) override;
    bool CheckSyntax(std::string* message) override;
    bool GetText(std::string* text) override;
    int Evaluate(int32_t* status, int32_t record) override;
    bool RemoveChild(CFormulaBase* node) override;
    void Layout(FormulaDC& dc, plat::Point* cursor) override;
    bool CanAccept(const uint32_t header[2], const CFormulaBase* target) const override;
    // Inserts node in front of the statement before; false when before is not a statement.
    virtual bool InsertBefore(std::unique_ptr<CFormulaBase> node, CFormulaBase* before);

protected:
    void CopyMembersTo(CFormulaBase& clone) const override;

private:
    std::string m_name;
    uint32_t m_formulaId = 0;
    uint32_t m_syntaxChecked = 1;
};

} // namespace formula
