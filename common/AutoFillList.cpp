/*
 * Keeps an ordered list of strings behind bounds-checked access, used for both the header and the
 * rows of an auto-fill table. A bad index is ignored without a report, so a caller that must know
 * checks it first.
 */
#include "common/AutoFillList.h"

#include "platform/archive/Archive.h"

VLX_IMPLEMENT_SERIAL(CAutoFillList, nullptr, 0xFFFF)

namespace {
// GetAt returns a reference to this for a bad index, so it has to outlive the call.
const std::string kNoText;
}

int CAutoFillList::SetSize(int n)
{
    // n is an increment, not the new size; zero or less adds nothing.
    if (n > 0) m_strings.resize(m_strings.size() + static_cast<size_t>(n));
    return 1;
}

void CAutoFillList::SetAt(int index, const std::string& text)
{
    if (index >= 0 && index < GetCount()) m_strings[static_cast<size_t>(index)] = text;
}

const std::string& CAutoFillList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount()) return kNoText;
    return m_strings[static_cast<size_t>(index)];
}

void CAutoFillList::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount()) m_strings.erase(m_strings.begin() + index);
}

void CAutoFillList::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << static_cast<uint32_t>(m_strings.size());
        for (const std::string& text : m_strings) archive.WriteString(text);
        return;
    }
    const uint32_t count = archive.ReadUInt32();
    // Every string record takes at least its one-byte length prefix.
    archive.Require(count);
    // Filled apart from m_strings, so a string that fails to read leaves the list unchanged.
    std::vector<std::string> strings;
    strings.reserve(count);
    for (uint32_t i = 0; i < count; ++i) strings.push_back(archive.ReadString());
    m_strings.insert(m_strings.end(), std::make_move_iterator(strings.begin()), std::make_move_iterator(strings.end()));
}

void CopyAutoFillList(CAutoFillList& destination, const CAutoFillList& source)
{
    for (int i = 0; i < source.GetCount(); ++i) destination.SetAt(i, source.GetAt(i));
}
