// Filling in a date in a form view: the fill-in window over the field, its calendar popup,
// and the value stored when the window goes.
#include "addins/oddments/tests/DateTestSupport.h"
#include "addins/oddments/tests/KeptPictures.h"

#include "addins/oddments/date/DateValue.h"
#include "addins/oddments/pages/CDateFillWnd.h"
#include "objects/api/ITextObject.h"
#include "platform/core/DatePicture.h"
#include "platform/core/Locale.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/WindowApi.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>
#include <QWidget>

namespace {

class DateFilledIn : public ::testing::Test {
protected:
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();
    plat::Window view;
    DateHost host;

    void SetUp() override
    {
        ASSERT_TRUE(view.Create("view", plat::WS_VISIBLE, plat::Rect{0, 0, 800, 500}, nullptr));
        document->SetViewWindow(&view);
        document->SetZoom(0, 1.0);
        host = NewDateHost(document.Get(), {200, 200, 2200, 600});
        GiveDateColumn(document.Get(), host.object.Get());
        document->SetWorkingMode(1);
    }
    void TearDown() override
    {
        document->SetViewWindow(nullptr);
        view.DestroyWindow();
    }
    CDateFillWnd* Open(const char* value)
    {
        EXPECT_TRUE(host.object->SetFieldValue(value));
        EXPECT_EQ(host.date->OnFillInLButtonDown(5, 5, 300), FALSE);
        const plat::HWND window = plat::GetDlgItem(view.GetSafeHwnd(), 300);
        return window ? static_cast<CDateFillWnd*>(plat::Window::FromHandle(window)) : nullptr;
    }
    std::string HostText()
    {
        plat::ComPtr<ITextObject> text;
        host.object->QueryAddInInterface(IID_ITextObject, text.PutVoid());
        std::string out;
        if (text) text->GetText(&out);
        return out;
    }
    void SetHostText(const char* value)
    {
        plat::ComPtr<ITextObject> text;
        host.object->QueryAddInInterface(IID_ITextObject, text.PutVoid());
        ASSERT_TRUE(text);
        text->SetText(value);
    }
    // Types the text over the value in the language and picture (its short form for nullptr)
    // and closes the window; the messages shown meanwhile.
    std::vector<vlxtest::ShownMessage> TypeOver(const char* value, uint32_t lcid, const char* picture,
                                                const char* typed)
    {
        const vlxtest::ScopedLocale language(lcid);
        SetDatePictureOf(host.date, picture ? picture : plat::SystemDatePictures().front().c_str());
        vlxtest::TakeShownMessages();
        CDateFillWnd* fill = Open(value);
        if (!fill) {
            ADD_FAILURE() << "the date window did not open";
            return {};
        }
        SetHostText(typed);
        plat::DestroyWindow(fill->GetSafeHwnd());
        QCoreApplication::processEvents();
        return vlxtest::TakeShownMessages();
    }
    static std::string InPicture(const std::string& value)
    {
        return DateEditText(value, plat::SystemDatePictures().front());
    }
    static std::string Today(int day = 0)
    {
        const QDate today = QDate::currentDate();
        return DateValueText({today.year(), today.month(), day ? day : today.day()});
    }
};

} // namespace

TEST_F(DateFilledIn, DesignModeOpensNothing)
{
    document->SetWorkingMode(0);
    EXPECT_EQ(host.date->OnFillInLButtonDown(5, 5, 300), TRUE);
    EXPECT_EQ(plat::GetDlgItem(view.GetSafeHwnd(), 300), nullptr);
}

