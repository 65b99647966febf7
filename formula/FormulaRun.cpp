/*
 * Computes database fields from the formulas attached to them and keeps those computations in
 * dependency order. A build walks each formula's dependencies depth first and appends a run record
 * once everything it depends on has one, so the order of m_records is itself the run order.
 * Invoke, CalcConst and CalcAll pick attached records from that list, and RunRecordsFor evaluates
 * them and writes the results into the fields. Records hold raw pointers to attachments that
 * m_attachments owns, so an attachment must leave the records before it is destroyed. Until a
 * build has succeeded, the run calls find nothing to do.
 */
#include "formula/FormulaRun.h"

#include "formula/AggregateCache.h"
#include "formula/EvalState.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaDatabase.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaStrings.h"
#include "formula/FormulaText.h"
#include "formula/Recalculation.h"
#include "formula/RecalculationStops.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace formula {

bool CFormulaRun::BuildRunPlan(std::string* report)
{
    // The records go first, so that PruneAttachments can delete attachments while no record points
    // at them. Pruning then refreshes each attachment's root and column index before any formula
    // is planned.
    ClearRunRecords();
    if (report) report->clear();
    PruneAttachments();

    CallPath path;
    for (const auto& root : m_owner.Formulas()) {
        // A formula reached earlier as a dependency already has its record. If A calls B, planning
        // A appends B and then A, and the loop passes over B when it gets there.
        if (FindRunRecord(root->FormulaId())) continue;
        path.clear();
        if (PlanFormula(*root, path)) continue;
        // A circular reference leaves no formula planned: nothing recalculates until the
        // cycle is gone and a build succeeds.
        ClearRunRecords();
        // PlanFormula has cut the path to the cycle itself, so the report leaves out the formulas
        // that merely lead into it.
        if (report) ReportCycle(path, report);
        return false;
    }
    // The flags wait until the whole plan stands, and they are set in plan order, so a record's
    // sources come before the record.
    for (const auto& record : m_records) record->UpdateFlags();
    return true;
}

void CFormulaRun::ReportCycle(const CallPath& path, std::string* report) const
{
    if (path.empty()) return;
    auto nameOf = [this](uint32_t id) {
        const CFormulaBeginEnd* root = m_owner.FindFormula(id);
        return root ? root->Name() : std::string();
    };
    FormulaDatabase* database = m_owner.Database();

    *report = FormatMessage(strings::kCircularReference, nameOf(path.front())) + "\r\n";
    // The start of the cycle is moved to the end to show it closing. For the path 1, 2, 3 the
    // headline names 1 and the lines below name 2, 3 and 1.
    CallPath order(path.begin() + 1, path.end());
    order.push_back(path.front());
    for (const uint32_t id : order) {
        *report += "\r\n";
        *report += strings::kFormula;
        *report += " {" + nameOf(id) + "}";
        std::vector<const FieldAttachment*> fields;
        for (const auto& attachment : m_attachments)
            if (attachment->formulaId == id) fields.push_back(attachment.get());
        // A formula in the cycle need not be attached to a field; its line then ends after the
        // name.
        if (fields.empty()) continue;
        *report += " ( ";
        *report += strings::kDataField;
        *report += ": ";
        for (size_t i = 0; i < fields.size(); ++i) {
            std::string column;
            if (database) database->GetColumnName(fields[i]->key1, fields[i]->key2, &column);
            if (i > 0) *report += ", ";
            *report += "{" + column + "}";
        }
        *report += " )";
    }
}

