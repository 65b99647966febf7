/*
 * Gathers the fields one formula reads and the planned formulas it rests on, and derives the flags
 * of its run record from them. Own fields enter through AddDependency and other formulas through
 * MergeFrom, which copies some flags at once, so a source must be complete before it is merged.
 * UpdateFlags comes last and combines the own fields with the sources' flags. Attachments and
 * sources are held as plain pointers and must outlive their use here.
 */
#include "formula/FmlRunInfo.h"

#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaRun.h"
#include "formula/FormulaSet.h"

#include <algorithm>

namespace formula {

CFmlRunInfo::CFmlRunInfo(CFormulaRun& run, CFormulaBeginEnd& root)
    : m_formulaId(root.FormulaId()), m_root(&root), m_run(&run)
{
}

void CFmlRunInfo::CollectAttachments()
{
    m_attachments.clear();
    for (const auto& attachment : m_run->AttachmentList())
        if (attachment->formulaId == m_formulaId) m_attachments.push_back(attachment.get());
    m_attached = !m_attachments.empty();
}

void CFmlRunInfo::DropAttachment(const FieldAttachment* attachment)
{
    std::erase(m_attachments, attachment);
    m_attached = !m_attachments.empty();
}

void CFmlRunInfo::AddDependency(const FieldDependency& dependency)
{
    // The key set rejects repeats without a search, while the vector keeps the order of first
    // sight; a repeat leaves the first entry's data unchanged.
    if (!m_dependencyKeys.insert(KeyOf(dependency.key1, dependency.key2)).second) return;
    m_dependencies.push_back(dependency);
}

// The result points into the vector, so a later AddDependency may invalidate it.
const FieldDependency* CFmlRunInfo::FindDependency(int32_t key1, int32_t key2) const
{
    if (!m_dependencyKeys.contains(KeyOf(key1, key2))) return nullptr;
    const auto it = std::find_if(m_dependencies.begin(), m_dependencies.end(),
                                 [&](const FieldDependency& d) { return d.key1 == key1 && d.key2 == key2; });
    return it == m_dependencies.end() ? nullptr : &*it;
}

void CFmlRunInfo::MergeFrom(const CFmlRunInfo& other)
{
    if (std::find(m_sources.begin(), m_sources.end(), &other) == m_sources.end()) m_sources.push_back(&other);
    m_sourcesHaveDependencies = m_sourcesHaveDependencies || other.HasDependencies();
    m_aggregate = m_aggregate || other.m_aggregate;
    // A source that reads no field, itself or through others, counts as constant; otherwise its
    // own constant flag is passed on.
    if (!other.HasDependencies()) m_constantSource = true;
    else m_constantSource = m_constantSource || other.m_constantSource;
}

void CFmlRunInfo::UpdateFlags()
{
    // Only zero or nonzero matters, so a tableFlag of 2 matches reads(1). A formula with both
    // kinds of field gets both flags.
    auto reads = [this](int32_t tableFlag) {
        return std::any_of(m_dependencies.begin(), m_dependencies.end(),
                           [&](const FieldDependency& d) { return (d.tableFlag != 0) == (tableFlag != 0); });
    };
    m_singleField = reads(0) || std::any_of(m_sources.begin(), m_sources.end(),
                                            [](const CFmlRunInfo* s) { return s->m_singleField; });
    m_tableField = reads(1) || std::any_of(m_sources.begin(), m_sources.end(),
                                           [](const CFmlRunInfo* s) { return s->m_tableField; });
}

bool CFmlRunInfo::GetCachedValue(int32_t record, std::string* value) const
{
    if (m_attachments.empty()) return false;
    FormulaDatabase* database = m_run->Owner().Database();
    if (!database) return false;
    return database->GetValueText(record, m_attachments.front()->columnIndex, value);
}

} // namespace formula
