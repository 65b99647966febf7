#pragma once
// The formula component through its dispatch interface: each operation one call by
// identifier. A call without a bound component or one that fails returns its failure and
// leaves the result's default.

#include "platform/com/Dispatch.h"

#include <string>

class CFormulaDriver : public plat::DispatchDriver {
public:
    using plat::DispatchDriver::DispatchDriver;

    HRESULT GetReturnData(std::string* value); // 1
    HRESULT SetReturnData(const std::string& value);
    HRESULT InitFormula(IUnknown* database, BOOL* result);                   // 2
    HRESULT ResetFieldList();                                                // 3
    HRESULT OpenFormula(LONG id, LONG* result);                              // 4
    HRESULT NewFormula(LONG* result);                                        // 5
    HRESULT Serialize(intptr_t archive);                                     // 6
    HRESULT DeleteFormula(LONG id, LONG* result);                            // 7
    HRESULT RenameFormula(LONG id, const std::string& name, LONG* result);   // 8
    HRESULT ExecuteFormula(LONG id, LONG record, LONG* result);              // 9
    HRESULT GetFormulaCount(LONG* result);                                   // 10
    HRESULT GetFormulaIDbyIndex(LONG index, LONG* result);                   // 11
    HRESULT GetFormulaNameByID(LONG id, BOOL* result);                       // 12
    HRESULT GetFormulaNameByIndex(LONG index, BOOL* result);                 // 13
    HRESULT ResetDesign(LONG value);                                         // 14
    HRESULT InvokeFormula(LONG key1, LONG key2, LONG record, BOOL* result);  // 15
    HRESULT DetachFormula(LONG key1, LONG key2, LONG* result);               // 16
    HRESULT AttachFormula(LONG key1, LONG key2, LONG formula, LONG* result); // 17
    HRESULT EnableRunning(LONG enable);                                      // 18
    HRESULT CalcConstFormula(BOOL* result);                                  // 19
    HRESULT ResetMap(std::string* result);                                   // 20
};

// The outside data-exchange component: only the two members the designer calls.
class CDataExchangeDriver : public plat::DispatchDriver {
public:
    using plat::DispatchDriver::DispatchDriver;

    HRESULT SetDatabase(IUnknown* database); // 4, property put
    HRESULT Run(intptr_t window);            // 9
};
