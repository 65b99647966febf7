// Each kind of object through the gestures every kind shares, in the running designer: drawn
// with its tool by the mouse, selected, its property sheet opened by a double click and by
// Alt+Return and answered from the keyboard while it runs (Return is OK, Escape is Cancel; on
// a sheet left as it opened neither changes anything), then undone and redone; and its sheet
// answered by Return (OK) and Escape (Cancel) in every control of every page, neither of which
// changes, marks or records anything on a sheet nobody changed, with no two controls of a page
// and the sheet's buttons sharing a mnemonic letter.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/DialogControls.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "designer/view/CSelection.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "resources/panelry/api/CommandIds.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace sweep {
namespace {

// How a property sheet ended when a key was pressed in it.
enum class Ended { NoSheet, Ok, Cancel, KeyIgnored };

constexpr uint32_t kGermanLocale = 1031;

const char* Named(Ended ended)
{
    switch (ended) {
    case Ended::NoSheet: return "no sheet";
    case Ended::Ok: return "OK";
    case Ended::Cancel: return "Cancel";
    case Ended::KeyIgnored: return "the key did not end the sheet";
    }
    return "?";
}

class EndToEndSweepKinds : public KindFixture, public testing::WithParamInterface<Kind> {
protected:
    // Runs open, which opens the object property sheet, lets the sheet run as it does for a
    // user and runs act in it once it shows. A sheet act leaves open ends KeyIgnored; it is
    // then cancelled so that the test goes on.
    Ended RunSheetOpenedBy(const std::function<void()>& open, const std::function<void(plat::CPropertySheet&)>& act)
    {
        Ended ended = Ended::NoSheet;
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind != "CPropertiesDlg") return plat::IDCANCEL;
            auto* sheet = static_cast<plat::CPropertySheet*>(request.dialog);
            auto* dialog = qobject_cast<QDialog*>(sheet->GetWidget());
            if (!dialog) return plat::IDCANCEL;
            bool stayedOpen = true;
            QTimer::singleShot(0, dialog, [&stayedOpen, &act, dialog, sheet] {
                act(*sheet);
                stayedOpen = dialog->isVisible();
                if (stayedOpen && !sheet->PressButton(plat::PSBTN_CANCEL)) dialog->done(plat::IDCANCEL);
            });
            // The sheet's own run: its dialog's event loop until a button ends it.
            const int result = dialog->exec() == plat::IDOK ? plat::IDOK : plat::IDCANCEL;
            ended = stayedOpen ? Ended::KeyIgnored : result == plat::IDOK ? Ended::Ok : Ended::Cancel;
            return result;
        });
        open();
        Settle();
        vlxtest::InstallDefaultAnswers();
        return ended;
    }
    // The sheet open opens, answered by key where its focus is.
    Ended AnswerSheetWith(const std::function<void()>& open, Qt::Key key)
    {
        return RunSheetOpenedBy(open, [key](plat::CPropertySheet& sheet) {
            QWidget* dialog = sheet.GetWidget();
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key);
        });
    }
    // The selection's sheet, opened by the properties command.
    Ended RunSheet(const std::function<void(plat::CPropertySheet&)>& act)
    {
        return RunSheetOpenedBy([] { Main()->RouteCommand(ID_EDIT_PROPERTIES); }, act);
    }
    std::function<void()> DoubleClickOn(CVlxObjectBase* object)
    {
        return [this, object] {
            const std::optional<QPoint> at = PointOnObject(object);
            LONG left = 0, top = 0, right = 0, bottom = 0;
            object->Core()->GetPosition(&left, &top, &right, &bottom);
            ASSERT_TRUE(at) << "the view's hit test finds the object at no point of its rectangle " << left << ","
                            << top << "-" << right << "," << bottom;
            QTest::mouseDClick(View()->GetWidget(), Qt::LeftButton, Qt::NoModifier, *at);
        };
    }
    // The properties key in the view, where a user's last click left the focus.
    std::function<void()> AltReturn()
    {
        return [this] {
            ReadyForKeys();
            View()->GetWidget()->setFocus();
            Key(Qt::Key_Return, Qt::AltModifier);
        };
    }
    // The ways a user opens the object's sheet. A double click opens it on every kind but
    // those whose text a click opens for typing (labels, rotated and circle texts), where a
    // double click opens the text instead.
    std::vector<std::pair<const char*, std::function<void()>>> Openings(CVlxObjectBase* object)
    {
        std::vector<std::pair<const char*, std::function<void()>>> openings;
        const std::string name = GetParam().name;
        const bool typed = GetParam().code == kKindStatic || name == "RotateText" || name == "CircleText";
        if (!typed) openings.emplace_back("double click", DoubleClickOn(object));
        openings.emplace_back("Alt+Return", AltReturn());
        return openings;
    }
};

