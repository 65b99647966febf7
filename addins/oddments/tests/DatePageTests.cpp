// The date page: filled from a selection, in a real sheet with the locale's pictures, and
// applied back into each selected date.
#include "addins/oddments/tests/DateTestSupport.h"
#include "addins/oddments/tests/KeptPictures.h"
#include "addins/oddments/tests/SheetTestSupport.h"

#include "addins/api/IAddInLibrary.h"
#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/pages/CDatePage.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "platform/ui/PropertySheet.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace {

// Goes the way a user's selection does: the library fills the page from the selected dates, then
// each date is asked to apply it. Tests change Page() directly and never open the sheet, so no
// control takes part here.
class DateSelection : public ::testing::Test {
protected:
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();
    plat::CPropertySheet sheet;

    DateHost HostWith(const char* picture)
    {
        DateHost host = NewDateHost(document.Get(), {0, 0, 1000, 300});
        SetDatePictureOf(host.date, picture);
        return host;
    }
    HRESULT AddPages(std::vector<IUnknown*> objects)
    {
        plat::ComPtr<IAddInLibrary> library;
        // The library interface is asked of the first object, so objects must hold at least one
        // entry. The selection list is a local that ends with the call, while the page stays in
        // the sheet.
        objects.front()->QueryInterface(IID_IAddInLibrary, library.PutVoid());
        VlxPtrList selection(objects.begin(), objects.end());
        return library->AddPropertyPages(11, &sheet, &selection);
    }
    // The cast is unchecked: page 0 has to be there and be the date page, so this is used only
    // after AddPages has succeeded.
    CDatePage& Page() { return *static_cast<CDatePage*>(sheet.GetPage(0)); }
    std::string PictureOf(const DateHost& host) { return DatePictureOf(host.Kind()->Record()); }
};

class DatePageInSheet : public ::testing::Test {
protected:
    // The page belongs to the application object and outlives each test, so its values carry over
    // from one test to the next unless they are reset.
    CDatePage& page = *static_cast<CDatePage*>(CAddInApp::Instance().Page(AddInKind::Date));
    plat::CPropertySheet sheet;
    // US English fixes the short and long formats that the list offers. Without it the expected
    // items would depend on the machine's settings.
    const vlxtest::ScopedLocale american{1033};

    void SetUp() override
    {
        // An empty picture with the valid flag set means "(None)" is chosen. With the flag at 0
        // the same empty picture means that nothing is chosen.
        page.m_picture.clear();
        page.m_pictureValid = 1;
        sheet.AddPage(&page);
    }
    void TearDown() override { sheet.RemovePage(&page); }
    void Run(const std::function<void()>& script) { RunInOpenSheet(sheet, script); }
    template <class T>
    T* Control(int id)
    {
        return ControlById<T>(page.GetWidget(), id);
    }
};

} // namespace

TEST_F(DateSelection, DifferentPicturesLeaveThePageEmptyAndEachObjectItsOwn)
{
    DateHost first = HostWith("dd.MM.yyyy");
    DateHost second = HostWith("M/d/yy");
    ASSERT_EQ(AddPages({first.date, second.date}), S_OK);
    ASSERT_EQ(sheet.GetPageCount(), 1);
    EXPECT_TRUE(Page().m_flags & plat::PSP_HASHELP);
    EXPECT_EQ(Page().m_picture, "");
    EXPECT_EQ(Page().m_pictureValid, 0);
    // Applying a page without a valid picture succeeds and writes nothing, so S_OK alone doesn't
    // show that a picture was stored.
    EXPECT_EQ(first.date->ApplyPropertyPages(&sheet), S_OK);
    EXPECT_EQ(second.date->ApplyPropertyPages(&sheet), S_OK);
    EXPECT_EQ(PictureOf(first), "dd.MM.yyyy");
    EXPECT_EQ(PictureOf(second), "M/d/yy");

    // A chosen picture, "(None)" included, goes into every selected object.
    Page().m_picture.clear();
    Page().m_pictureValid = 1;
    first.date->ApplyPropertyPages(&sheet);
    second.date->ApplyPropertyPages(&sheet);
    EXPECT_EQ(PictureOf(first), "");
    EXPECT_EQ(PictureOf(second), "");
    // Once the page is out of the sheet, applying fails, unlike the case above where the page was
    // there but had nothing valid to give.
    sheet.RemovePage(&Page());
    EXPECT_EQ(first.date->ApplyPropertyPages(&sheet), E_FAIL);
}