int32_t CFormulaRun::Attach(int32_t key1, int32_t key2, uint32_t formulaId)
{
    CFormulaBeginEnd* root = m_owner.FindFormula(formulaId);
    if (!root) return 0;
    // The -1 is the column index, which PruneAttachments looks up during the build. A key2 above 0
    // marks the field as a table column.
    auto attachment = std::make_unique<FieldAttachment>();
    *attachment = {key1, key2, -1, key2 > 0 ? 1 : 0, formulaId, root};
    // Ownership moves into the list below; this pointer is only for finding the new attachment
    // again if the build refuses it.
    const FieldAttachment* added = attachment.get();
    // The new attachment takes the place of the field's earlier one, which comes back
    // when the new one makes a circular reference. The plan is built anew either way.
    std::unique_ptr<FieldAttachment> earlier;
    const auto same = std::find_if(m_attachments.begin(), m_attachments.end(),
                                   [&](const auto& a) { return a->key1 == key1 && a->key2 == key2; });
    // The swap keeps the field's position in the list. The replaced attachment must stay alive in
    // earlier, because records of the former plan may point at it until the build clears them.
    if (same != m_attachments.end()) earlier = std::exchange(*same, std::move(attachment));
    else m_attachments.push_back(std::move(attachment));

    std::string report;
    if (BuildRunPlan(&report)) return 1;
    // Refused: the field keeps what it had, and the other formulas keep computing.
    auto at =
        std::find_if(m_attachments.begin(), m_attachments.end(), [added](const auto& a) { return a.get() == added; });
    // The build may have pruned the new attachment already, hence the search. After the erase, at
    // marks the place it held, so the earlier attachment returns to its old position; if nothing
    // was found, at is the end and the earlier one is appended.
    if (at != m_attachments.end()) at = m_attachments.erase(at);
    if (earlier) m_attachments.insert(at, std::move(earlier));
    // The refused build left no plan, so a second one is needed for the restored list. It asks for
    // no report, since the first one is what gets told.
    BuildRunPlan(nullptr);
    m_messages.Tell(report, report);
    return 0;
}

uint32_t CFormulaRun::Detach(int32_t key1, int32_t key2)
{
    FieldAttachment* attachment = FindAttachment(key1, key2);
    if (!attachment) return 0;
    // The id is copied now because the erase below destroys the attachment. The run record stays
    // in the plan, as other formulas may depend on this one.
    const uint32_t formulaId = attachment->formulaId;
    for (const auto& record : m_records) record->DropAttachment(attachment);
    std::erase_if(m_attachments, [attachment](const auto& a) { return a.get() == attachment; });
    return formulaId;
}

FieldAttachment* CFormulaRun::FindAttachment(int32_t key1, int32_t key2) const
{
    for (const auto& attachment : m_attachments)
        if (attachment->key1 == key1 && attachment->key2 == key2) return attachment.get();
    return nullptr;
}

CFormulaBeginEnd* CFormulaRun::FindAttachedFormula(int32_t key1, int32_t key2) const
{
    const FieldAttachment* attachment = FindAttachment(key1, key2);
    return attachment ? attachment->root : nullptr;
}

void CFormulaRun::PruneAttachments()
{
    FormulaDatabase* database = m_owner.Database();
    std::erase_if(m_attachments, [&](const std::unique_ptr<FieldAttachment>& attachment) {
        // Without a database every column index becomes -1, so all attachments are dropped.
        attachment->columnIndex = database ? database->FindColumnByKey(attachment->key1, attachment->key2) : -1;
        attachment->root = m_owner.FindFormula(attachment->formulaId);
        const bool dead = attachment->columnIndex < 0 || !attachment->root;
        if (dead)
            for (const auto& record : m_records) record->DropAttachment(attachment.get());
        return dead;
    });
}