TEST_P(EndToEndSweepKinds, DrawnSelectedSheetAnsweredByKeysUndoneAndRedone)
{
    const Kind& kind = GetParam();
    const std::vector<CVlxObjectBase*> made = Draw(kind, {120, 120});
    ASSERT_EQ(made.size(), 1u) << "objects made by the gesture";
    CVlxObjectBase* object = made.front();
    ASSERT_TRUE(IsOfKind(object, kind)) << "kind " << object->Core()->GetKind();
    if (kind.code == kKindStatic) {
        // A new label is open for typing at once; Escape closes its text.
        EXPECT_NE(View()->GetEditingWindow(), nullptr) << "the new label is not open for typing";
        Key(Qt::Key_Escape);
    }
    EXPECT_EQ(View()->Selection().GetCount(), 1);
    EXPECT_TRUE(View()->Selection().Contains(object)) << "the new object is not selected";

    // Escape is Cancel: neither the form nor its modified flag changes.
    ASSERT_TRUE(m_child->Document()->OnSaveDocument(vlxtest::MakeTempDir() + "/drawn.vlx"));
    const std::vector<uint8_t> saved = PageBytes();
    for (const auto& [how, open] : Openings(object)) {
        SCOPED_TRACE(how);
        EXPECT_STREQ(Named(AnswerSheetWith(open, Qt::Key_Escape)), Named(Ended::Cancel));
        EXPECT_FALSE(m_child->Document()->IsModified());
        EXPECT_TRUE(PageBytes() == saved) << "the form changed";
    }

    // Undo takes the object away and redo brings it back.
    Main()->RouteCommand(ID_EDIT_UNDO);
    Settle();
    EXPECT_TRUE(PageObjects().empty()) << "undo left the object";
    Main()->RouteCommand(ID_EDIT_REDO);
    Settle();
    const std::vector<CVlxObjectBase*> redone = PageObjects();
    ASSERT_EQ(redone.size(), 1u) << "redo";
    object = redone.front();
    EXPECT_TRUE(IsOfKind(object, kind));

    // Return is OK, and OK on a sheet nobody changed changes nothing either: no byte of the
    // form, no undo step, no modified mark. The pages show lengths rounded in the form's
    // unit, so both units are tried: a length that survives rounding in one may not in the
    // other.
    for (const int16_t unit : {int16_t{1}, int16_t{0}}) {
        SCOPED_TRACE(unit == 1 ? "inches" : "centimetres");
        Doc()->SetUnit(unit);
        ASSERT_TRUE(m_child->Document()->OnSaveDocument(vlxtest::MakeTempDir() + "/redone.vlx"));
        const std::vector<uint8_t> redoneBytes = PageBytes();
        const size_t steps = View()->UndoBuffer().UndoList().size();
        for (const auto& [how, open] : Openings(object)) {
            SCOPED_TRACE(how);
            EXPECT_STREQ(Named(AnswerSheetWith(open, Qt::Key_Return)), Named(Ended::Ok));
            EXPECT_FALSE(m_child->Document()->IsModified());
            EXPECT_TRUE(PageBytes() == redoneBytes) << "the form changed";
            EXPECT_EQ(View()->UndoBuffer().UndoList().size(), steps) << "OK added an undo step";
        }
    }
}

