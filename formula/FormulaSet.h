#pragma once
// The formulas of one form document and everything they work with: variables, the field
// list, the operator and function palettes, the database, the running switch and the
// run engine. The dispatch object CVlxFormulaCo is a thin shell over this class.

#include "formula/FormulaDatabase.h"
#include "formula/FormulaRun.h"
#include "formula/NodeFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plat {
class Archive;
}

namespace formula {

class CFormulaBeginEnd;
class CFormulaVariable;

using ReservedRecord = std::array<uint32_t, 3>;

class FormulaSet {
public:
    FormulaSet();
    ~FormulaSet();
    FormulaSet(const FormulaSet&) = delete;
    FormulaSet& operator=(const FormulaSet&) = delete;

    // Binds the database (not owned; the document keeps it alive), switches running on
    // and copies the database's help paths into the library's.
    void Init(FormulaDatabase* database);
    bool IsInitialised() const { return m_initialised; }
    FormulaDatabase* Database() const { return m_database; }
    bool IsRunning() const { return m_running; }
    void EnableRunning(bool running) { m_running = running; }
    // Forgets everything the object owns and the database (the object's final release).
    void Clear();

    void ResetFieldList();
    const std::vector<FieldColumn>& FieldList() const { return m_fieldList; }
    void ResetDesign();
    const NodeList& OperatorPalette() const { return m_operatorPalette; }
    const NodeList& FunctionPalette() const { return m_functionPalette; }

    const std::vector<std::unique_ptr<CFormulaBeginEnd>>& Formulas() const { return m_formulas; }
    const std::vector<std::unique_ptr<CFormulaVariable>>& Variables() const { return m_variables; }
    CFormulaBeginEnd* FindFormula(uint32_t id) const;
    CFormulaVariable* FindVariable(uint32_t id) const;
    // Appends the root; a name that another formula has (ignoring case) becomes
    // "name_n" with the smallest free n. False when the name was changed.
    bool AddFormula(std::unique_ptr<CFormulaBeginEnd> root);
    // Appends the variable, numbering its name after the variables whose names begin
    // with it. False when the name was changed.
    bool AddVariable(std::unique_ptr<CFormulaVariable> variable);
    bool RemoveVariable(uint32_t id);
    bool VariableNameExists(const std::string& name, const CFormulaBase* ignore) const;

    // Dispatch members over the lists.
    uint32_t DeleteFormula(uint32_t id);
    uint32_t RenameFormula(uint32_t id, const std::string& name);
    int32_t FormulaIdByIndex(int32_t index) const;
    bool FormulaNameById(uint32_t id);
    bool FormulaNameByIndex(int32_t index);
    uint32_t ExecuteFormula(uint32_t id, int32_t record);
    uint32_t OpenFormula(uint32_t id);
    uint32_t NewFormula();
    bool EditFormula(CFormulaBeginEnd& root);

    // Evaluates a formula for a record; the result code (0 when missing or its last
    // syntax check failed).
    int RunFormula(uint32_t id, int32_t record);

    CFormulaRun& Run() { return m_run; }
    const std::vector<ReservedRecord>& Reserved() const { return m_reserved; }

    std::string& ReturnData() { return m_returnData; }

    // Reads or writes the formula stream. A load that fails leaves everything as it was
    // and rethrows the archive exception.
    void Serialize(plat::Archive& ar);

private:
    friend class FormulaStream;

    CFormulaRun m_run;
    bool m_initialised = false;
    std::vector<FieldColumn> m_fieldList;
    NodeList m_operatorPalette;
    NodeList m_functionPalette;
    std::vector<std::unique_ptr<CFormulaBeginEnd>> m_formulas;
    std::vector<std::unique_ptr<CFormulaVariable>> m_variables;
    FormulaDatabase* m_database = nullptr;
    bool m_running = false;
    std::vector<ReservedRecord> m_reserved;
    std::string m_returnData;
    // Formulas by id (the first of the list for a repeated id) and the case-folded names in
    // use, rebuilt after the list changed, so that long chains find their formulas and new
    // names are checked in constant time.
    void RefreshIndexes() const;
    mutable std::unordered_map<uint32_t, CFormulaBeginEnd*> m_formulaIndex;
    mutable std::unordered_set<std::string> m_nameKeys;
    mutable bool m_formulaIndexStale = true;
};

} // namespace formula
