#pragma once
// The run engine: attachments of formulas to database fields, the run plan that orders
// the attached formulas after the formulas they depend on and refuses circular
// references, and the recalculation after a field changed.

#include "formula/FmlRunInfo.h"
#include "formula/FormulaMessages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat {
class Archive;
}

namespace formula {

class FormulaSet;
class Recalculation;
using CallPath = std::vector<uint32_t>;

class CFormulaRun {
public:
    explicit CFormulaRun(FormulaSet& owner) : m_owner(owner) {}
    CFormulaRun(const CFormulaRun&) = delete;
    CFormulaRun& operator=(const CFormulaRun&) = delete;

    FormulaSet& Owner() const { return m_owner; }
    const std::vector<std::unique_ptr<FieldAttachment>>& AttachmentList() const { return m_attachments; }
    const std::vector<std::unique_ptr<CFmlRunInfo>>& RunRecords() const { return m_records; }
    // Where the runs tell of their stops; a batch of runs holds them.
    FormulaMessageHold& Messages() { return m_messages; }

    // Builds the plan for every formula. A circular reference gives false, its report and
    // an empty plan.
    bool BuildRunPlan(std::string* report);
    void ReportCycle(const CallPath& path, std::string* report) const;

    // 1 when attached and planned; 0 for an unknown formula or a circular reference
    // (reported in a message box; the field keeps its earlier attachment, or none, and the
    // plan is built without the refused one).
    int32_t Attach(int32_t key1, int32_t key2, uint32_t formulaId);
    uint32_t Detach(int32_t key1, int32_t key2);
    FieldAttachment* FindAttachment(int32_t key1, int32_t key2) const;
    CFormulaBeginEnd* FindAttachedFormula(int32_t key1, int32_t key2) const;
    // Refreshes the column indexes and drops attachments whose column or formula is gone.
    void PruneAttachments();
    // Drops a deleted formula's attachments, its run record and the records of every
    // formula that depends on it.
    void DropFormula(uint32_t formulaId);

    // Runs the attached formulas that depend on the changed field; false when none does.
    bool Invoke(int32_t key1, int32_t key2, int32_t record);
    // Runs the attached formulas that depend on no field; false when there is none.
    bool CalcConst();
    // Runs every attached formula in plan order, a table column's for every row, for a
    // record set whose values all arrived at once (an import); false when none is attached.
    bool CalcAll();

    bool GetCachedValue(uint32_t formulaId, int32_t record, std::string* value) const;
    void ClearRunRecords();
    CFmlRunInfo* FindRunRecord(uint32_t formulaId) const;

    // The attachment part of the formula stream.
    void WriteAttachments(plat::Archive& ar) const;
    static std::vector<FieldAttachment> ReadAttachments(plat::Archive& ar);
    // Replaces the attachments by loaded ones and discards the run records.
    void ReplaceAttachments(const std::vector<FieldAttachment>& loaded);

private:
    // False (and the path cut to the cycle) when formulaId is already on the path.
    static bool CheckCallPath(CallPath& path, uint32_t formulaId);
    // Plans a formula and every unplanned formula it depends on, depth first on an
    // explicit stack, so chains of any length plan without deep recursion. False on a
    // circular reference, with the path cut to the cycle.
    bool PlanFormula(CFormulaBeginEnd& root, CallPath& path);
    CFmlRunInfo& AppendRecord(std::unique_ptr<CFmlRunInfo> record);
    // Runs the candidates in plan order. A formula stopped at an evaluation bound puts
    // back every field it wrote and the formulas that depend on it do not run; the others
    // compute, and the stop is told with the fields it left without their results.
    void RunRecordsFor(const std::vector<CFmlRunInfo*>& candidates, int32_t record, bool allRows);
    // The formula's results for its attachments; false when a bound stopped it.
    bool RunAttachments(const CFmlRunInfo& info, Recalculation& recalculation, int32_t record, bool allRows);
    void StoreResult(int result, int32_t row, int32_t column);

    FormulaSet& m_owner;
    std::vector<std::unique_ptr<FieldAttachment>> m_attachments;
    std::vector<std::unique_ptr<CFmlRunInfo>> m_records;
    std::unordered_map<uint32_t, CFmlRunInfo*> m_recordById;
    FormulaMessageHold m_messages;
};

} // namespace formula
