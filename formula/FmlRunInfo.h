#pragma once
// One run record of the run plan: a formula, its attachments, the fields it reads, the
// planned formulas it depends on (called, or attached to a field it reads) and the flags
// that decide how the run engine recomputes it. Fields reached through other formulas
// are found through those formulas' records rather than copied, so a long chain of
// formulas plans in linear space.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace formula {

class CFormulaBeginEnd;
class CFormulaRun;

// A formula attached to a database field: the field holds the formula's result.
struct FieldAttachment {
    int32_t key1 = 0;
    int32_t key2 = 0;         // 0 a single field, > 0 a table column
    int32_t columnIndex = -1; // refreshed by every plan build
    int32_t tableFlag = 0;
    uint32_t formulaId = 0;
    CFormulaBeginEnd* root = nullptr; // null when no formula had the id
};

struct FieldDependency {
    int32_t key1 = 0;
    int32_t key2 = 0;
    int32_t columnIndex = -1;
    int32_t tableFlag = 0;
    int32_t attached = 0;
};

// What planning finds in one formula's tree, in tree order: a field read, a formula to
// follow (called, or attached to a field read) or an aggregate function.
struct PlanStep {
    enum class Kind { Field, Follow, Aggregate };
    Kind kind = Kind::Field;
    FieldDependency dependency; // Field
    uint32_t formulaId = 0;     // Follow
};
using PlanSteps = std::vector<PlanStep>;

class CFmlRunInfo {
public:
    CFmlRunInfo(CFormulaRun& run, CFormulaBeginEnd& root);

    uint32_t FormulaId() const { return m_formulaId; }
    CFormulaBeginEnd& Root() const { return *m_root; }
    bool Attached() const { return m_attached; }
    const std::vector<FieldAttachment*>& Attachments() const { return m_attachments; }
    // The fields the formula's own tree reads.
    const std::vector<FieldDependency>& Dependencies() const { return m_dependencies; }
    // The planned formulas it depends on; each comes before it in plan order.
    const std::vector<const CFmlRunInfo*>& Sources() const { return m_sources; }
    // True when it reads a field, itself or through the formulas it depends on.
    bool HasDependencies() const { return !m_dependencies.empty() || m_sourcesHaveDependencies; }
    bool SingleField() const { return m_singleField; }
    bool TableField() const { return m_tableField; }
    bool Aggregate() const { return m_aggregate; }
    bool ConstantSource() const { return m_constantSource; }
    void SetAggregate() { m_aggregate = true; }

    // The attachments of this record's formula, in attachment-list order.
    void CollectAttachments();
    void DropAttachment(const FieldAttachment* attachment);
    // Adds the dependency unless one with the same key is there.
    void AddDependency(const FieldDependency& dependency);
    // A field the formula's own tree reads, or null.
    const FieldDependency* FindDependency(int32_t key1, int32_t key2) const;
    // Records that this formula depends on a planned one and takes over its flags.
    void MergeFrom(const CFmlRunInfo& other);
    // Run in plan order, after every source's own update.
    void UpdateFlags();
    // The formula's stored value: its first attached field's value for the record.
    bool GetCachedValue(int32_t record, std::string* value) const;

private:
    static uint64_t KeyOf(int32_t key1, int32_t key2) { return uint64_t(uint32_t(key1)) << 32 | uint32_t(key2); }

    uint32_t m_formulaId;
    CFormulaBeginEnd* m_root;
    bool m_attached = false;
    std::vector<FieldAttachment*> m_attachments;
    std::vector<FieldDependency> m_dependencies;
    std::unordered_set<uint64_t> m_dependencyKeys;
    std::vector<const CFmlRunInfo*> m_sources;
    bool m_sourcesHaveDependencies = false;
    CFormulaRun* m_run;
    bool m_singleField = false;
    bool m_tableField = false;
    bool m_aggregate = false;
    bool m_constantSource = false;
};

} // namespace formula
