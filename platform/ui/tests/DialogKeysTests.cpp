// The keys of a running dialog: Return presses the default button from every kind of control
// but a multi-line edit and a control that takes it, Escape cancels, Space stays the
// control's, and a popup holding the capture keeps the dialog open.
#include "platform/tests/TestSupport.h"
#include "platform/ui/Capture.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/ModalDialogFrame.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace plat;

namespace {

// A control that handles Return itself, as a list that edits its item on Return does.
class ReturnTaker : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int m_returns = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Return) return QLineEdit::keyPressEvent(event);
        ++m_returns;
        event->accept();
    }
};

// A control that takes every key it gets, as a drawn control does: the dialog's keys must be
// decided before it sees them.
class KeyEater : public QWidget {
public:
    explicit KeyEater(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    int m_keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++m_keys;
        event->accept();
    }
};

// A dialog of one control of each kind, OK (the default button), Cancel and Help.
struct KeyDialog {
    QDialog dialog;
    QLineEdit* edit = new QLineEdit(&dialog);
    QCheckBox* check = new QCheckBox("&Checked", &dialog);
    QRadioButton* radio = new QRadioButton("&Radio", &dialog);
    QComboBox* combo = new QComboBox(&dialog);
    QSpinBox* spin = new QSpinBox(&dialog);
    QPushButton* other = new QPushButton("&Other", &dialog);
    QListWidget* list = new QListWidget(&dialog);
    QPlainTextEdit* lines = new QPlainTextEdit(&dialog);
    ReturnTaker* takesKeys = new ReturnTaker(&dialog);
    QDialogButtonBox* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &dialog);
    int otherClicks = 0;
    int helpClicks = 0;

    KeyDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        combo->addItems({"one", "two"});
        list->addItems({"first", "second"});
        for (QWidget* control :
             std::initializer_list<QWidget*>{edit, check, radio, combo, spin, other, list, lines, takesKeys, buttons})
            layout->addWidget(control);
        SetTakesDialogKeys(takesKeys);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog, [this] { ++helpClicks; });
        QObject::connect(other, &QPushButton::clicked, &dialog, [this] { ++otherClicks; });
        FrameModalDialog(&dialog);
    }
    QPushButton* Help() const { return buttons->button(QDialogButtonBox::Help); }

    // Runs the dialog and presses key in control once it shows; the result, or -1 when the
    // dialog was still open afterwards.
    int Press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const std::function<void()>& before = {})
    {
        int answer = -1;
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            control->setFocus();
            if (before) before();
            QTest::keyClick(control, key, modifiers);
            if (dialog.isVisible()) dialog.done(-1);
        });
        answer = dialog.exec();
        return answer;
    }
};

} // namespace

TEST(DialogKeys, ReturnAndEnterPressTheDefaultButtonFromEveryControlAndEscapeCancels)
{
    struct Case {
        const char* name;
        QWidget* (*control)(KeyDialog&);
    };
    const Case cases[] = {
        {"edit", [](KeyDialog& d) -> QWidget* { return d.edit; }},
        {"check box", [](KeyDialog& d) -> QWidget* { return d.check; }},
        {"radio button", [](KeyDialog& d) -> QWidget* { return d.radio; }},
        {"closed list", [](KeyDialog& d) -> QWidget* { return d.combo; }},
        {"number box", [](KeyDialog& d) -> QWidget* { return d.spin; }},
        {"another button", [](KeyDialog& d) -> QWidget* { return d.other; }},
        {"Help button", [](KeyDialog& d) -> QWidget* { return d.Help(); }},
        {"list", [](KeyDialog& d) -> QWidget* { return d.list; }},
    };
    for (const Case& c : cases) {
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
                                             std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
            KeyDialog d;
            EXPECT_EQ(d.Press(c.control(d), key, modifiers), QDialog::Accepted) << c.name << " key " << key;
            // The key pressed nothing else and changed nothing.
            EXPECT_FALSE(d.check->isChecked()) << c.name;
            EXPECT_FALSE(d.radio->isChecked()) << c.name;
            EXPECT_FALSE(d.combo->view()->isVisible()) << c.name;
            EXPECT_EQ(d.otherClicks + d.helpClicks, 0) << c.name;
        }
        KeyDialog d;
        EXPECT_EQ(d.Press(c.control(d), Qt::Key_Escape), QDialog::Rejected) << c.name;
    }
}

