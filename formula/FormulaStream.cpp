/*
 * Moves a formula set to and from an archive in one fixed sequence: formulas, variables, reserved
 * records, then the attachments of its run. Store and Load walk that sequence in step, so a change
 * to one needs the same change in the other. Load gathers the whole stream in local containers and
 * hands it to the set only after the last read. The two transfer functions work outside that
 * sequence and carry a single node.
 */
#include "formula/FormulaStream.h"

#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaModule.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaVariable.h"
#include "platform/archive/Archive.h"

#include <algorithm>

namespace formula {

namespace {

// Stamps the exception with the archive's current position. Being noreturn, it lets callers
// continue on the next line as if the check had passed.
[[noreturn]] void Refuse(plat::Archive& ar, plat::ArchiveException::Cause cause, const char* what)
{
    throw plat::ArchiveException(cause, ar.Position(), what);
}

// A count of entries that each take at least minBytes of what is left.
int32_t ReadEntryCount(plat::Archive& ar, uint64_t minBytes)
{
    const int32_t count = ar.ReadInt32();
    if (count < 0) Refuse(ar, plat::ArchiveException::Cause::BadLength, "negative count in formula stream");
    // The count is held against the bytes left before a caller loops on it. Widening first keeps
    // the product from wrapping: 300,000,000 entries of 20 bytes make 6,000,000,000, which 32 bits
    // cannot hold.
    ar.Require(uint64_t(count) * minBytes);
    return count;
}

// An entry: its size and header, then the node's record (size, header, child count).
constexpr uint64_t kMinEntryBytes = 20;

} // namespace

void FormulaStream::Serialize(FormulaSet& set, plat::Archive& ar)
{
    if (ar.IsStoring()) Store(set, ar);
    else Load(set, ar);
}

void FormulaStream::Store(FormulaSet& set, plat::Archive& ar)
{
    ar << int32_t(set.m_formulas.size());
    for (const auto& root : set.m_formulas) {
        WriteNodeHeader(ar, root->TypeCode(), root->Subkind());
        root->Serialize(ar);
    }
    ar << int32_t(set.m_variables.size());
    for (const auto& variable : set.m_variables) {
        WriteNodeHeader(ar, variable->TypeCode(), variable->Subkind());
        variable->Serialize(ar);
    }
    ar.WriteCount(uint32_t(set.m_reserved.size()));
    for (const ReservedRecord& record : set.m_reserved) ar << record[0] << record[1] << record[2];
    set.m_run.WriteAttachments(ar);
}

void FormulaStream::Load(FormulaSet& set, plat::Archive& ar)
{
    std::vector<std::unique_ptr<CFormulaBeginEnd>> formulas;
    const int32_t formulaCount = ReadEntryCount(ar, kMinEntryBytes);
    for (int32_t i = 0; i < formulaCount; ++i) {
        uint32_t header[2] = {0, 0};
        ReadNodeHeader(ar, header);
        // Checked before a node is built, because the record that follows is read as a block's
        // record.
        if (header[0] != kTypeBlock)
            Refuse(ar, plat::ArchiveException::Cause::BadClass, "formula entry is not a formula");
        auto root = std::make_unique<CFormulaBeginEnd>();
        root->Serialize(ar);
        formulas.push_back(std::move(root));
    }

    std::vector<std::unique_ptr<CFormulaVariable>> variables;
    const int32_t variableCount = ReadEntryCount(ar, kMinEntryBytes);
    for (int32_t i = 0; i < variableCount; ++i) {
        uint32_t header[2] = {0, 0};
        ReadNodeHeader(ar, header);
        if (header[0] != kTypeVariable)
            Refuse(ar, plat::ArchiveException::Cause::BadClass, "variable entry is not a variable");
        auto variable = std::make_unique<CFormulaVariable>();
        variable->Serialize(ar);
        variables.push_back(std::move(variable));
    }

    const uint32_t reservedCount = ar.ReadCount();
    // One record is three values, 12 bytes in total. The check stands before the vector so that a
    // corrupt count cannot cause a huge allocation.
    ar.Require(uint64_t(reservedCount) * 12);
    std::vector<ReservedRecord> reserved(reservedCount);
    for (ReservedRecord& record : reserved) ar >> record[0] >> record[1] >> record[2];

    const std::vector<FieldAttachment> attachments = CFormulaRun::ReadAttachments(ar);

    // Everything was read: take it over.
    FormulaModuleState& module = Module();
    for (auto& root : formulas) {
        module.lastFormulaId = std::max(module.lastFormulaId, root->FormulaId());
        set.m_formulas.push_back(std::move(root));
    }
    set.m_formulaIndexStale = true;
    for (auto& variable : variables) {
        // The counter only rises. At 7, a loaded id of 12 lifts it to 12 and the next variable
        // constructed gets 13; a loaded id of 3 leaves it alone.
        module.lastVariableId = std::max(module.lastVariableId, variable->VariableId());
        set.m_variables.push_back(std::move(variable));
    }
    // Replaced, not appended as the formulas and variables are.
    set.m_reserved = std::move(reserved);
    set.m_run.ReplaceAttachments(attachments);
}

void FormulaStream::WriteTransferNode(plat::Archive& ar, CFormulaBase& node)
{
    ar << node.TypeCode() << node.Subkind();
    node.Serialize(ar);
}

std::unique_ptr<CFormulaBase> FormulaStream::ReadTransferNode(plat::Archive& ar)
{
    uint32_t header[2];
    ar >> header[0] >> header[1];
    std::unique_ptr<CFormulaBase> node = CreateFormulaNode(header);
    // Thrown before any of the record is read, since without a node nothing knows its layout.
    if (!node) Refuse(ar, plat::ArchiveException::Cause::BadClass, "unknown formula node type");
    node->Serialize(ar);
    return node;
}

} // namespace formula
