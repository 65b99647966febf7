// Retyping a date in the designer's fill-in test: the date field shows its value in its
// picture ("Friday, December 18, 2026"); what the user makes of that text is read back
// through the picture, a click puts the caret where it was, and a text that reads as no
// date keeps the field's date and says so, instead of storing a guess.
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "objects/api/IExternalObject.h"
#include "platform/richedit/RichEditCtrl.h"

#include <QTextEdit>

#include <cstring>

namespace end_to_end_date_retype {

constexpr unsigned kFillInTest = 32771;
constexpr const char* kPicture = "dddd, MMMM d, yyyy";

const sweep::Kind& KindNamed(const char* name)
{
    return *std::find_if(sweep::kKinds.begin(), sweep::kKinds.end(),
                         [name](const sweep::Kind& kind) { return std::strcmp(kind.name, name) == 0; });
}

class EndToEndDateRetype : public sweep::KindFixture {
protected:
    // A date field in the picture, then an edit field to Tab on to.
    void SetUp() override
    {
        KindFixture::SetUp();
        const std::vector<CVlxObjectBase*> dates = Draw(KindNamed("Date"), QPoint(60, 60));
        ASSERT_EQ(dates.size(), 1u);
        m_date = dates.front();
        ASSERT_EQ(Draw(KindNamed("EditField"), QPoint(60, 160)).size(), 1u);
        const auto external = QueryObjectInterface<IExternalObject>(m_date, IID_IExternalObject);
        IUnknown* addIn = nullptr;
        ASSERT_TRUE(external && SUCCEEDED(external->GetAddIn(&addIn)) && addIn);
        plat::ComPtr<IDateAddIn> date;
        ASSERT_EQ(addIn->QueryInterface(IID_IDateAddIn, date.PutVoid()), S_OK);
        uint8_t record[101] = {};
        std::memcpy(record, kPicture, std::strlen(kPicture));
        ASSERT_EQ(date->SetDateFormat(record), S_OK);
        Main()->RouteCommand(kFillInTest);
        Settle();
        Settle();
        vlxtest::TakeShownMessages();
    }

    // The text box that has the focus, when it is one.
    static plat::RichEditCtrl* FocusBox()
    {
        for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window))
            if (auto* box = dynamic_cast<plat::RichEditCtrl*>(plat::Window::FromHandle(window))) return box;
        return nullptr;
    }
    static long Caret()
    {
        long start = -1, end = -1;
        if (plat::RichEditCtrl* box = FocusBox()) box->GetSel(start, end);
        return end;
    }
    // The date's fill-in window while it is open.
    static QWidget* DateWindow()
    {
        for (QWidget* widget = Focus(); widget; widget = widget->parentWidget())
            if (widget->windowTitle() == QStringLiteral("WndDate")) return widget;
        return nullptr;
    }
    // The point of the form's view where the caret stands before character position of the
    // open date's text.
    static QPoint PointBefore(long position)
    {
        FocusBox()->SetSel(position, position);
        const QRect caret = Focus()->inputMethodQuery(Qt::ImCursorRectangle).toRectF().toRect();
        return Focus()->mapTo(DateWindow()->parentWidget(), caret.center());
    }
    // Tab on and back: the date's window opens again on what it stored.
    static std::string Stored()
    {
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab, Qt::ShiftModifier);
        return FocusText();
    }

    CVlxObjectBase* m_date = nullptr;
};

TEST_F(EndToEndDateRetype, AClickPutsTheCaretWhereItWasAndTheRetypedDayIsStored)
{
    Type("20261218");
    ASSERT_EQ(Stored(), "Friday, December 18, 2026");
    const long afterDay = static_cast<long>(std::strlen("Friday, December 18"));
    // The click goes into the field above its line of text, which sits at the baseline.
    const QPoint at(PointBefore(afterDay).x(), DateWindow()->geometry().top() + 3);
    QWidget* view = DateWindow()->parentWidget();
    Key(Qt::Key_Tab);
    ASSERT_EQ(DateWindow(), nullptr);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    Settle();
    ASSERT_NE(DateWindow(), nullptr);
    EXPECT_EQ(Caret(), afterDay);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Type("21");
    EXPECT_EQ(Stored(), "Monday, December 21, 2026");
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST_F(EndToEndDateRetype, ATextThatReadsAsNoDateKeepsTheDateAndSaysSo)
{
    Type("20261218");
    ASSERT_EQ(Stored(), "Friday, December 18, 2026");
    vlxtest::TakeShownMessages();
    Key(Qt::Key_Home);
    Type("21");
    ASSERT_EQ(FocusText(), "21Friday, December 18, 2026");
    EXPECT_EQ(Stored(), "Friday, December 18, 2026");
    const std::vector<vlxtest::ShownMessage> shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown.front().text.find("21Friday, December 18, 2026"), std::string::npos);
}

} // namespace end_to_end_date_retype