void CFormulaRun::DropFormula(uint32_t formulaId)
{
    std::vector<FieldAttachment*> dropped;
    for (const auto& attachment : m_attachments)
        if (attachment->formulaId == formulaId) dropped.push_back(attachment.get());
    for (const auto& record : m_records)
        for (const FieldAttachment* attachment : dropped) record->DropAttachment(attachment);
    // The records have let go of these attachments above, so destroying them leaves no dangling
    // pointer in the plan.
    std::erase_if(m_attachments, [formulaId](const auto& a) { return a->formulaId == formulaId; });
    const CFmlRunInfo* gone = FindRunRecord(formulaId);
    if (!gone) return;
    // Every record that refers to it goes too, and so, in plan order, every record that
    // refers to a dropped one: those formulas are planned again by the next build.
    std::unordered_set<const CFmlRunInfo*> unplanned{gone};
    // One pass is enough because sources precede their users. With the plan A, B, C, where B uses
    // A and C uses B, dropping A marks B and then C.
    for (const auto& record : m_records) {
        const auto& sources = record->Sources();
        if (std::any_of(sources.begin(), sources.end(), [&](const CFmlRunInfo* s) { return unplanned.contains(s); }))
            unplanned.insert(record.get());
    }
    std::erase_if(m_records, [&](const auto& r) {
        if (!unplanned.contains(r.get())) return false;
        // The id index entry must go while the record still exists to give its id; afterwards the
        // map would point at a destroyed record.
        m_recordById.erase(r->FormulaId());
        return true;
    });
}

bool CFormulaRun::Invoke(int32_t key1, int32_t key2, int32_t record)
{
    // Plan order puts every formula after those it depends on, so one pass finds all
    // that reach the field, directly or through other formulas.
    std::unordered_set<const CFmlRunInfo*> reaching;
    std::vector<CFmlRunInfo*> candidates;
    for (const auto& info : m_records) {
        const auto& sources = info->Sources();
        if (!info->FindDependency(key1, key2) &&
            std::none_of(sources.begin(), sources.end(), [&](const CFmlRunInfo* s) { return reaching.contains(s); }))
            continue;
        // Formulas without an attachment are marked too, because an attached one may reach the
        // field only through them. They do not become candidates, as they have no field to write.
        reaching.insert(info.get());
        if (info->Attached()) candidates.push_back(info.get());
    }
    if (candidates.empty()) return false;
    RunRecordsFor(candidates, record, false);
    return true;
}

bool CFormulaRun::CalcConst()
{
    std::vector<CFmlRunInfo*> candidates;
    // No field change would ever trigger a formula without field dependencies, so these are
    // computed here. A record that reports a constant source is taken as well, even if it has
    // dependencies.
    for (const auto& info : m_records)
        if (info->Attached() && (!info->HasDependencies() || info->ConstantSource())) candidates.push_back(info.get());
    if (candidates.empty()) return false;
    RunRecordsFor(candidates, 0, true);
    return true;
}

bool CFormulaRun::CalcAll()
{
    std::vector<CFmlRunInfo*> candidates;
    for (const auto& info : m_records)
        if (info->Attached()) candidates.push_back(info.get());
    if (candidates.empty()) return false;
    // Record 0 serves the attachments that are not table columns; the true flag makes table
    // columns run for every row.
    RunRecordsFor(candidates, 0, true);
    return true;
}

void CFormulaRun::RunRecordsFor(const std::vector<CFmlRunInfo*>& candidates, int32_t record, bool allRows)
{
    FormulaDatabase* database = m_owner.Database();
    if (!database) return;
    // Declared outside the inner block so that it outlives the recalculation: the aggregate cache
    // scope and the recalculation have ended by the time Tell sends the messages.
    RecalculationStops stops(m_records, *database);
    {
        AggregateCacheScope aggregates(*database);
        // Each formula for each row gets the evaluation bounds of its own, so a table that
        // grows computes. A formula stopped at one puts back every field it wrote, and the
        // formulas that depend on it do not run, so no result is ever seen that was made
        // from a half-finished one; the formulas that do not depend on it compute.
        Recalculation recalculation(m_owner);
        for (CFmlRunInfo* info : candidates) {
            if (stops.Skip(*info)) continue;
            // Keep comes only after all attachments and rows of the formula succeeded. If row 7 of
            // a column is stopped, the writes to rows 0 to 6 have not been kept yet.
            if (RunAttachments(*info, recalculation, record, allRows)) recalculation.Keep();
            else stops.Stopped(*info, recalculation.StopReason());
        }
    }
    stops.Tell(m_messages);
}

