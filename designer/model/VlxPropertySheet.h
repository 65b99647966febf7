#pragma once
// What the object extensions need of the designer's property sheet: its pages are applied
// to the objects by the page appliers, and an object that had to change its rectangle
// while applying them says so, so that the sheet refreshes its position page.

#include "platform/ui/PropertySheet.h"

class CVlxPropertySheet {
public:
    virtual ~CVlxPropertySheet() = default;

    void SetGeometryChanged(bool changed = true) { m_geometryChanged = changed; }
    bool GeometryChanged() const { return m_geometryChanged; }

private:
    bool m_geometryChanged = false;
};

// The platform sheet a designer sheet is part of, null when it is none. The two are separate
// bases of the dialog, so only a cast through the dialog's own type finds the other.
inline plat::CPropertySheet* PlatformSheetOf(CVlxPropertySheet* sheet)
{
    return dynamic_cast<plat::CPropertySheet*>(sheet);
}
