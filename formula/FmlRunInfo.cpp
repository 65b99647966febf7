#include "formula/FmlRunInfo.h"

#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaRun.h"
#include "formula/FormulaSet.h"

#include <algorithm>

namespace formula {

CFmlRunInfo::CFmlRunInfo(CFormulaRun& run, CFormulaBeginEnd& root)
    : formulaId_(root.FormulaId()), root_(&root), run_(&run)
{
}

void CFmlRunInfo::CollectAttachments()
{
    attachments_.clear();
    for (const auto& attachment : run_->AttachmentList())
        if (attachment->formulaId == formulaId_) attachments_.push_back(attachment.get());
    attached_ = !attachments_.empty();
}

void CFmlRunInfo::DropAttachment(const FieldAttachment* attachment)
{
    std::erase(attachments_, attachment);
    attached_ = !attachments_.empty();
}

void CFmlRunInfo::AddDependency(const FieldDependency& dependency)
{
    if (!dependencyKeys_.insert(KeyOf(dependency.key1, dependency.key2)).second) return;
    dependencies_.push_back(dependency);
}

bool CFmlRunInfo::HasDependency(int32_t key1, int32_t key2) const
{
    return dependencyKeys_.contains(KeyOf(key1, key2));
}

const FieldDependency* CFmlRunInfo::FindDependency(int32_t key1, int32_t key2) const
{
    if (!HasDependency(key1, key2)) return nullptr;
    const auto it = std::find_if(dependencies_.begin(), dependencies_.end(),
                                 [&](const FieldDependency& d) { return d.key1 == key1 && d.key2 == key2; });
    return it == dependencies_.end() ? nullptr : &*it;
}

void CFmlRunInfo::MergeFrom(const CFmlRunInfo& other)
{
    for (const FieldDependency& dependency : other.dependencies_) AddDependency(dependency);
    aggregate_ = aggregate_ || other.aggregate_;
    if (other.dependencies_.empty())
        constantSource_ = true;
    else
        constantSource_ = constantSource_ || other.constantSource_;
}

void CFmlRunInfo::UpdateFlags()
{
    singleField_ = std::any_of(dependencies_.begin(), dependencies_.end(),
                               [](const FieldDependency& d) { return d.tableFlag == 0; });
    tableField_ = std::any_of(dependencies_.begin(), dependencies_.end(),
                              [](const FieldDependency& d) { return d.tableFlag != 0; });
}

bool CFmlRunInfo::GetCachedValue(int32_t record, std::string* value) const
{
    if (attachments_.empty()) return false;
    FormulaDatabase* database = run_->Owner().Database();
    if (!database) return false;
    return database->GetValueText(record, attachments_.front()->columnIndex, value);
}

} // namespace formula