bool CFormulaRun::RunAttachments(const CFmlRunInfo& info, Recalculation& recalculation, int32_t record, bool allRows)
{
    FormulaDatabase& database = *m_owner.Database();
    auto run = [&](const FieldAttachment& attachment, int32_t row) {
        return recalculation.Evaluate(*attachment.root, row,
                                      [&](int result) { StoreResult(result, row, attachment.columnIndex); });
    };
    // Copied: evaluation must not see the list change under it.
    const std::vector<FieldAttachment*> attachments = info.Attachments();
    for (const FieldAttachment* attachment : attachments) {
        if (!attachment->root) continue;
        // One changed row normally recomputes only that row. An aggregate draws on more than one
        // row, so a change in row 3 of 10 makes it run for rows 0 to 9; the single-field flag and
        // a full recalculation do the same.
        const bool everyRow = attachment->tableFlag && (info.Aggregate() || info.SingleField() || allRows);
        if (everyRow) {
            const int32_t rows = database.GetRowCount();
            for (int32_t row = 0; row < rows; ++row)
                if (!run(*attachment, row)) return false;
        } else if (!run(*attachment, record)) {
            return false;
        }
    }
    return true;
}

void CFormulaRun::StoreResult(int result, int32_t row, int32_t column)
{
    // Any other result code writes nothing, and the field keeps the value it had. A list is
    // reduced to one value by SingleValue.
    if (result != kScalar && result != kList) return;
    if (FormulaDatabase* database = m_owner.Database()) WriteFieldValue(*database, row, column, SingleValue(result));
}

bool CFormulaRun::GetCachedValue(uint32_t formulaId, int32_t record, std::string* value) const
{
    // An unplanned formula has no record and gives false, which is the case for every formula
    // after a circular reference.
    const CFmlRunInfo* info = FindRunRecord(formulaId);
    return info && info->GetCachedValue(record, value);
}

void CFormulaRun::ClearRunRecords()
{
    // Both containers are emptied together, because the map holds raw pointers to the records the
    // vector owns.
    m_records.clear();
    m_recordById.clear();
}

CFmlRunInfo* CFormulaRun::FindRunRecord(uint32_t formulaId) const
{
    const auto it = m_recordById.find(formulaId);
    return it == m_recordById.end() ? nullptr : it->second;
}

CFmlRunInfo& CFormulaRun::AppendRecord(std::unique_ptr<CFmlRunInfo> record)
{
    // The reference is to the heap object, so it stays valid when the pointer moves into the
    // vector and when the vector grows. Appending fixes the formula's place in the run order.
    CFmlRunInfo& added = *record;
    m_recordById.emplace(added.FormulaId(), &added);
    m_records.push_back(std::move(record));
    return added;
}

bool CFormulaRun::CheckCallPath(CallPath& path, uint32_t formulaId)
{
    const auto it = std::find(path.begin(), path.end(), formulaId);
    if (it == path.end()) return true;
    // Drops what leads into the cycle: with the path 5, 8, 9 and the id 8, the path becomes 8, 9.
    path.erase(path.begin(), it);
    return false;
}

