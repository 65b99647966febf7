#pragma once
// String functions. Lengths and positions count bytes.

#include "formula/CaseMapping.h"
#include "formula/FormulaFunction.h"

namespace formula {

// A one-argument function applied value by value.
class CFormulaFunctionStrUnary : public CFormulaFunction {
public:
    int Evaluate(int32_t* status, int32_t record) override;

protected:
    CFormulaFunctionStrUnary(uint32_t subkind, const char* displayText) : CFormulaFunction(subkind, displayText, 1) {}
    virtual std::string Apply(const std::string& value) const = 0;
    // How many times longer than its input a result can be; 0 for a number.
    virtual uint64_t Growth() const { return 1; }
};

class CFormulaFunctionStrLength : public CFormulaFunctionStrUnary {
public:
    CFormulaFunctionStrLength();

protected:
    std::string Apply(const std::string& value) const override;
    uint64_t Growth() const override { return 0; }
};

class CFormulaFunctionStrTrim : public CFormulaFunctionStrUnary {
public:
    CFormulaFunctionStrTrim();

protected:
    std::string Apply(const std::string& value) const override;
};

class CFormulaFunctionStrLtrim : public CFormulaFunctionStrUnary {
public:
    CFormulaFunctionStrLtrim();

protected:
    std::string Apply(const std::string& value) const override;
};

class CFormulaFunctionStrRtrim : public CFormulaFunctionStrUnary {
public:
    CFormulaFunctionStrRtrim();

protected:
    std::string Apply(const std::string& value) const override;
};

class CFormulaFunctionStrUpper : public CFormulaFunctionStrUnary {
public:
    CFormulaFunctionStrUpper();

protected:
    std::string Apply(const std::string& value) const override;
    // Case mapping can turn a letter into several (the sharp s into SS).
    uint64_t Growth() const override { return kCaseGrowth; }
};

class CFormulaFunctionStrLower : public CFormulaFunctionStrUnary {
public:
    CFormulaFunctionStrLower();

protected:
    std::string Apply(const std::string& value) const override;
    // Case mapping can turn a letter into several (the sharp s into SS).
    uint64_t Growth() const override { return kCaseGrowth; }
};

// Reverses characters, keeping each multi-byte character whole.
class CFormulaFunctionStrReverse : public CFormulaFunctionStrUnary {
public:
    CFormulaFunctionStrReverse();

protected:
    std::string Apply(const std::string& value) const override;
};

class CFormulaFunctionStrLeft : public CFormulaFunction {
public:
    CFormulaFunctionStrLeft();
    int Evaluate(int32_t* status, int32_t record) override;
};

class CFormulaFunctionStrRight : public CFormulaFunction {
public:
    CFormulaFunctionStrRight();
    int Evaluate(int32_t* status, int32_t record) override;
};

class CFormulaFunctionStrMid : public CFormulaFunction {
public:
    CFormulaFunctionStrMid();
    int Evaluate(int32_t* status, int32_t record) override;
};

class CFormulaFunctionStrReplace : public CFormulaFunction {
public:
    CFormulaFunctionStrReplace();
    int Evaluate(int32_t* status, int32_t record) override;
};

} // namespace formula