TEST_F(DateFilledIn, TheCalendarOpensOnTheStoredDateAndTheTodayLinkChoosesToday)
{
    CDateFillWnd* fill = Open("20011231");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(plat::GetWindowText(fill->GetSafeHwnd()), "WndDate");
    ASSERT_NE(fill->EditorWindow(), nullptr);
    // The editor shows the date as the form does, in the object's picture ("M/d/yy").
    EXPECT_EQ(HostText(), "12/31/01");
    // The click posts the drop-down request; it is handled once the click is over.
    plat::SendMessage(fill->GetSafeHwnd(), plat::WM_LBUTTONDOWN, 0, 0);
    EXPECT_FALSE(fill->DropDown().IsShown());
    QCoreApplication::processEvents();
    ASSERT_TRUE(fill->DropDown().IsShown());
    CDateCalendar& calendar = fill->DropDown().Calendar();
    EXPECT_EQ(calendar.GetCurSel(), QDate(2001, 12, 31));
    EXPECT_EQ(calendar.Calendar()->monthShown(), 12);
    KeepPicture(fill->GetWidget()->grab(), "date_fill.png");
    KeepPicture(fill->DropDown().GetWidget()->grab(), "date_dropdown.png");

    calendar.TodayLink()->click();
    EXPECT_FALSE(fill->DropDown().IsShown());
    EXPECT_EQ(HostText(), InPicture(Today()));
    Q_EMIT calendar.Calendar()->clicked(QDate(2002, 1, 31)); // a day of the next month shown
    EXPECT_EQ(HostText(), "1/31/02");
    plat::DestroyWindow(fill->GetSafeHwnd());
    EXPECT_EQ(DateFieldText(document.Get(), host.object.Get()), "20020131");
}

TEST_F(DateFilledIn, AnEmptyValueOpensOnTodayAndATypedDayIsStoredNormalised)
{
    CDateFillWnd* fill = Open("");
    ASSERT_NE(fill, nullptr);
    plat::SendMessage(fill->GetSafeHwnd(), CDateFillWnd::DFM_DROPDOWN, 0, 0);
    EXPECT_EQ(fill->DropDown().Calendar().GetCurSel(), QDate::currentDate());
    SetHostText("7");
    plat::DestroyWindow(fill->GetSafeHwnd());
    EXPECT_EQ(DateFieldText(document.Get(), host.object.Get()), Today(7));
    // Clearing the text stores no date.
    fill = Open("20011231");
    ASSERT_NE(fill, nullptr);
    SetHostText("");
    plat::DestroyWindow(fill->GetSafeHwnd());
    EXPECT_EQ(DateFieldText(document.Get(), host.object.Get()), "");
}

TEST_F(DateFilledIn, ADateEditedInThePictureIsStoredAsItsDigits)
{
    // Left as shown, the value stays; edited in the picture, the new date is read from it
    // (a two-digit year in this century); digits alone are completed as typed values are.
    const struct {
        const char* typed; // nullptr: left as shown
        const char* stored;
    } cases[] = {{nullptr, "20011231"}, {"2/3/04", "20040203"}, {"12/24/2026", "20261224"}, {"20261224", "20261224"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "as shown");
        CDateFillWnd* fill = Open("20011231");
        ASSERT_NE(fill, nullptr);
        if (c.typed) SetHostText(c.typed);
        plat::DestroyWindow(fill->GetSafeHwnd());
        EXPECT_EQ(DateFieldText(document.Get(), host.object.Get()), c.stored);
    }
}

TEST_F(DateFilledIn, ATextEditedInALongPictureIsReadThroughItOrKeepsTheDateAndSaysSo)
{
    SetDatePictureOf(host.date, "dddd, MMMM d, yyyy");
    // A day retyped without its name, which no longer fits, is read by its number.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Friday, December 21, 2026", "20261221"},
        {"Monday, December 21, 2026", "20261221"},
        {"Friday, December 18, 2027", "20271218"},
        {" Friday, January 1, 2027 ", "20270101"},
        {"12/24/2026", "20261224"}, // the locale's short form
        {"21Friday, December 18, 2026", "20261218"},
        {"Friday, December 1821, 2026", "20261218"},
        {"2001-x31", "20261218"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        vlxtest::TakeShownMessages();
        CDateFillWnd* fill = Open("20261218");
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(HostText(), "Friday, December 18, 2026");
        SetHostText(c.typed);
        plat::DestroyWindow(fill->GetSafeHwnd());
        QCoreApplication::processEvents();
        EXPECT_EQ(DateFieldText(document.Get(), host.object.Get()), c.stored);
        // Only a text that reads as no date is refused, and the user is told.
        const bool kept = std::string(c.stored) == "20261218";
        const std::vector<vlxtest::ShownMessage> shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), kept ? 1u : 0u);
        if (kept) {
            EXPECT_NE(shown.front().text.find(c.typed), std::string::npos);
        }
    }
}

