#pragma once
// The base of the built-in function nodes: a display text, one argument place per
// argument, and the evaluation shapes the functions share.

#include "formula/FormulaBase.h"

#include <functional>

namespace formula {

class CFormulaFunction : public CFormulaBase {
public:
    const std::string& DisplayText() const { return m_displayText; }
    // The display text up to the opening parenthesis ("AVG", "PV").
    std::string FunctionName() const;
    size_t ArgumentCount() const { return m_argumentCount; }

    void Serialize(plat::Archive& ar) override;
    bool CheckSyntax(std::string* message) override;
    bool GetText(std::string* text) override;
    void Layout(FormulaDC& dc, plat::Point* cursor) override;
    bool CanAccept(const uint32_t header[2], const CFormulaBase* target) const override;
    void CollectDependencies(const CFormulaRun& run, std::vector<PlanStep>* steps) const override;

protected:
    CFormulaFunction(uint32_t subkind, std::string displayText, size_t argumentCount);
    void CopyMembersTo(CFormulaBase& clone) const override;

    using Transform = std::function<std::string(const std::string&)>;
    // The later argument values paired with one value of the first argument; null where
    // a list argument has no value at that position (or is empty).
    using Combiner = std::function<std::string(const std::string& first, const std::vector<const std::string*>& later)>;
    // The exact length a combination will have, for combinations that can grow a text.
    using Sizer = std::function<uint64_t(const std::string& first, const std::vector<const std::string*>& later)>;

    // Evaluates argument place index; a missing place gives no result.
    int EvaluateArgument(size_t index, int32_t* status, int32_t record);
    // One argument: its scalar, or each value of its list, transformed in place. A
    // transform's text is at most growth times as long as its input, or a number.
    int EvaluateElementwise(int32_t* status, int32_t record, const Transform& transform, uint64_t growth = 1);
    // Later arguments first, from the last, then the first; each value of the first
    // argument is combined with the matching values of the later ones. Without a sizer a
    // combination is no longer than the first value, or a number.
    int EvaluateCombined(int32_t* status, int32_t record, const Combiner& combine, const Sizer& size = nullptr);

private:
    std::string m_displayText;
    size_t m_argumentCount;
};

// The value of an optional argument, the empty text when there is none.
inline const std::string& ValueOrEmpty(const std::string* value)
{
    static const std::string empty;
    return value ? *value : empty;
}

} // namespace formula
