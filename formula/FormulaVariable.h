#pragma once
// A variable: the entry of the component's variable list that holds the value, and a
// reference to it inside a formula, both with the variable id as subkind.

#include "formula/FormulaBase.h"

namespace formula {

class CFormulaVariable : public CFormulaBase {
public:
    // Takes the next variable id of the library.
    CFormulaVariable();

    uint32_t VariableId() const { return subkind_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool IsNumber() const { return numberFlag_ != 0; }
    void SetNumber(bool number) { numberFlag_ = number ? 1 : 0; }
    uint32_t Decimals() const { return decimals_; }
    void SetDecimals(uint32_t decimals) { decimals_ = decimals; }
    const std::string& Value() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }

    void Serialize(plat::Archive& ar) override;
    bool CheckTree(CFormulaBase** badNode, std::string* message) override;
    bool GetText(std::string* text) override;
    int Evaluate(int32_t* status, int32_t record) override;
    void Layout(FormulaDC& dc, plat::Point* cursor) override;

protected:
    void CopyMembersTo(CFormulaBase& clone) const override;

private:
    uint32_t numberFlag_ = 0;
    uint32_t decimals_ = 0;
    std::string name_;
    std::string value_;
};

} // namespace formula