bool CFormulaRun::PlanFormula(CFormulaBeginEnd& root, CallPath& path)
{
    // One formula being planned. The index next remembers where to resume after a called formula
    // has been planned on top of it.
    struct Frame {
        std::unique_ptr<CFmlRunInfo> record;
        PlanSteps steps;
        size_t next = 0;
    };
    std::vector<Frame> stack;
    // Holds the same ids as path, so that the cycle test does not search a long path at every
    // step.
    std::unordered_set<uint32_t> onPath;
    auto enter = [&](CFormulaBeginEnd& formula) {
        Frame frame{std::make_unique<CFmlRunInfo>(*this, formula), {}, 0};
        frame.record->CollectAttachments();
        formula.CollectDependencies(*this, &frame.steps);
        path.push_back(formula.FormulaId());
        onPath.insert(formula.FormulaId());
        stack.push_back(std::move(frame));
    };

    enter(root);
    while (!stack.empty()) {
        Frame& top = stack.back();
        // All dependencies are done, so the record may be appended. If A calls B and B calls C,
        // the frames are pushed A, B, C and the records appended C, B, A.
        if (top.next == top.steps.size()) {
            CFmlRunInfo& done = AppendRecord(std::move(top.record));
            onPath.erase(done.FormulaId());
            path.pop_back();
            stack.pop_back();
            // The caller moved past the step that led here before entering it, so the merge has to
            // happen now.
            if (!stack.empty()) stack.back().record->MergeFrom(done);
            continue;
        }
        const PlanStep& step = top.steps[top.next++];
        switch (step.kind) {
        case PlanStep::Kind::Field: top.record->AddDependency(step.dependency); break;
        case PlanStep::Kind::Aggregate: top.record->SetAggregate(); break;
        case PlanStep::Kind::Follow: {
            CFormulaBeginEnd* called = m_owner.FindFormula(step.formulaId);
            // A reference to a formula that does not exist is passed over and adds nothing to the
            // record.
            if (!called) break;
            // The id is known to be on the path, so this cuts the path to the cycle and returns
            // false. Records appended so far stay behind for BuildRunPlan to clear.
            if (onPath.contains(step.formulaId)) return CheckCallPath(path, step.formulaId);
            if (const CFmlRunInfo* known = FindRunRecord(step.formulaId)) top.record->MergeFrom(*known);
            else enter(*called);
            // Entering a formula may reallocate the stack, so top must not be used after it; the
            // loop fetches it again.
            break;
        }
        }
    }
    return true;
}

void CFormulaRun::WriteAttachments(plat::Archive& ar) const
{
    // The stream holds the count and then three 32-bit values per attachment. The table flag,
    // column index and root are left out because loading derives them again.
    ar << int32_t(m_attachments.size());
    for (const auto& attachment : m_attachments)
        ar << attachment->key1 << attachment->key2 << int32_t(attachment->formulaId);
}

std::vector<FieldAttachment> CFormulaRun::ReadAttachments(plat::Archive& ar)
{
    const int32_t count = ar.ReadInt32();
    if (count < 0)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadLength, ar.Position(),
                                     "negative attachment count");
    // Each entry takes 12 bytes, so 10 attachments need 120. The check comes before the vector is
    // allocated, and the product is formed in 64 bits so that a large count cannot overflow it.
    ar.Require(uint64_t(count) * 12);
    std::vector<FieldAttachment> loaded(static_cast<size_t>(count));
    for (FieldAttachment& attachment : loaded) {
        attachment.key1 = ar.ReadInt32();
        attachment.key2 = ar.ReadInt32();
        attachment.formulaId = ar.ReadUInt32();
        attachment.tableFlag = attachment.key2 > 0 ? 1 : 0;
    }
    return loaded;
}

void CFormulaRun::ReplaceAttachments(const std::vector<FieldAttachment>& loaded)
{
    // The records point at the attachments about to be destroyed, so they go first.
    ClearRunRecords();
    m_attachments.clear();
    for (const FieldAttachment& source : loaded) {
        auto attachment = std::make_unique<FieldAttachment>(source);
        attachment->columnIndex = -1;
        // The root is null if the owner does not list the formula at this moment. The next build
        // looks up roots and columns again and drops the attachments that still lack either.
        attachment->root = m_owner.FindFormula(attachment->formulaId);
        m_attachments.push_back(std::move(attachment));
    }
}

} // namespace formula
