// A date picked from the calendar in the designer's fill-in test, in a date field that
// takes typing and in one that does not: the field shows the picked date while it is open,
// keeps it when left by Tab or by a click elsewhere, and the saved form holds it.
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "database/api/IDBRecordSet.h"
#include "designer/shell/tests/EndToEndDateSupport.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/ui/WindowApi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace end_to_end_date_pick {

constexpr const char* kPicture = "yyyy-MM-dd";

const sweep::Kind& KindNamed(const char* name)
{
    return *std::find_if(sweep::kKinds.begin(), sweep::kKinds.end(),
                         [name](const sweep::Kind& kind) { return std::strcmp(kind.name, name) == 0; });
}

std::string Digits(const QDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year(), date.month(), date.day());
    return text;
}

class EndToEndDatePick : public sweep::KindFixture, public testing::WithParamInterface<bool> {
protected:
    // A date field in a picture of digits, taking typing or not, then an edit field; the
    // form is saved, then filled in with the date's window open.
    void SetUp() override
    {
        KindFixture::SetUp();
        const std::vector<CVlxObjectBase*> dates = Draw(KindNamed("Date"), QPoint(60, 60));
        ASSERT_EQ(dates.size(), 1u);
        ASSERT_EQ(Draw(KindNamed("EditField"), QPoint(60, 160)).size(), 1u);
        CVlxObjectBase* date = dates.front();
        date_end_to_end::GiveDatePicture(date, kPicture);
        date_end_to_end::GiveTyping(date, GetParam());
        m_path = vlxtest::MakeTempDir() + "/date.vlx";
        ASSERT_TRUE(m_child->Document()->DoSave(m_path, true));
        Main()->RouteCommand(ID_FORM_FILL_IN_TEST);
        Settle();
        Settle();
        ASSERT_NE(DateWindow(), nullptr);
        vlxtest::TakeShownMessages();
    }

    static QWidget* DateWindow()
    {
        for (QWidget* widget = Focus(); widget; widget = widget->parentWidget())
            if (widget->windowTitle() == QStringLiteral("WndDate")) return widget;
        return nullptr;
    }
    // The text the open date window holds: its editor's, or its renderer's for a field
    // that takes no typing.
    static std::string Shown()
    {
        QWidget* window = DateWindow();
        if (!window) return "<no date window>";
        const plat::HWND editor = plat::GetDlgItem(plat::HandleFromWidget(window), 1);
        const plat::HWND control = editor ? plat::GetDlgItem(editor, 1) : nullptr;
        if (auto* box = dynamic_cast<plat::RichEditCtrl*>(plat::Window::FromHandle(control))) return box->GetText();
        return "<no text box>";
    }
    // Drops the calendar down with the window's button and clicks day (15 to 21: a day
    // the grid shows once) of the month it shows; the date clicked.
    static QDate Pick(int day)
    {
        QWidget* window = DateWindow();
        if (!window) return {};
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(window->width() - 8, window->height() / 2));
        Settle();
        QCalendarWidget* calendar = nullptr;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* shown = qobject_cast<QCalendarWidget*>(widget); shown && shown->isVisible()) calendar = shown;
        if (!calendar) return {};
        auto* grid = calendar->findChild<QAbstractItemView*>();
        const QAbstractItemModel* model = grid ? grid->model() : nullptr;
        for (int row = 0; model && row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                if (cell.data(Qt::DisplayRole).toString() != QString::number(day)) continue;
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
                Settle();
                return QDate(calendar->yearShown(), calendar->monthShown(), day);
            }
        return {};
    }
    // The values of the saved form's first row, empty ones left out.
    std::vector<std::string> SavedRow() const
    {
        const auto reopened = std::make_unique<CVellumixDoc>();
        if (!reopened->OnOpenDocument(m_path)) return {"<not opened>"};
        std::vector<std::string> values;
        IDBRecordSet* working = reopened->WorkingDatabase();
        if (working) working->SetCurrentRecordSet(0);
        for (LONG column = 0; working && column < working->GetColumnCount(); ++column) {
            std::string text;
            working->GetValueText(0, column, &text);
            if (!text.empty()) values.push_back(text);
        }
        return values;
    }

    std::string m_path;
};

struct Leave {
    const char* name;
    std::function<void(QPoint editField)> act;
};

TEST_P(EndToEndDatePick, ThePickedDateIsShownKeptWhereverTheFieldIsLeftAndSaved)
{
    QWidget* view = DateWindow()->parentWidget();
    Key(Qt::Key_Tab);
    ASSERT_EQ(DateWindow(), nullptr);
    ASSERT_NE(Focus(), nullptr);
    const QPoint editField = Focus()->mapTo(view, Focus()->rect().center());
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    const Leave leaves[] = {
        {"Tab", [](QPoint) { Key(Qt::Key_Tab); }},
        {"click elsewhere",
         [view](QPoint at) {
             QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
             Settle();
         }},
    };
    // Each pick changes the date the field holds.
    int day = 16;
    for (const Leave& leave : leaves) {
        SCOPED_TRACE(leave.name);
        ASSERT_NE(DateWindow(), nullptr);
        const QDate picked = Pick(day++);
        ASSERT_TRUE(picked.isValid());
        const std::string text = picked.toString(QString::fromLatin1(kPicture)).toStdString();
        // Shown at once and after the window paints again.
        EXPECT_EQ(Shown(), text);
        DateWindow()->repaint();
        EXPECT_EQ(Shown(), text);
        leave.act(editField);
        ASSERT_EQ(DateWindow(), nullptr);
        // Back in the field, it opens on the date it stored.
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(Shown(), text);
        Key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(SavedRow(), std::vector<std::string>{Digits(picked)});
    }
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, EndToEndDatePick, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "TakesTyping" : "TakesNoTyping");
});

} // namespace end_to_end_date_pick
