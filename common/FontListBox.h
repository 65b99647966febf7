#pragma once
// The face list of the font page: one item per font family of the screen, sorted by face
// name and then font type, each drawn with a TrueType mark (when it is one) and its name.

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Window.h"

#include <QImage>

#include <vector>

class QListWidget;
class QWidget;

// The record of one item: the family's logical font and its font type.
struct FontListRecord {
    plat::LogFont font;
    int32_t fontType = 0;
};
static_assert(sizeof(FontListRecord) == 64);

constexpr int32_t kTrueTypeFontType = 4;

class CFontListBox : public plat::Window {
public:
    static constexpr int kItemHeight = 18;

    // Makes the list a child of parent named by its id; null when it exists already.
    QListWidget* CreateList(QWidget* parent, int id);
    QListWidget* List() const;
    // Empties the list and adds one item per font family, sorted.
    void Fill();
    int GetCount() const { return static_cast<int>(m_records.size()); }
    const FontListRecord& Record(int index) const { return m_records[static_cast<size_t>(index)]; }
    // The item whose face name and font type equal record's, or -1.
    int Find(const FontListRecord& record) const;
    int GetCurSel() const;
    void SetCurSel(int index);

    // The TrueType mark in the window colour; null without the resource library.
    const QImage& TrueTypeMark() const { return m_mark; }

private:
    std::vector<FontListRecord> m_records;
    QImage m_mark;
};
