#pragma once
// A variable: the entry of the component's variable list that holds the value, and a
// reference to it inside a formula, both with the variable id as subkind.

#include "formula/FormulaBase.h"

namespace formula {

class CFormulaVariable : public CFormulaBase {
public:
    // Takes the next variable id of the library.
    CFormulaVariable();

    uint32_t VariableId() const { return m_subkind; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    bool IsNumber() const { return m_numberFlag != 0; }
    void SetNumber(bool number) { m_numberFlag = number ? 1 : 0; }
    uint32_t Decimals() const { return m_decimals; }
    void SetDecimals(uint32_t decimals) { m_decimals = decimals; }
    const std::string& Value() const { return m_value; }
    void SetValue(std::string value) { m_value = std::move(value); }

    void Serialize(plat::Archive& ar) override;
    bool CheckTree(CFormulaBase** badNode, std::string* message) override;
    bool GetText(std::string* text) override;
    int Evaluate(int32_t* status, int32_t record) override;
    void Layout(FormulaDC& dc, plat::Point* cursor) override;

protected:
    void CopyMembersTo(CFormulaBase& clone) const override;

private:
    uint32_t m_numberFlag = 0;
    uint32_t m_decimals = 0;
    std::string m_name;
    std::string m_value;
};

} // namespace formula
