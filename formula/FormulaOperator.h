#pragma once
// The base of the operator nodes: a palette label, operand slots as children and a text
// form of literal pieces around the operands. The left operand is the first child, the
// right operand the last.

#include "formula/FormulaBase.h"

namespace formula {

class CFormulaOperator : public CFormulaBase {
public:
    const std::string& Label() const { return m_label; }

    void Serialize(plat::Archive& ar) override;
    bool CheckSyntax(std::string* message) override;
    bool GetText(std::string* text) override;
    void Layout(FormulaDC& dc, plat::Point* cursor) override;
    bool CanAccept(const uint32_t header[2], const CFormulaBase* target) const override;

protected:
    // The text form: prefix, first operand, infix and last operand (binary operators
    // only), suffix.
    struct TextForm {
        const char* prefix;
        const char* infix; // null for a one-operand operator
        const char* suffix;
    };

    CFormulaOperator(uint32_t subkind, std::string label, TextForm form, int slots);

    void CopyMembersTo(CFormulaBase& clone) const override;

    CFormulaBase* LeftOperand() const { return Child(0); }
    CFormulaBase* RightOperand() const { return m_children.size() >= 2 ? LastChild() : nullptr; }
    const TextForm& Form() const { return m_form; }
    // The head line (prefix, first operand, suffix) laid out at the cursor; returns its end x.
    int32_t LayoutHead(FormulaDC& dc, plat::Point cursor);
    // Evaluates a slot; a missing slot gives no result.
    static int EvaluateNode(CFormulaBase* node, int32_t* status, int32_t record);
    static std::string TextOf(CFormulaBase* node);

private:
    std::string m_label;
    TextForm m_form;
};

} // namespace formula
