#pragma once
// The text tool bar's face combo: one item per font family of the screen, sorted by face
// name and then font type, drawn with a TrueType mark and the face name (and script).

#include "common/RichTextRecords.h"
#include "platform/ui/Window.h"

#include <QImage>

#include <vector>

class QComboBox;
class QWidget;

// Clears a face record: no names, font type 0, the default character set (1).
void InitFontAttrInfo(FaceRecord* face);

class CFontNameCombo : public plat::Window {
public:
    static constexpr int kItemHeight = 16;

    QComboBox* CreateCombo(QWidget* parent, int id);
    QComboBox* Combo() const;
    int GetCount() const { return static_cast<int>(m_faces.size()); }
    const FaceRecord& Face(int index) const { return m_faces[static_cast<size_t>(index)]; }
    // Adds a face in its sorted place; its index.
    int AddFace(const FaceRecord& face);
    void ResetContent();
    // The TrueType mark in the window colour; null without the resource library.
    const QImage& TrueTypeMark() const { return m_mark; }

private:
    std::vector<FaceRecord> m_faces;
    QImage m_mark;
};

// Empties combo and adds every font family of the screen; the drop-down list is made wide
// enough for the widest name.
void FillFontNames(CFontNameCombo& combo);
// The text an item shows: the face name, then the script name in parentheses when known.
QString FaceDisplayText(const FaceRecord& face);
