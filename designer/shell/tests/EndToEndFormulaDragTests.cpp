// Building a formula in the running designer's Formula Editor by a drag as a hand makes
// it: the drag enters the formula window at its edge, where nothing can be dropped, moves
// on until a place takes the node, and drops there.
#include "designer/model/CFormulaDriver.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QAbstractItemView>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <string>

namespace end_to_end_formula_drag {

// The drag data of a number constant 42, as a palette or the formula window puts a node on
// a drag: its header, then its record.
QByteArray ConstantNode()
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    ar << uint32_t(0x20) << uint32_t(0x20);
    ar << int32_t(8) << uint32_t(0x20) << uint32_t(0x20) << int32_t(0);
    ar << int32_t(4) << uint32_t(1) << std::string("42");
    const std::vector<uint8_t> bytes = stream.TakeBytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The Formula Editor's formula window: the one widget that takes drops and is no palette.
QWidget* FormulaWindowOf(QWidget* editor)
{
    for (QWidget* widget : editor->findChildren<QWidget*>()) {
        const bool palette =
            qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QAbstractItemView*>(widget->parentWidget());
        if (widget->acceptDrops() && !palette) return widget;
    }
    return nullptr;
}

// Enters at the window's bottom-left corner, then moves along the first lines until a move
// may drop, and drops there; true when the drop was taken.
bool DragIntoFormula(QWidget* window, const QMimeData& data)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(1, window->height() - 1), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    for (int y = 4; y < 60; y += 3)
        for (int x = 4; x < 240; x += 4) {
            QDragMoveEvent move(QPoint(x, y), actions, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &move);
            if (!move.isAccepted() || move.dropAction() != Qt::MoveAction) continue;
            QDropEvent drop(QPointF(x, y), actions, &data, Qt::LeftButton, Qt::NoModifier);
            drop.setDropAction(Qt::MoveAction);
            QApplication::sendEvent(window, &drop);
            return drop.isAccepted();
        }
    QDragLeaveEvent leave;
    QApplication::sendEvent(window, &leave);
    return false;
}

class EndToEndFormulaDrag : public DesignerAppFixture {
protected:
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }
};

TEST_F(EndToEndFormulaDrag, ADragThatEntersTheFormulaWindowAtItsEdgeDropsWhereItIsTaken)
{
    CFormulaDriver formulas(Doc()->GetFormulaDispatch());
    ASSERT_TRUE(formulas);
    ASSERT_EQ(formulas.EnableRunning(FALSE), S_OK);

    // The name dialog and the editor run for real; each step acts on the modal window up.
    QMimeData data;
    data.setData("Calcora_Data_Format_Version_1.0", ConstantNode());
    bool named = false;
    bool dropped = false;
    bool closed = false;
    int ticks = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        // A dialog that does not go as expected is closed, so the test ends.
        if (++ticks > 2000) {
            modal->close();
            return;
        }
        if (modal->windowTitle() == "Formula") {
            auto* name = modal->findChild<QLineEdit*>();
            if (!name) return;
            name->setText("Dropped");
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->text().remove('&') == "OK" && button->isEnabled()) {
                    named = true;
                    button->click();
                    return;
                }
        } else if (named && !closed && modal->windowTitle().startsWith("Calcora")) {
            QWidget* window = FormulaWindowOf(modal);
            if (!window) return;
            dropped = DragIntoFormula(window, data);
            closed = true;
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    plat::SetModalHook(nullptr);
    driver.start(5);
    LONG id = 0;
    ASSERT_EQ(formulas.NewFormula(&id), S_OK);
    driver.stop();
    vlxtest::InstallDefaultAnswers();

    ASSERT_TRUE(named);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(dropped) << "the drag reached a place that took the number";
    ASSERT_NE(id, 0);
    ASSERT_EQ(formulas.EnableRunning(TRUE), S_OK);
    LONG executed = 0;
    ASSERT_EQ(formulas.ExecuteFormula(id, 0, &executed), S_OK);
    std::string value;
    formulas.GetReturnData(&value);
    EXPECT_EQ(value, "42") << "the formula is RETURN (42)";
}

} // namespace end_to_end_formula_drag
