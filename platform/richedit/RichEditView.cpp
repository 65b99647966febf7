#include "platform/richedit/RichEditView.h"

#include <QPointF>

namespace plat {

class RichEditView::State {};

RichEditView::RichEditView(Window* owner, RichEditViewHost* host, QWidget* parent, Qt::WindowFlags flags)
    : WindowWidget(owner, parent, flags), m_host(host), m_state(std::make_unique<State>())
{
}

RichEditView::~RichEditView() = default;

void RichEditView::EnsureCaretVisible() {}
QPointF RichEditView::ScrollOffset() const { return {}; }
void RichEditView::paintEvent(QPaintEvent*) {}
void RichEditView::keyPressEvent(QKeyEvent*) {}
void RichEditView::mousePressEvent(QMouseEvent*) {}
void RichEditView::mouseMoveEvent(QMouseEvent*) {}
void RichEditView::mouseReleaseEvent(QMouseEvent*) {}
void RichEditView::mouseDoubleClickEvent(QMouseEvent*) {}
void RichEditView::inputMethodEvent(QInputMethodEvent*) {}
QVariant RichEditView::inputMethodQuery(Qt::InputMethodQuery) const { return {}; }
void RichEditView::focusInEvent(QFocusEvent*) {}
void RichEditView::focusOutEvent(QFocusEvent*) {}
void RichEditView::timerEvent(QTimerEvent*) {}

} // namespace plat
