#pragma once
// The text tool bar's face combo: one item per font family of the screen, sorted by face
// name and then font type, drawn with a TrueType mark and the face name (and script).
// A face chosen from the list is reported at once; keys in the closed box (typed letters
// find a face by its name, the arrows move) only show a face, which Return reports and
// Escape or leaving the box takes back. The owner hears of a choice as WM_COMMAND with
// CBN_SELCHANGE.

#include "common/RichTextRecords.h"
#include "platform/ui/Window.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class QComboBox;
class QWidget;

// Clears a face record: no names, font type 0, the default character set (1).
void InitFontAttrInfo(FaceRecord* face);

class CFontNameCombo : public plat::Window {
public:
    static constexpr int kItemHeight = 16;

    // owner: the window told of each choice.
    QComboBox* CreateCombo(QWidget* parent, int id, plat::HWND owner);
    QComboBox* Combo() const;
    int GetCount() const { return static_cast<int>(m_faces.size()); }
    const FaceRecord& Face(int index) const { return m_faces[static_cast<size_t>(index)]; }
    // Adds a face in its sorted place; its index.
    int AddFace(const FaceRecord& face);
    void ResetContent();
    // The TrueType mark in the window colour; null without the resource library.
    const QImage& TrueTypeMark() const { return m_mark; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    // Shows item index without reporting it, remembering what was shown before.
    void Show(int index);
    // Shows again the item shown before the keys chose another.
    void TakeBack();
    void ReportChoice();
    // The first face whose name starts with text (case aside), or -1.
    int FindPrefix(const QString& text) const;

    std::vector<FaceRecord> m_faces;
    QImage m_mark;
    // The closed box's picture of each face: the mark, or a blank of its size.
    QIcon m_markIcon;
    QIcon m_blankIcon;
    plat::HWND m_owner = nullptr;
    // The item shown before keys chose another, while that choice is not reported.
    std::optional<int> m_shownBefore;
    // The letters typed since then.
    QString m_typed;
    bool m_showing = false;
};

// Empties combo and adds every font family of the screen; the drop-down list is made wide
// enough for the widest name.
void FillFontNames(CFontNameCombo& combo);
// The text an item shows: the face name, then the script name in parentheses when known.
QString FaceDisplayText(const FaceRecord& face);