TEST_F(DateFilledIn, DayAndMonthNamesAreReadInTheSystemsLanguage)
{
    const vlxtest::ScopedLocale german(1031);
    SetDatePictureOf(host.date, "dddd, d. MMMM yyyy");
    CDateFillWnd* fill = Open("20261218");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(HostText(), "Freitag, 18. Dezember 2026");
    SetHostText("Freitag, 21. Dezember 2026");
    plat::DestroyWindow(fill->GetSafeHwnd());
    EXPECT_EQ(DateFieldText(document.Get(), host.object.Get()), "20261221");
}

TEST_F(DateFilledIn, DatesTypedAsEachLanguageWritesThemAreRead)
{
    // The field's picture, or the language's short form where none is given: typed with
    // one-digit days and months, in the language's own or full-width digits, without the
    // invisible direction marks of the Arabic short form, or without the picture's weekday.
    const struct {
        uint32_t lcid;
        const char* picture; // nullptr: the language's short form
        const char* typed;
    } cases[] = {
        {3073, nullptr, "3/3/2026"},
        {3073, nullptr, "\u0663/\u0663/\u0662\u0660\u0662\u0666"},
        {3073, nullptr, "\u0662\u0660\u0662\u0666\u0660\u0663\u0660\u0663"},
        {3073, "dddd\u060C d MMMM yyyy", "3 \u0645\u0627\u0631\u0633 2026"},
        {1031, nullptr, "3.3.2026"},
        {1031, nullptr, "3.3.26"},
        {1031, "dddd, d. MMMM yyyy", "3. M\u00E4rz 2026"},
        {1036, nullptr, "3/3/2026"},
        {1041, "yyyy\u5E74M\u6708d\u65E5dddd", "2026\u5E743\u67083\u65E5"},
        {1041, "yyyy\u5E74M\u6708d\u65E5dddd", "2026\u5E743\u67083\u65E5\u706B\u66DC\u65E5"},
        {1041, "yyyy\u5E74M\u6708d\u65E5dddd", "\uFF12\uFF10\uFF12\uFF16\u5E74\uFF13\u6708\uFF13\u65E5"},
        {1041, nullptr, "2026/3/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(plat::LocaleName(c.lcid)) + " " + c.typed);
        EXPECT_TRUE(TypeOver("20011231", c.lcid, c.picture, c.typed).empty());
        EXPECT_EQ(DateFieldText(document.Get(), host.object.Get()), "20260303");
    }
}

TEST_F(DateFilledIn, ATypedDateIsReadInTheFieldsOneOrderOrRefusedNamingIt)
{
    // The picture's order wherever the field has one, the language's short date's where it
    // has none; never day first for one text and month first for the next.
    const int year = QDate::currentDate().year();
    const std::string thisYear = std::to_string(year);
    const struct {
        uint32_t lcid;
        const char* picture; // nullptr: the language's short form
        const char* typed;
        std::string stored; // empty: refused, and the field keeps 20011231
        const char* advice = "";
    } cases[] = {
        {1036, "M/d/yy", "04/03/2026", "20260403"},
        {1036, "M/d/yy", "17/12/2026", "", "month/day/year, for example 12/17/"},
        {1036, "", "04/03/2026", "20260304"}, // no picture: the user's own order
        {1036, "", "12/17/2026", "", "day/month/year, for example 17/12/"},
        {3073, "M/d/yy", "4/3/2026", "20260403"},
        {3073, "M/d/yy", "\u0664/\u0663/\u0662\u0660\u0662\u0666", "20260403"},
        {3073, "M/d/yy", "\u0661\u0667/\u0661\u0662/\u0662\u0660\u0662\u0666", "",
         "month/day/year, for example \u0661\u0662/\u0661\u0667/"},
        {1033, "M/d/yy", "2026-03-04", "20260304"}, // ISO in every language
        {1031, "dd.MM.yyyy", "2026-03-04", "20260304"},
        {1031, "dd.MM.yyyy", "Mi., 4.3.2026", "20260304"},
        {1031, "dd.MM.yyyy", "Mittwoch, 4. M\u00E4rz 2026", "20260304"},
        {1031, "dd.MM.yyyy", "4. M\u00E4rz", thisYear + "0304"},
        {1031, "dd.MM.yyyy", "Mittwoch, 4. Juni M\u00E4rz 2026", "", "day/month/year, for example 17.12."},
        {1031, "dd.MM.yyyy", "3.30.2026", "", "day/month/year, for example 17.12."},
        {1037, nullptr, "17.12.26", "20261217"},
        {1037, nullptr, "17.12.2026.1", "", "day/month/year"},
        {1041, nullptr, "3/4", thisYear + "0304"},
        {1033, "dddd, MMMM d, yyyy", "Wednesday 3/4/26", "20260304"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(plat::LocaleName(c.lcid)) + " " + (c.picture ? c.picture : "short") + " " + c.typed);
        const std::vector<vlxtest::ShownMessage> shown = TypeOver("20011231", c.lcid, c.picture, c.typed);
        if (!c.stored.empty()) {
            EXPECT_EQ(DateFieldText(document.Get(), host.object.Get()), c.stored);
            EXPECT_TRUE(shown.empty());
            continue;
        }
        EXPECT_EQ(DateFieldText(document.Get(), host.object.Get()), "20011231");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown.front().text.find(std::string("Type the date as ") + c.advice), std::string::npos)
            << shown.front().text;
    }
}

