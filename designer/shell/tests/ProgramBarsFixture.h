#pragma once
// The running designer whose form frames get their rulers and object list bar, as the
// program's start registers them: focus and layout faults can hide in a frame without them.

#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/shell/RulerBar.h"
#include "designer/shell/tests/DesignerAppFixture.h"

class ProgramBarsFixture : public DesignerAppFixture {
protected:
    static void SetUpTestSuite()
    {
        RegisteredChildFrameBars().ruler = MakeRulerBar;
        RegisteredChildFrameBars().objectList = MakeObjectListBar;
        DesignerAppFixture::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        DesignerAppFixture::TearDownTestSuite();
        RegisteredChildFrameBars().ruler = nullptr;
        RegisteredChildFrameBars().objectList = nullptr;
    }
};
