#pragma once
// A palette of the Formula Editor: a tree whose leaf items carry nodes (prototypes,
// fields, variables) and whose folders carry none. Dragging a leaf drags a copy of its
// node; the palette keeps its item. Formula data dragged over a palette shows a move
// cursor, but a drop on it does nothing.

#include <QTreeWidget>

#include <functional>

namespace formula {

class CFormulaBase;

class CFormulaTree : public QTreeWidget {
public:
    explicit CFormulaTree(int controlId, QWidget* parent = nullptr);

    // Folder items carry no node; a null parent or folder puts the item at the top level.
    // image is an index into the palettes' image list (bitmap 501).
    QTreeWidgetItem* AddFolder(QTreeWidgetItem* parent, const QString& text, int image);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* folder, CFormulaBase* node, const QString& text, int image);
    static CFormulaBase* NodeOf(const QTreeWidgetItem* item);
    // The width that shows every label whole with every folder open, in a palette this
    // high (with room for a vertical scroll bar when the open folders need one).
    int WidthForLabels(int height) const;
    // The drag data of an item; null for a folder or no item, which start no drag.
    static QMimeData* DragDataOf(const QTreeWidgetItem* item);
    // Called after the selection changes and after the tree gains the focus, so the editor
    // recomputes its command states.
    void SetStateChanged(std::function<void()> changed) { m_stateChanged = std::move(changed); }

protected:
    // Every label's width, also of items in folders not open: the column is as wide as the
    // longest label from the start.
    int sizeHintForColumn(int column) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void NotifyStateChanged();
    // The widest label with its indentation, and the rows' total height.
    int WidestLabel(int* rowsHeight) const;

    std::function<void()> m_stateChanged;
};

} // namespace formula
