#pragma once
// One run record of the run plan: a formula, its attachments, the fields it depends on
// (directly, through the formulas it calls and through the attached fields it reads)
// and the flags that decide how the run engine recomputes it.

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
    int32_t key2 = 0;        // 0 a single field, > 0 a table column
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

class CFmlRunInfo {
public:
    CFmlRunInfo(CFormulaRun& run, CFormulaBeginEnd& root);

    uint32_t FormulaId() const { return formulaId_; }
    CFormulaBeginEnd& Root() const { return *root_; }
    bool Attached() const { return attached_; }
    const std::vector<FieldAttachment*>& Attachments() const { return attachments_; }
    const std::vector<FieldDependency>& Dependencies() const { return dependencies_; }
    bool SingleField() const { return singleField_; }
    bool TableField() const { return tableField_; }
    bool Aggregate() const { return aggregate_; }
    bool ConstantSource() const { return constantSource_; }
    void SetAggregate() { aggregate_ = true; }

    // The attachments of this record's formula, in attachment-list order.
    void CollectAttachments();
    void DropAttachment(const FieldAttachment* attachment);
    // Adds the dependency unless one with the same key is there.
    void AddDependency(const FieldDependency& dependency);
    bool HasDependency(int32_t key1, int32_t key2) const;
    const FieldDependency* FindDependency(int32_t key1, int32_t key2) const;
    // Takes over what a formula this one depends on depends on.
    void MergeFrom(const CFmlRunInfo& other);
    void UpdateFlags();
    // The formula's stored value: its first attached field's value for the record.
    bool GetCachedValue(int32_t record, std::string* value) const;

private:
    static uint64_t KeyOf(int32_t key1, int32_t key2)
    {
        return uint64_t(uint32_t(key1)) << 32 | uint32_t(key2);
    }

    uint32_t formulaId_;
    CFormulaBeginEnd* root_;
    bool attached_ = false;
    std::vector<FieldAttachment*> attachments_;
    std::vector<FieldDependency> dependencies_;
    std::unordered_set<uint64_t> dependencyKeys_;
    CFormulaRun* run_;
    bool singleField_ = false;
    bool tableField_ = false;
    bool aggregate_ = false;
    bool constantSource_ = false;
};

} // namespace formula
