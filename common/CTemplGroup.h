#pragma once
// A group of the template library (the template folder itself or one of its subfolders):
// its 72-byte record and its templates in order.

#include "common/CTemplItem.h"

#include <memory>
#include <vector>

struct TemplGroupRecord {
    char name[65] = {}; // zero-terminated
    char reserved[3] = {};
    int32_t count = 0; // templates that follow the record in an export file
};
static_assert(sizeof(TemplGroupRecord) == 72, "TemplGroupRecord is a file record");

class CTemplGroup : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CTemplGroup)
public:
    CTemplGroup() = default;
    // A group named with name cut to 64 bytes on a character boundary.
    explicit CTemplGroup(const std::string& name);

    TemplGroupRecord& Record() { return m_record; }
    const TemplGroupRecord& Record() const { return m_record; }
    std::string Name() const { return TemplName(m_record.name); }
    std::vector<std::unique_ptr<CTemplItem>>& Items() { return m_items; }
    const std::vector<std::unique_ptr<CTemplItem>>& Items() const { return m_items; }
    CTemplItem& AddItem(const std::string& title);

    // TRUE when a template other than index except has that title, letters compared
    // without regard to case.
    BOOL ItemNameExists(const std::string& title, int except = -1) const;

    // Stored form: int32 72, the record, int32 template count, each template. A load
    // replaces the templates only when all of them were read.
    void Serialize(plat::Archive& archive) override;

private:
    TemplGroupRecord m_record;
    std::vector<std::unique_ptr<CTemplItem>> m_items;
};

// Whether two names are the same without regard to letter case (any script).
bool SameTemplName(const std::string& a, const std::string& b);