TEST_P(EndToEndSweepKinds, EveryControlOfEveryPageAnswersReturnAndEscape)
{
    const Kind& kind = GetParam();
    const std::vector<CVlxObjectBase*> made = Draw(kind, {120, 120});
    ASSERT_EQ(made.size(), 1u) << "objects made by the gesture";
    if (kind.code == kKindStatic) Key(Qt::Key_Escape);
    ASSERT_TRUE(View()->Selection().Contains(made.front()));

    // The pages, how many controls each offers, and the mnemonics each shows with the sheet's
    // own buttons and tabs.
    std::ostringstream faults;
    std::vector<size_t> controls;
    RunSheet([&](plat::CPropertySheet& sheet) {
        for (int page = 0; page < sheet.GetPageCount(); ++page) {
            sheet.SetActivePage(page);
            QApplication::processEvents();
            controls.push_back(dialog_controls::Focusable(sheet.GetPage(page)->GetWidget()).size());
            if (const std::string clash = dialog_controls::MnemonicFaults(sheet.GetWidget()); !clash.empty())
                faults << sheet.GetPage(page)->GetCaption() << ": mnemonics: " << clash << "\n";
        }
    });
    ASSERT_FALSE(controls.empty()) << "no sheet";

    for (int page = 0; page < int(controls.size()); ++page) {
        for (size_t control = 0; control < controls[size_t(page)]; ++control) {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
                // What either key must leave as it was: nothing on the sheet was changed.
                m_child->Document()->SetModifiedFlag(false);
                const std::vector<uint8_t> before = PageBytes();
                const size_t steps = View()->UndoBuffer().UndoList().size();
                std::string where;
                bool multiLine = false;
                const Ended ended = RunSheet([&](plat::CPropertySheet& sheet) {
                    sheet.SetActivePage(page);
                    QApplication::processEvents();
                    const std::vector<QWidget*> shown = dialog_controls::Focusable(sheet.GetPage(page)->GetWidget());
                    if (control >= shown.size()) return;
                    QWidget* target = shown[control];
                    where = sheet.GetPage(page)->GetCaption() + ", " + target->metaObject()->className() + " \"" +
                            target->objectName().toStdString() + "\"";
                    multiLine = dialog_controls::IsMultiLineEdit(target);
                    target->setFocus();
                    QTest::keyClick(target, key);
                });
                const Ended expected = key == Qt::Key_Escape ? Ended::Cancel
                                       : multiLine           ? Ended::KeyIgnored
                                                             : Ended::Ok;
                const char* keyName = key == Qt::Key_Return ? "Return" : "Escape";
                if (ended != expected)
                    faults << where << ": " << keyName << " gave " << Named(ended) << ", not " << Named(expected)
                           << "\n";
                if (m_child->Document()->IsModified()) faults << where << ": " << keyName << " marked the form\n";
                if (PageBytes() != before) faults << where << ": " << keyName << " changed the form\n";
                if (View()->UndoBuffer().UndoList().size() != steps)
                    faults << where << ": " << keyName << " added an undo step\n";
            }
        }
    }
    EXPECT_EQ(faults.str(), "");
}

// A German user opens the sheet, looks at every page and presses OK: the lengths it shows
// with a comma read back as they were, with no message, no change, no undo step and no mark.
TEST_P(EndToEndSweepKinds, GermanSheetLookedThroughClosesUntouchedWithOk)
{
    const vlxtest::ScopedLocale german(kGermanLocale);
    const vlxtest::ScopedNumericLocale numbers("de_DE.UTF-8");
    if (!numbers.Taken()) GTEST_SKIP() << "no German locale installed";
    const std::vector<CVlxObjectBase*> made = Draw(GetParam(), {120, 120});
    ASSERT_EQ(made.size(), 1u) << "objects made by the gesture";
    if (GetParam().code == kKindStatic) Key(Qt::Key_Escape);
    for (const int16_t unit : {int16_t{1}, int16_t{0}}) {
        SCOPED_TRACE(unit == 1 ? "inches" : "centimetres");
        Doc()->SetUnit(unit);
        ASSERT_TRUE(m_child->Document()->OnSaveDocument(vlxtest::MakeTempDir() + "/german.vlx"));
        const std::vector<uint8_t> before = PageBytes();
        const size_t steps = View()->UndoBuffer().UndoList().size();
        vlxtest::TakeShownMessages();
        const Ended ended = RunSheet([](plat::CPropertySheet& sheet) {
            for (int page = 0; page < sheet.GetPageCount(); ++page) {
                sheet.SetActivePage(page);
                QApplication::processEvents();
            }
            sheet.PressButton(plat::PSBTN_OK);
        });
        EXPECT_STREQ(Named(ended), Named(Ended::Ok));
        for (const vlxtest::ShownMessage& message : vlxtest::TakeShownMessages())
            ADD_FAILURE() << "message: " << message.text;
        EXPECT_FALSE(m_child->Document()->IsModified());
        EXPECT_TRUE(PageBytes() == before) << "the form changed";
        EXPECT_EQ(View()->UndoBuffer().UndoList().size(), steps) << "OK added an undo step";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EndToEndSweepKinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

} // namespace
} // namespace sweep
