#pragma once
// One add-in the document needs but could not find: the name its object reported and the
// add-in's class identifier. The document keeps a list of them until it reports them.

#include "platform/com/ComBase.h"
#include "platform/core/SerialObject.h"

#include <string>

class CQorThrowAddInInfo : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CQorThrowAddInInfo)
public:
    CQorThrowAddInInfo() = default;
    CQorThrowAddInInfo(const GUID& id, std::string name) : m_name(std::move(name)), m_id(id) {}

    const std::string& Name() const { return m_name; }
    const GUID& Id() const { return m_id; }

private:
    std::string m_name;
    GUID m_id;
};
