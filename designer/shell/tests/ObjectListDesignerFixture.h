#pragma once
// The designer under test with child frames that get the object list bar, as the program's
// start registers it.

#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/shell/tests/DesignerAppFixture.h"

class ObjectListDesignerFixture : public DesignerAppFixture {
protected:
    static void SetUpTestSuite()
    {
        RegisteredChildFrameBars().objectList = MakeObjectListBar;
        DesignerAppFixture::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        DesignerAppFixture::TearDownTestSuite();
        RegisteredChildFrameBars().objectList = nullptr;
    }
};
