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
    CQorThrowAddInInfo(const GUID& id, std::string name) : name_(std::move(name)), id_(id) {}

    const std::string& Name() const { return name_; }
    const GUID& Id() const { return id_; }

private:
    std::string name_;
    GUID id_;
};
