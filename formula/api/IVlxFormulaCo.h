#pragma once
// The formula component "Karvatek.FormulaComponent" (library Calcwise) is driven through
// its dispatch interface IVlxFormulaCo, by dispatch identifier; there is no type library.
//
// Arguments and results as automation sees them: long is VT_I4, BOOL is VT_BOOL, strings
// are VT_BSTR (UTF-8). Serialize takes the address of the caller's open plat::Archive as
// a pointer-sized value (VT_INT_PTR); an archive error fails the call with
// DISP_E_EXCEPTION and a failed load leaves the component as it was.

#include "platform/com/ComBase.h"

// {D79D3231-9370-11D3-A096-444553540000}
inline const IID IID_IVlxFormulaCo = {0xD79D3231, 0x9370, 0x11D3, {0xA0, 0x96, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// {D79D3232-9370-11D3-A096-444553540000}
inline const CLSID CLSID_VlxFormulaCo = {0xD79D3232, 0x9370, 0x11D3, {0xA0, 0x96, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
inline constexpr const char* kFormulaComponentProgId = "Karvatek.FormulaComponent";

// How deeply the nodes of one formula may nest: a stream holding deeper nodes is refused,
// and an editor must not build them. Calls between formulas are not nesting.
inline constexpr int kMaxFormulaNesting = 128;

enum VlxFormulaDispId : DISPID {
    DISPID_FML_RETURNDATA = 1,             // property BSTR: the last text result or name
    DISPID_FML_INITFORMULA = 2,            // (IUnknown* database) -> BOOL
    DISPID_FML_RESETFIELDLIST = 3,         // ()
    DISPID_FML_OPENFORMULA = 4,            // (long id) -> long
    DISPID_FML_NEWFORMULA = 5,             // () -> long
    DISPID_FML_SERIALIZE = 6,              // (pointer-sized archive address)
    DISPID_FML_DELETEFORMULA = 7,          // (long id) -> long
    DISPID_FML_RENAMEFORMULA = 8,          // (long id, BSTR name) -> long
    DISPID_FML_EXECUTEFORMULA = 9,         // (long id, long record) -> long
    DISPID_FML_GETFORMULACOUNT = 10,       // () -> long
    DISPID_FML_GETFORMULAIDBYINDEX = 11,   // (long index) -> long
    DISPID_FML_GETFORMULANAMEBYID = 12,    // (long id) -> BOOL
    DISPID_FML_GETFORMULANAMEBYINDEX = 13, // (long index) -> BOOL
    DISPID_FML_RESETDESIGN = 14,           // (long ignored)
    DISPID_FML_INVOKEFORMULA = 15,         // (long key1, long key2, long record) -> BOOL
    DISPID_FML_DETACHFORMULA = 16,         // (long key1, long key2) -> long
    DISPID_FML_ATTACHFORMULA = 17,         // (long key1, long key2, long formulaId) -> long
    DISPID_FML_ENABLERUNNING = 18,         // (BOOL)
    DISPID_FML_CALCCONSTFORMULA = 19,      // () -> BOOL
    DISPID_FML_RESETMAP = 20,              // () -> BSTR: empty, or the circular-reference report
    DISPID_FML_CALCALLFORMULA = 21,        // () -> BOOL: runs every attached formula; FALSE: none
    // (IUnknown* form document, or null): the form whose ITableColumnHeaders names the
    // table columns of the Formula Editor's field palette. Not held; the form passes null
    // before it releases the component.
    DISPID_FML_SETFORMDOCUMENT = 22,
    // (BOOL hold): TRUE starts holding the messages that tell of a stopped run (a bound
    // met, a circular reference refused), FALSE ends it and shows each stop held once, in
    // the order met. A caller that runs the formulas for many record sets at once (an
    // import) holds them, so a formula that stops in many record sets is told of once, in
    // one message that names those record sets and the fields left without results there.
    // Holds nest; each TRUE needs its FALSE.
    DISPID_FML_HOLDMESSAGES = 23,
    // (long key1, long key2) -> BOOL: whether a formula computes with that field's stored text
    // as a number (arithmetic, a mathematical or financial function, SUM, AVG, MAX, MIN), so
    // that what the user types there is kept as a number.
    DISPID_FML_READSFIELDASNUMBER = 24,
};
