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

const FieldDependency* CFmlRunInfo::FindDependency(int32_t key1, int32_t key2) const
{
    if (!dependencyKeys_.contains(KeyOf(key1, key2))) return nullptr;
    const auto it = std::find_if(dependencies_.begin(), dependencies_.end(),
                                 [&](const FieldDependency& d) { return d.key1 == key1 && d.key2 == key2; });
    return it == dependencies_.end() ? nullptr : &*it;
}

void CFmlRunInfo::MergeFrom(const CFmlRunInfo& other)
{
    if (std::find(sources_.begin(), sources_.end(), &other) == sources_.end()) sources_.push_back(&other);
    sourcesHaveDependencies_ = sourcesHaveDependencies_ || other.HasDependencies();
    aggregate_ = aggregate_ || other.aggregate_;
    if (!other.HasDependencies())
        constantSource_ = true;
    else
        constantSource_ = constantSource_ || other.constantSource_;
}

void CFmlRunInfo::ReplaceSource(const CFmlRunInfo& source)
{
    const auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it == sources_.end()) return;
    sources_.erase(it);
    for (const FieldDependency& dependency : source.dependencies_) AddDependency(dependency);
    for (const CFmlRunInfo* inner : source.sources_)
        if (std::find(sources_.begin(), sources_.end(), inner) == sources_.end()) sources_.push_back(inner);
}

void CFmlRunInfo::UpdateFlags()
{
    auto reads = [this](int32_t tableFlag) {
        return std::any_of(dependencies_.begin(), dependencies_.end(),
                           [&](const FieldDependency& d) { return (d.tableFlag != 0) == (tableFlag != 0); });
    };
    singleField_ = reads(0) || std::any_of(sources_.begin(), sources_.end(),
                                           [](const CFmlRunInfo* s) { return s->singleField_; });
    tableField_ = reads(1) || std::any_of(sources_.begin(), sources_.end(),
                                          [](const CFmlRunInfo* s) { return s->tableField_; });
}

bool CFmlRunInfo::GetCachedValue(int32_t record, std::string* value) const
{
    if (attachments_.empty()) return false;
    FormulaDatabase* database = run_->Owner().Database();
    if (!database) return false;
    return database->GetValueText(record, attachments_.front()->columnIndex, value);
}

} // namespace formula
