#pragma once
// The control's property page class: registered so containers find it, with nothing on it.

#include "platform/com/Object.h"

class CVlxFillerCtrlPropPage : public plat::com::ObjectBase, public IUnknown {
public:
    VLX_IUNKNOWN_METHODS

protected:
    void* FindInterface(REFIID iid) override { return iid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr; }
};
