// Rotated and circle texts drawn from the add-in bar of the running designer, and what a
// user does with them: select them by a click, read the text their host keeps for them,
// double click them and find the ink of their text in the view.
#pragma once

#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "designer/view/CSelection.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/TextFormat.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace addin_text {

inline const sweep::Kind kRotateText{"RotateText", 0, "Rotate Text", -1, 0, sweep::Gesture::Drag, {{0, 0}, {240, 80}}};
inline const sweep::Kind kCircleText{"CircleText", 0, "Circle Text", -1, 0, sweep::Gesture::Drag, {{0, 0}, {160, 160}}};

class AddInTextFixture : public sweep::KindFixture {
protected:
    CVlxObjectBase* Drawn(const sweep::Kind& kind)
    {
        const std::vector<CVlxObjectBase*> made = Draw(kind, m_origin);
        return made.size() == 1 ? made.front() : nullptr;
    }
    // The only object of the form; undo may have put a copy in the drawn one's place.
    CVlxObjectBase* Only() const
    {
        const std::vector<CVlxObjectBase*> all = PageObjects();
        return all.size() == 1 ? all.front() : nullptr;
    }
    // The text format the add-in host keeps for its add-in.
    static TextFormat LentFormat(CVlxObjectBase* object)
    {
        plat::ComPtr<ITextObject> text;
        TextFormat format;
        if (object && object->Core()) object->Core()->QueryAddInInterface(IID_ITextObject, text.PutVoid());
        if (text) text->GetTextFormat(&format);
        return format;
    }
    // Selects the object alone by clicking it, as a user does.
    void SelectByClick(CVlxObjectBase* object)
    {
        View()->ClearSelection();
        Settle();
        const std::optional<QPoint> at = PointOnObject(object);
        ASSERT_TRUE(at);
        ViewClick(*at);
        ASSERT_EQ(View()->Selection().GetCount(), 1);
        ASSERT_TRUE(View()->Selection().Contains(object));
    }
    // Return in a box, as the user presses it there.
    static void Enter(QComboBox* box, const char* text)
    {
        box->setEditText(QString::fromUtf8(text));
        box->lineEdit()->setModified(true);
        Main()->FilterKeyDown(box->lineEdit(), plat::VK_RETURN);
        Settle();
    }
    // A double click as the window system delivers it: the second press goes to the widget
    // under the pointer (an editor the first press opened there) or to the one that holds
    // the mouse.
    void UserDoubleClick(QPoint at) const
    {
        ViewClick(at);
        QWidget* view = View()->GetWidget();
        QWidget* target = QWidget::mouseGrabber();
        if (!target) target = view->childAt(at);
        if (!target) target = view;
        const QPointF local(target->mapFromGlobal(view->mapToGlobal(at)));
        const QPointF global(view->mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        Settle();
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        Settle();
    }
    QPlainTextEdit* RotatedTextEditor() const { return View()->GetWidget()->findChild<QPlainTextEdit*>(); }
    // The text selected in the editor that has the focus: a rotated text's plain edit or a
    // text field's rich edit.
    static std::string SelectedWord()
    {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(Focus()))
            return plain->textCursor().selectedText().toStdString();
        for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window))
            if (auto* editor = dynamic_cast<plat::RichEditCtrl*>(plat::Window::FromHandle(window)))
                return editor->GetSelText();
        return "<no editor>";
    }
    // The rectangle inside the object's text margins, in view pixels.
    QRect TextArea(CVlxObjectBase* object) const
    {
        plat::Rect r;
        object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
        const TextFormat format = LentFormat(object);
        r.Inflate(-format.marginLeft, -format.marginTop, -format.marginRight, -format.marginBottom);
        Doc()->DocToClient(&r.left, &r.top);
        Doc()->DocToClient(&r.right, &r.bottom);
        return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized();
    }
    // The top-left corner of the dark (text) pixels the view shows inside area.
    std::optional<QPoint> InkOrigin(const QRect& area) const
    {
        const QImage image = View()->GetWidget()->grab().toImage();
        std::optional<QPoint> origin;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                if (!image.rect().contains(x, y) || qGray(image.pixel(x, y)) >= 128) continue;
                if (!origin) origin = QPoint(x, y);
                origin->setX(std::min(origin->x(), x));
                origin->setY(std::min(origin->y(), y));
            }
        return origin;
    }

    const QPoint m_origin{120, 120};
};

} // namespace addin_text
