#pragma once
// What the object extensions need of the designer's property sheet: its pages are applied
// to the objects by the page appliers, and an object that had to change its rectangle
// while applying them says so, so that the sheet refreshes its position page.

class CVlxPropertySheet {
public:
    virtual ~CVlxPropertySheet() = default;

    void SetGeometryChanged(bool changed = true) { m_geometryChanged = changed; }
    bool GeometryChanged() const { return m_geometryChanged; }

private:
    bool m_geometryChanged = false;
};