TEST_F(DateFilledIn, TheWindowAndItsPopupGoWithTheirObject)
{
    CDateFillWnd* fill = Open("20011231");
    ASSERT_NE(fill, nullptr);
    const plat::HWND window = fill->GetSafeHwnd();
    const plat::HWND popup = fill->DropDown().GetSafeHwnd();
    ASSERT_NE(popup, nullptr);
    host = DateHost();
    EXPECT_EQ(plat::Window::FromHandle(window), nullptr);
    EXPECT_EQ(plat::Window::FromHandle(popup), nullptr);
}

TEST_F(DateFilledIn, TheDropButtonLiesInsideTheField)
{
    CDateFillWnd* fill = Open("20011231");
    ASSERT_NE(fill, nullptr);
    LONG right = 2200;
    LONG bottom = 600;
    document->DocToClient(&right, &bottom);
    plat::Rect field, inView;
    plat::GetWindowRect(fill->GetSafeHwnd(), &field);
    plat::GetWindowRect(view.GetSafeHwnd(), &inView);
    // The field's right edge, one pixel out for the frame, and nothing of the button beyond.
    EXPECT_LE(field.right - inView.left, right + 2);
    plat::DestroyWindow(fill->GetSafeHwnd());
}

TEST_F(DateFilledIn, NearTheScreensBottomTheCalendarOpensAboveTheField)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    plat::SetWindowPos(view.GetSafeHwnd(), plat::HWND_TOP, 0, screen.bottom() - 80, 800, 80, 0);
    CDateFillWnd* fill = Open("20011231");
    ASSERT_NE(fill, nullptr);
    plat::SendMessage(fill->GetSafeHwnd(), CDateFillWnd::DFM_DROPDOWN, 0, 0);
    ASSERT_TRUE(fill->DropDown().IsShown());
    plat::Rect field, popup;
    plat::GetWindowRect(fill->GetSafeHwnd(), &field);
    plat::GetWindowRect(fill->DropDown().GetSafeHwnd(), &popup);
    EXPECT_EQ(popup.bottom, field.top);
    EXPECT_EQ(popup.left, field.left);
    plat::DestroyWindow(fill->GetSafeHwnd());
}

TEST(DateDropDownPlace, BelowTheFieldUnlessItWouldPassTheScreensBottom)
{
    const plat::Rect field{100, 300, 300, 330};
    EXPECT_EQ(CDateFillWnd::DropDownRect(field, 200, 150, 600), plat::Rect(100, 330, 302, 482));
    EXPECT_EQ(CDateFillWnd::DropDownRect(field, 200, 300, 600), plat::Rect(100, -2, 302, 300));
}