TEST(DialogKeys, SpaceIsTheControlsAndAMultiLineEditOrAControlThatTakesReturnKeepsIt)
{
    {
        KeyDialog d;
        EXPECT_EQ(d.Press(d.check, Qt::Key_Space), -1);
        EXPECT_TRUE(d.check->isChecked());
    }
    {
        KeyDialog d;
        EXPECT_EQ(d.Press(d.other, Qt::Key_Space), -1);
        EXPECT_EQ(d.otherClicks, 1);
    }
    {
        KeyDialog d;
        EXPECT_EQ(d.Press(d.lines, Qt::Key_Return), -1);
        EXPECT_EQ(d.lines->toPlainText(), "\n");
    }
    {
        KeyDialog d;
        EXPECT_EQ(d.Press(d.takesKeys, Qt::Key_Return), -1);
        EXPECT_EQ(d.takesKeys->m_returns, 1);
    }
    {
        // A read-only multi-line text is no edit: Return is the dialog's.
        KeyDialog d;
        d.lines->setReadOnly(true);
        EXPECT_EQ(d.Press(d.lines, Qt::Key_Return), QDialog::Accepted);
    }
}

TEST(DialogKeys, AFocusedButtonDoesNotTakeTheDefaultAndADisabledDefaultPressesNothing)
{
    KeyDialog d;
    QPushButton* ok = d.buttons->button(QDialogButtonBox::Ok);
    EXPECT_EQ(d.Press(d.other, Qt::Key_Return, Qt::NoModifier,
                      [&] {
                          EXPECT_TRUE(ok->isDefault());
                          EXPECT_FALSE(d.other->isDefault());
                          ok->setEnabled(false);
                      }),
              -1);
    EXPECT_EQ(d.otherClicks, 0);
}

TEST(DialogKeys, WhileAPopupHoldsTheCaptureTheDialogStaysOpen)
{
    KeyDialog d;
    Window popup;
    ASSERT_TRUE(popup.Create("", WS_POPUP, Rect{0, 0, 40, 40}, nullptr));
    popup.GetWidget()->show();
    EXPECT_EQ(d.Press(d.edit, Qt::Key_Escape, Qt::NoModifier, [&] { SetCapture(popup.GetSafeHwnd()); }), -1);
    ReleaseCapture();
    popup.DestroyWindow();
}

TEST(DialogKeys, ControlsAddedLaterKeepTheRuleForEveryKeyPressedInThem)
{
    KeyDialog d;
    QPushButton* ok = d.buttons->button(QDialogButtonBox::Ok);
    int eaten = 0;
    bool openAfterFirstKeys = false;
    QTimer::singleShot(0, &d.dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        // A page made apart and then put in the running dialog, as a property sheet's is, and
        // a control made inside it afterwards.
        auto* page = new QWidget;
        auto* early = new KeyEater(page);
        page->setParent(&d.dialog);
        auto* late = new KeyEater(page);
        d.dialog.layout()->addWidget(page);
        page->show();
        // Keys pressed alike, one after the other: each is decided where it starts.
        ok->setEnabled(false);
        for (KeyEater* eater : {early, late, early}) {
            eater->setFocus();
            QTest::keyClick(eater, Qt::Key_Return);
        }
        openAfterFirstKeys = d.dialog.isVisible();
        ok->setEnabled(true);
        late->setFocus();
        QTest::keyClick(late, Qt::Key_Return);
        eaten = early->m_keys + late->m_keys;
        if (d.dialog.isVisible()) d.dialog.done(-1);
    });
    EXPECT_EQ(d.dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(openAfterFirstKeys);
    EXPECT_EQ(eaten, 0);
}

namespace {

// What a control's own window events filter does with a key: it takes it.
class KeyTakingFilter : public QObject {
public:
    int m_keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        ++m_keys;
        return true;
    }
};

} // namespace

// A control made in the running dialog whose own key filter is installed after it was made,
// as a window's events are, still leaves Return to the dialog.
TEST(DialogKeys, AFilterAControlGetsAfterItIsMadeDoesNotTakeTheDialogsReturn)
{
    KeyDialog d;
    KeyTakingFilter taker;
    QTimer::singleShot(0, &d.dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        auto* late = new QLineEdit(&d.dialog);
        late->installEventFilter(&taker);
        d.dialog.layout()->addWidget(late);
        late->show();
        late->setFocus();
        QTest::keyClick(late, Qt::Key_Return);
        if (d.dialog.isVisible()) d.dialog.done(-1);
    });
    EXPECT_EQ(d.dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(taker.m_keys, 0);
}
