/*
 * Turns type and subkind codes into new formula nodes, and fills the operator and function
 * palettes. Two constant tables pair each subkind with a function that makes its class, and both
 * the lookup by code and the palettes read them, so one row serves both uses. CreateFormulaNode
 * picks the class from the type code and goes to a table only for operators and functions. The
 * order of the rows is the order of the palette, which is why the tables are not sorted by
 * subkind.
 */
#include "formula/NodeFactory.h"

#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaCall.h"
#include "formula/FormulaConst.h"
#include "formula/FormulaField.h"
#include "formula/FormulaVariable.h"
#include "formula/FunctionsAggregate.h"
#include "formula/FunctionsDate.h"
#include "formula/FunctionsFinancial.h"
#include "formula/FunctionsMath.h"
#include "formula/FunctionsString.h"
#include "formula/OperatorsBasic.h"
#include "formula/OperatorsCompare.h"
#include "formula/OperatorsControl.h"
#include "formula/OperatorsLogic.h"
#include "formula/OperatorsMath.h"
#include "formula/OperatorsString.h"

namespace formula {

namespace {

// A plain function pointer rather than a std::function, so that the tables can be constexpr.
template <class Base>
using Maker = std::unique_ptr<Base> (*)();

// Adapts the construction of T to the one signature a table can hold: the pointer to T converts to
// a pointer to Base on return. T must be complete and default-constructible here, hence the many
// includes above.
template <class Base, class T>
std::unique_ptr<Base> Make()
{
    return std::make_unique<T>();
}

struct OperatorEntry {
    // Must be unique within its table, since the lookup stops at the first match. It should equal
    // the subkind that the class hands to its base constructor, as 0xA0002 does for PMT; otherwise
    // a node made by code would report another one.
    uint32_t subkind;
    Maker<CFormulaOperator> make;
};

// Every operator class, in palette order; CASE last, since the palette leaves it out.
constexpr OperatorEntry kOperators[] = {
    {0x10001, Make<CFormulaOperator, CFormulaOperatorAssignment>},
    {0x10002, Make<CFormulaOperator, CFormulaOperatorReturn>},
    {0x20001, Make<CFormulaOperator, CFormulaOperatorMathAdd>},
    {0x20002, Make<CFormulaOperator, CFormulaOperatorMathSub>},
    {0x20003, Make<CFormulaOperator, CFormulaOperatorMathMul>},
    {0x20004, Make<CFormulaOperator, CFormulaOperatorMathDiv>},
    {0x20005, Make<CFormulaOperator, CFormulaOperatorMathMod>},
    {0x20007, Make<CFormulaOperator, CFormulaOperatorMathPow>},
    {0x20006, Make<CFormulaOperator, CFormulaOperatorMathNeg>},
    {0x30001, Make<CFormulaOperator, CFormulaOperatorCompEqual>},
    {0x30002, Make<CFormulaOperator, CFormulaOperatorCompDiff>},
    {0x30003, Make<CFormulaOperator, CFormulaOperatorCompOver>},
    {0x30004, Make<CFormulaOperator, CFormulaOperatorCompBelow>},
    {0x30005, Make<CFormulaOperator, CFormulaOperatorCompEqualOver>},
    {0x30006, Make<CFormulaOperator, CFormulaOperatorCompEqualBelow>},
    {0x50001, Make<CFormulaOperator, CFormulaOperatorStrAdd>},
    {0x50002, Make<CFormulaOperator, CFormulaOperatorStrElement>},
    {0x40001, Make<CFormulaOperator, CFormulaOperatorLogAnd>},
    {0x40002, Make<CFormulaOperator, CFormulaOperatorLogOr>},
    {0x40003, Make<CFormulaOperator, CFormulaOperatorLogNot>},
    {0x40004, Make<CFormulaOperator, CFormulaOperatorLogIf>},
    {0x40005, Make<CFormulaOperator, CFormulaOperatorLogElse>},
    {0x40006, Make<CFormulaOperator, CFormulaOperatorLogSwitch>},
    {0x40007, Make<CFormulaOperator, CFormulaOperatorLogCase>},
};
// One less than the rows of kOperators, which leaves out the CASE row at the end. A new operator
// meant for the palette goes before CASE and raises this by one; a row added after CASE can be
// made by code but is not offered.
constexpr size_t kPaletteOperators = 23;

// The same pairing for functions. There is no separate palette count here, so every row added to
// kFunctions is offered.
struct FunctionEntry {
    uint32_t subkind;
    Maker<CFormulaFunction> make;
};

// The offered functions in palette order (SUMALL and AVGALL are not made from headers).
constexpr FunctionEntry kFunctions[] = {
    {0x60001, Make<CFormulaFunction, CFormulaFunctionMathAbs>},
    {0x60002, Make<CFormulaFunction, CFormulaFunctionMathLog>},
    {0x60003, Make<CFormulaFunction, CFormulaFunctionMathExp>},
    {0x60004, Make<CFormulaFunction, CFormulaFunctionMathInt>},
    {0x60005, Make<CFormulaFunction, CFormulaFunctionMathLn>},
    {0x60006, Make<CFormulaFunction, CFormulaFunctionMathRound>},
    {0x60007, Make<CFormulaFunction, CFormulaFunctionMathSqrt>},
    {0x60008, Make<CFormulaFunction, CFormulaFunctionMathPi>},
    {0x70002, Make<CFormulaFunction, CFormulaFunctionAggrAvg>},
    {0x70001, Make<CFormulaFunction, CFormulaFunctionAggrSum>},
    {0x70003, Make<CFormulaFunction, CFormulaFunctionAggrMax>},
    {0x70004, Make<CFormulaFunction, CFormulaFunctionAggrMin>},
    {0x70005, Make<CFormulaFunction, CFormulaFunctionAggrCount>},
    {0x80001, Make<CFormulaFunction, CFormulaFunctionStrLength>},
    {0x80004, Make<CFormulaFunction, CFormulaFunctionStrTrim>},
    {0x80003, Make<CFormulaFunction, CFormulaFunctionStrLtrim>},
    {0x80002, Make<CFormulaFunction, CFormulaFunctionStrRtrim>},
    {0x80008, Make<CFormulaFunction, CFormulaFunctionStrLeft>},
    {0x80009, Make<CFormulaFunction, CFormulaFunctionStrRight>},
    {0x8000A, Make<CFormulaFunction, CFormulaFunctionStrMid>},
    {0x8000B, Make<CFormulaFunction, CFormulaFunctionStrReplace>},
    {0x80005, Make<CFormulaFunction, CFormulaFunctionStrUpper>},
    {0x80006, Make<CFormulaFunction, CFormulaFunctionStrLower>},
    {0x80007, Make<CFormulaFunction, CFormulaFunctionStrReverse>},
    {0x90001, Make<CFormulaFunction, CFormulaFunctionDateGetdate>},
    {0x90002, Make<CFormulaFunction, CFormulaFunctionDateGettime>},
    {0x90005, Make<CFormulaFunction, CFormulaFunctionDateYear>},
    {0x90004, Make<CFormulaFunction, CFormulaFunctionDateMonth>},
    {0x90003, Make<CFormulaFunction, CFormulaFunctionDateDay>},
    {0x90006, Make<CFormulaFunction, CFormulaFunctionDateHour>},
    {0x90007, Make<CFormulaFunction, CFormulaFunctionDateMinute>},
    {0x90008, Make<CFormulaFunction, CFormulaFunctionDateSecond>},
    {0x90009, Make<CFormulaFunction, CFormulaFunctionDateDayofyear>},
    {0x9000A, Make<CFormulaFunction, CFormulaFunctionDateDayofweek>},
    {0xA0001, Make<CFormulaFunction, CFormulaFunctionFinFV>},
    {0xA0003, Make<CFormulaFunction, CFormulaFunctionFinPV>},
    {0xA0002, Make<CFormulaFunction, CFormulaFunctionFinPMT>},
};

} // namespace

// Searches the whole table, CASE included, so an operator that the palette omits can still be made
// by its code.
std::unique_ptr<CFormulaOperator> CreateOperatorNode(uint32_t subkind)
{
    // A linear search is needed because the rows are not in numeric order: 0x20007 stands before
    // 0x20006.
    for (const OperatorEntry& entry : kOperators)
        if (entry.subkind == subkind) return entry.make();
    return nullptr;
}

std::unique_ptr<CFormulaFunction> CreateFunctionNode(uint32_t subkind)
{
    for (const FunctionEntry& entry : kFunctions)
        if (entry.subkind == subkind) return entry.make();
    // Callers must test for null, which is what a subkind without a row gives.
    return nullptr;
}

// Reads header[0] as the type and header[1] as the subkind, so the array must hold both values.
// The subkind is looked at only for operators and functions. The node is default-constructed:
// nothing beyond the two codes is used here, and any further content has to be filled in
// afterwards.
std::unique_ptr<CFormulaBase> CreateFormulaNode(const uint32_t header[2])
{
    switch (header[0]) {
    case kTypePlaceholder: return std::make_unique<CFormulaBase>();
    case kTypeField: return std::make_unique<CFormulaField>();
    // The returned pointer to the operator converts to one to CFormulaBase, and a null passes
    // through unchanged.
    case kTypeOperator: return CreateOperatorNode(header[1]);
    case kTypeFunction: return CreateFunctionNode(header[1]);
    case kTypeVariable: return std::make_unique<CFormulaVariable>();
    case kTypeCall: return std::make_unique<CFormulaCall>();
    case kTypeConst: return std::make_unique<CFormulaConst>();
    case kTypeBlock: return std::make_unique<CFormulaBeginEnd>();
    default: return nullptr;
    }
}

// Appends to the list without clearing it, so filling the same list twice doubles the entries. The
// list owns the new nodes.
void BuildOperatorPalette(NodeList& palette)
{
    // Bounded by the count and not by the table size, which is what keeps CASE out.
    for (size_t i = 0; i < kPaletteOperators; ++i) palette.push_back(kOperators[i].make());
}

// Appends in the same way, one node for each row of kFunctions.
void BuildFunctionPalette(NodeList& palette)
{
    for (const FunctionEntry& entry : kFunctions) palette.push_back(entry.make());
}

} // namespace formula