TEST_F(DateSelection, EqualPicturesAreShownAndNoDocumentIsNeeded)
{
    DateHost first = HostWith("dddd");
    DateHost second = HostWith("dddd");
    ASSERT_EQ(AddPages({first.date, second.date}), S_OK);
    EXPECT_EQ(Page().m_picture, "dddd");
    EXPECT_EQ(Page().m_pictureValid, 1);
    // The page leaves the sheet before the next AddPages, so the count of 1 below shows that the
    // lone object's page was added.
    sheet.RemovePage(&Page());
    auto lone = NewAddIn<IDateAddIn>(IID_IDateAddIn);
    ASSERT_EQ(AddPages({lone.Get()}), S_OK);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    sheet.RemovePage(&Page());
    // AddPages can't be used here, because it takes the library from the first selected object and
    // this selection has none.
    plat::ComPtr<IAddInLibrary> library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    VlxPtrList empty;
    EXPECT_EQ(library->AddPropertyPages(11, &sheet, &empty), E_FAIL);
}

TEST_F(DatePageInSheet, TheListOffersNoneThenTheShortAndLongFormats)
{
    // No item equals "dddd", yet row 2 starts with it and is selected. The sample still follows
    // the page's own picture and shows the weekday alone, not the full long format.
    page.m_picture = "dddd";
    Run([&] {
        auto* list = Control<QListWidget>(CDatePage::kList);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "(None)");
        EXPECT_EQ(list->item(1)->text(), "M/d/yy");
        EXPECT_EQ(list->item(2)->text(), "dddd, MMMM d, yyyy");
        // The beginning of a longer item selects it.
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_EQ(Control<QLabel>(CDatePage::kSample)->text(), QDate::currentDate().toString("dddd"));
        KeepPicture(page.GetWidget()->grab(), "date_page.png");

        // Choosing a row writes its format to the edit field and to m_picture at once, without a
        // button. Row 0 stores an empty picture instead of its caption, and that empties the
        // sample.
        list->setCurrentRow(1);
        EXPECT_EQ(Control<QLineEdit>(CDatePage::kPicture)->text(), "M/d/yy");
        EXPECT_EQ(page.m_picture, "M/d/yy");
        list->setCurrentRow(0);
        EXPECT_EQ(page.m_picture, "");
        EXPECT_EQ(Control<QLabel>(CDatePage::kSample)->text(), "");
    });
}

TEST_F(DatePageInSheet, ATypedPictureIsTakenCutTo100AndPreviewedOnRefresh)
{
    page.m_pictureValid = 0;
    Run([&] {
        EXPECT_EQ(Control<QListWidget>(CDatePage::kList)->currentRow(), -1);
        auto* edit = Control<QLineEdit>(CDatePage::kPicture);
        EXPECT_EQ(edit->text(), "");
        // The quoted part is literal text, so in 2003 this picture would show "Year 2003". Setting
        // the text is enough to make the picture valid.
        edit->setText("'Year' yyyy");
        EXPECT_EQ(page.m_pictureValid, 1);
        Control<QPushButton>(CDatePage::kRefresh)->click();
        EXPECT_EQ(Control<QLabel>(CDatePage::kSample)->text().toStdString(),
                  "Year " + std::to_string(QDate::currentDate().year()));
        edit->setText(QString(150, QLatin1Char('d')));
        // Leaving the page takes the edit field's text and cuts it: of 150 letters the first 100
        // are kept.
        EXPECT_TRUE(page.OnKillActive());
        EXPECT_EQ(page.m_picture, std::string(100, 'd'));
    });
}

TEST_F(DatePageInSheet, TheSampleFollowsAPictureAsItIsTyped)
{
    Run([&] {
        // Refresh is not clicked here, so the change of text alone has to update the sample.
        Control<QLineEdit>(CDatePage::kPicture)->setText("dd.MM.yyyy");
        EXPECT_EQ(Control<QLabel>(CDatePage::kSample)->text(), QDate::currentDate().toString("dd.MM.yyyy"));
    });
}
