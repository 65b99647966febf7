#pragma once
// Date and time functions. A date is the text YYYYMMDD and a time HHMMSS; a value too
// short or not a valid date or time gives the empty text.

#include "formula/FormulaFunction.h"

namespace formula {

class CFormulaFunctionDateGetdate : public CFormulaFunction {
public:
    CFormulaFunctionDateGetdate();
    int Evaluate(int32_t* status, int32_t record) override;
};

class CFormulaFunctionDateGettime : public CFormulaFunction {
public:
    CFormulaFunctionDateGettime();
    int Evaluate(int32_t* status, int32_t record) override;
};

// A one-argument function that takes a date or a time apart, value by value.
class CFormulaFunctionDatePart : public CFormulaFunction {
public:
    int Evaluate(int32_t* status, int32_t record) override;

protected:
    CFormulaFunctionDatePart(uint32_t subkind, const char* displayText) : CFormulaFunction(subkind, displayText, 1) {}
    virtual std::string Apply(const std::string& value) const = 0;
};

class CFormulaFunctionDateYear : public CFormulaFunctionDatePart {
public:
    CFormulaFunctionDateYear();

protected:
    std::string Apply(const std::string& value) const override;
};

class CFormulaFunctionDateMonth : public CFormulaFunctionDatePart {
public:
    CFormulaFunctionDateMonth();

protected:
    std::string Apply(const std::string& value) const override;
};

class CFormulaFunctionDateDay : public CFormulaFunctionDatePart {
public:
    CFormulaFunctionDateDay();

protected:
    std::string Apply(const std::string& value) const override;
};

class CFormulaFunctionDateHour : public CFormulaFunctionDatePart {
public:
    CFormulaFunctionDateHour();

protected:
    std::string Apply(const std::string& value) const override;
};

class CFormulaFunctionDateMinute : public CFormulaFunctionDatePart {
public:
    CFormulaFunctionDateMinute();

protected:
    std::string Apply(const std::string& value) const override;
};

class CFormulaFunctionDateSecond : public CFormulaFunctionDatePart {
public:
    CFormulaFunctionDateSecond();

protected:
    std::string Apply(const std::string& value) const override;
};

class CFormulaFunctionDateDayofyear : public CFormulaFunctionDatePart {
public:
    CFormulaFunctionDateDayofyear();

protected:
    std::string Apply(const std::string& value) const override;
};

class CFormulaFunctionDateDayofweek : public CFormulaFunctionDatePart {
public:
    CFormulaFunctionDateDayofweek();

protected:
    std::string Apply(const std::string& value) const override;
};

} // namespace formula
