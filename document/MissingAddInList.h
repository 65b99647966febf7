#pragma once
// Add-ins a loaded document needs but could not find: collected while objects load, once
// per class identifier, and reported to the user in one message.

#include "document/CQorThrowAddInInfo.h"
#include "platform/ui/Handles.h"

#include <memory>
#include <vector>

class MissingAddInList {
public:
    using List = std::vector<std::unique_ptr<CQorThrowAddInInfo>>;

    // An add-in already listed is not listed again.
    void Add(const GUID& id, const char* name);
    // One warning naming every listed add-in, then the list is empty; nothing without any.
    void Report(plat::HWND owner);
    const List& Listed() const { return m_list; }
    void Clear() { m_list.clear(); }

private:
    List m_list;
};
