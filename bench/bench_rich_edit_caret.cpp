// A long text in a shown, focused single-line rich-edit control: typing one character (the
// key, the edit and the repaint that follows) and ending the edit (focus leaves, the text is
// read back, as a field does when Tab takes the focus away) against Qt's own floor for the
// same text; and the caret's blink (a tick of its timer and the repaint it asks for) in a long
// line against a caret-sized repaint of a plain widget.
#include "bench/BaselineRatio.h"
#include "bench/QtBenchmarkMain.h"
#include "bench/RepeatedWords.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/richedit/RichEditFormats.h"
#include "platform/richtext/TwipsLayout.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimerEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Words of mixed length, size characters in all.
std::string LongText(size_t size) { return RepeatedWords("field value with some longer words and short ones ", size); }

// A shown window with a focused single-line control holding size characters, the caret in
// the middle of its text.
class FieldScene {
public:
    explicit FieldScene(size_t size)
    {
        m_parent.Create("bench", plat::WS_OVERLAPPED, plat::Rect(0, 0, 400, 100), nullptr);
        m_control.Create(plat::WS_CHILD | plat::WS_VISIBLE | plat::ES_AUTOHSCROLL, plat::Rect(10, 10, 310, 34),
                         m_parent.GetSafeHwnd(), 1);
        m_other.Create(plat::WS_CHILD | plat::WS_VISIBLE | plat::ES_AUTOHSCROLL, plat::Rect(10, 50, 310, 74),
                       m_parent.GetSafeHwnd(), 2);
        m_control.SetEventMask(plat::ENM_CHANGE | plat::ENM_SELCHANGE | plat::ENM_REQUESTRESIZE);
        m_control.SetText(LongText(size));
        plat::ShowWindow(m_parent.GetSafeHwnd(), plat::SW_SHOW);
        m_widget = plat::WidgetFromHandle(m_control.GetSafeHwnd());
        Focus();
        const long middle = static_cast<long>(size / 2);
        m_control.SetSel(middle, middle);
        // Setting the selection leaves the view where it was; a key that moves the caret
        // scrolls it into view, so that its blink repaints inside the field.
        Press(Qt::Key_Right);
        Press(Qt::Key_Left);
    }
    ~FieldScene() { m_parent.DestroyWindow(); }

    void Focus()
    {
        m_widget->window()->activateWindow();
        plat::SetFocus(m_control.GetSafeHwnd());
        QApplication::processEvents();
    }
    void Type() { Press(Qt::Key_X, QStringLiteral("x")); }
    void Press(int key, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(m_widget, &press);
        QApplication::processEvents();
    }
    std::string EndEdit()
    {
        plat::SetFocus(m_other.GetSafeHwnd());
        QApplication::processEvents();
        return m_control.GetText();
    }
    // One tick of the caret's blink timer (the control's only timer while focused) and the
    // repaint it asks for.
    void Blink()
    {
        const QList<QAbstractEventDispatcher::TimerInfo> timers =
            QAbstractEventDispatcher::instance()->registeredTimers(m_widget);
        if (timers.isEmpty()) return;
        QTimerEvent tick(timers.front().timerId);
        QApplication::sendEvent(m_widget, &tick);
        QApplication::processEvents();
    }
    bool Blinks() const { return !QAbstractEventDispatcher::instance()->registeredTimers(m_widget).isEmpty(); }

private:
    plat::Window m_parent;
    plat::RichEditCtrl m_control;
    plat::RichEditCtrl m_other;
    QWidget* m_widget = nullptr;
};

// Qt's floor for a keystroke in a line of size characters: one character inserted into a
// plain twips-laid-out document and the line laid out again.
class FloorDocument {
public:
    explicit FloorDocument(size_t size)
    {
        plat::UseTwipsLayout(&m_document);
        plat::SetLayoutWidth(&m_document, -1);
        m_document.setPlainText(QString::fromStdString(LongText(size)));
        m_cursor = QTextCursor(&m_document);
        m_cursor.setPosition(static_cast<int>(size / 2));
        m_document.documentLayout()->documentSize();
    }
    void Type()
    {
        m_cursor.insertText(QStringLiteral("x"));
        benchmark::DoNotOptimize(m_document.documentLayout()->documentSize());
    }
    std::string Text() const { return m_document.toPlainText().toStdString(); }

private:
    QTextDocument m_document;
    QTextCursor m_cursor;
};

// The floor of a blink: a caret-sized repaint of a shown widget that draws a bar there.
class BlinkFloor : public QWidget {
public:
    BlinkFloor()
    {
        resize(320, 40);
        show();
        QApplication::processEvents();
    }
    void Blink()
    {
        m_on = !m_on;
        update(kCaret);
        QApplication::processEvents();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(kCaret, m_on ? Qt::black : Qt::white);
    }

private:
    static constexpr QRect kCaret{150, 12, 1, 16};
    bool m_on = false;
};

void BM_TypeIntoLongField(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    FieldScene field(size);
    FloorDocument floor(size);
    MeasureAgainstBaseline(
        state, static_cast<int>(size), NoPreparation, [&] { field.Type(); }, [&] { floor.Type(); });
}
BENCHMARK(BM_TypeIntoLongField)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_EndEditOfLongField(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    FieldScene field(size);
    FloorDocument floor(size);
    MeasureAgainstBaseline(
        state, static_cast<int>(size), [&] { field.Focus(); }, [&] { benchmark::DoNotOptimize(field.EndEdit()); },
        [&] { benchmark::DoNotOptimize(floor.Text()); });
}
BENCHMARK(BM_EndEditOfLongField)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The ratio stays flat across sizes where the blink does not grow with the line.
void BM_CaretBlinkInLongLine(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    FieldScene field(size);
    BlinkFloor floor;
    field.Focus();
    if (!field.Blinks()) return state.SkipWithError("the focused control has no blink timer");
    MeasureAgainstBaseline(
        state, static_cast<int>(size), NoPreparation, [&] { field.Blink(); }, [&] { floor.Blink(); });
}
BENCHMARK(BM_CaretBlinkInLongLine)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
