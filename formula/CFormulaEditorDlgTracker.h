#pragma once
// The Formula Editor's splitter feedback: while a splitter is dragged, a picture of the
// dialog covers it, and the drag rectangle is inverted into that picture with the halftone
// brush, so drawing the same rectangle again removes it.

#include "platform/gdi/Geometry.h"

#include <QImage>
#include <QWidget>

namespace formula {

class CFormulaEditorDlgTracker : public QWidget {
public:
    explicit CFormulaEditorDlgTracker(QWidget* dialog);

    // Takes the picture of the dialog and covers it.
    void Begin();
    // Inverts the rectangle (inset by 1 pixel) with the halftone brush.
    void Invert(const plat::Rect& rect);
    // Uncovers the dialog.
    void End();
    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace formula
