#pragma once
// Carries Qt's drag and drop events of a formula window's widget to the window's drop
// target operations.

#include <QObject>

namespace formula {

class CFormulaWnd;

class FormulaDropFilter : public QObject {
public:
    // Owned by the widget it watches.
    FormulaDropFilter(CFormulaWnd& window, QObject* widget) : QObject(widget), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CFormulaWnd& m_window;
};

// Qt's keyboard modifiers of a drag as the key state bits of the drop target (MK_CONTROL).
unsigned DragKeyState(Qt::KeyboardModifiers modifiers);

} // namespace formula
