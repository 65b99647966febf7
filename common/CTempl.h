#pragma once
// The template library in memory: the templates of a template folder ("*.VLT" files in
// any letter case) as groups; group 0 is the root group (the folder itself), every
// subfolder a further group. The designer keeps its template library in the stored form.

#include "common/CTemplGroup.h"

class CTempl : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CTempl)
public:
    std::vector<std::unique_ptr<CTemplGroup>>& Groups() { return m_groups; }
    const std::vector<std::unique_ptr<CTemplGroup>>& Groups() const { return m_groups; }

    // Appends the root group (named with the resource library's "General") with the
    // folder's templates, then a group per subfolder with its templates. Entries are
    // taken sorted by name without regard to case; of template files whose names differ
    // only in case, one is listed (TemplateFileChoice.h). A missing folder gives the root
    // group alone.
    void ScanFolder(const std::string& folder);
    void RemoveAll() { m_groups.clear(); }
    // TRUE when a group other than the root group and other than index except has that
    // name, without regard to case.
    BOOL GroupNameExists(const std::string& name, int except = -1) const;
    // Index (1 and above) of the first non-root group with that name, without regard to
    // case; -1 when none.
    int FindGroup(const std::string& name) const;

    // Stored form: int32 group count, each group. A load replaces the groups only when
    // all of them were read.
    void Serialize(plat::Archive& archive) override;

private:
    std::vector<std::unique_ptr<CTemplGroup>> m_groups;
};

// The template extension, compared without regard to case.
inline constexpr const char* kTemplateExtension = ".VLT";
bool HasTemplateExtension(const std::string& fileName);
