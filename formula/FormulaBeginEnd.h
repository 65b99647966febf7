#pragma once
// The statement block: the root of every formula and the THEN, ELSE and CASE bodies.

#include "formula/FormulaBase.h"

namespace formula {

class CFormulaBeginEnd : public CFormulaBase {
public:
    // Takes the next formula id of the library.
    CFormulaBeginEnd();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint32_t FormulaId() const { return formulaId_; }
    void SetFormulaId(uint32_t id) { formulaId_ = id; }
    bool SyntaxChecked() const { return syntaxChecked_ != 0; }
    void SetSyntaxChecked(bool checked) { syntaxChecked_ = checked ? 1 : 0; }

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
    std::string name_;
    uint32_t formulaId_ = 0;
    uint32_t syntaxChecked_ = 1;
};

} // namespace formula
