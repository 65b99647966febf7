#pragma once
// The drop-down of a CColumnComboBox: a popup window that draws the list's rows through
// CColumnComboBox::DrawItem, scrolls with a vertical bar and reports the row chosen.

#include <QWidget>

class CColumnComboBox;
class QScrollBar;

class ColumnComboPopup : public QWidget {
public:
    explicit ColumnComboPopup(CColumnComboBox& list);

    // Shows the popup at the screen rectangle with `visibleRows` rows in view.
    void Open(const QRect& screenRect, int visibleRows);
    int HotRow() const { return m_hotRow; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int RowAt(const QPoint& point) const;
    int RowsWidth() const;
    void SetHotRow(int row);

    CColumnComboBox& m_list;
    QScrollBar* m_bar = nullptr;
    int m_hotRow = -1;
};
