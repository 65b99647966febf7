#pragma once
// A constant: a text, or a number kept as its text.

#include "formula/FormulaBase.h"

namespace formula {

class CFormulaConst : public CFormulaBase {
public:
    CFormulaConst();
    CFormulaConst(std::string value, bool number);

    bool IsNumber() const { return m_numberFlag != 0; }
    const std::string& Value() const { return m_value; }
    void SetValue(std::string value, bool number);
    // True when the value holds only digits and points.
    bool IsPlainNumber() const;

    void Serialize(plat::Archive& ar) override;
    bool GetText(std::string* text) override;
    int Evaluate(int32_t* status, int32_t record) override;
    void Layout(FormulaDC& dc, plat::Point* cursor) override;
    bool CanAccept(const uint32_t header[2], const CFormulaBase* target) const override;

protected:
    void CopyMembersTo(CFormulaBase& clone) const override;

private:
    uint32_t m_numberFlag = 0;
    std::string m_value;
};

} // namespace formula
