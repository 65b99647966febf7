#pragma once
// One row of an auto-fill table (or its column titles): an ordered list of strings.

#include "platform/core/SerialObject.h"

#include <string>
#include <vector>

class CAutoFillList : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CAutoFillList)
public:
    // Appends n empty strings; returns 1.
    int SetSize(int n);
    // Index outside 0..count-1: nothing changes (SetAt, RemoveAt) or empty text (GetAt).
    void SetAt(int index, const std::string& text);
    // The string's text, valid while the list is unchanged.
    const std::string& GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_strings.size()); }
    void AddEmpty() { m_strings.emplace_back(); }
    void RemoveAt(int index);

    // Stored form: a 32-bit string count, then each string as an archive string record.
    void Serialize(plat::Archive& archive) override;

private:
    std::vector<std::string> m_strings;
};

// Sets string i of destination to string i of source for every index of the source;
// strings beyond the destination's count are not added.
void CopyAutoFillList(CAutoFillList& destination, const CAutoFillList& source);
