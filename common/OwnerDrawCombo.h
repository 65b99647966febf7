#pragma once
// The base of the owner-drawn attribute combos: a platform window over a Qt combo box whose
// selection field and list items are drawn by the control's own DrawItem, at the control's
// item heights, in the system colours of an item's state.

#include "platform/ui/Window.h"

#include <QRect>

class QComboBox;
class QPainter;
class QWidget;

class COwnerDrawCombo : public plat::Window {
public:
    struct ItemState {
        bool selected = false;
        bool disabled = false;
        bool focus = false;
    };

    // Makes the combo a child of parent named by its id; null when it exists already.
    QComboBox* CreateCombo(QWidget* parent, int id);
    // The combo while its window exists.
    QComboBox* Combo() const;
    int GetCurSel() const;
    void SetCurSel(int index);
    // Heights of the selection field and of the list items, in pixels.
    void SetItemHeights(int field, int list);
    int FieldHeight() const { return m_fieldHeight; }
    int ListHeight() const { return m_listHeight; }

    // Draws item index into rect: the background and text colours of its state, then the
    // control's content, then the focus rectangle.
    void DrawItem(QPainter& painter, const QRect& rect, int index, ItemState state);

protected:
    // The content of an item; the painter's pen holds the state's text colour.
    virtual void DrawContent(QPainter& painter, const QRect& rect, int index, ItemState state) = 0;
    // Pixels from the item's left where its highlight starts (a glyph keeps the background).
    virtual int HighlightStart() const { return 0; }

private:
    int m_fieldHeight = 15;
    int m_listHeight = 15;
};
