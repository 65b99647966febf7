// The font and text pages on the text objects.
#include "designer/pages/CFontAttrPage.h"
#include "designer/pages/PropertySheetRun.h"
#include "designer/pages/tests/SheetTestDocument.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each test drives the real property sheet and then reads the result back from the object through
// ITextObject, so it checks what was stored and not just what the page showed. The members are
// destroyed in reverse order: the document goes before the shared pages and the hooks.
class TextPages : public ::testing::Test {
protected:
    void SetUp() override { LastPropertyPage() = nullptr; }

    // Runs the sheet on its page of templateId, lets work change it and presses OK; the
    // messages shown.
    std::vector<vlxtest::ShownMessage> OnPage(VlxObjectList objects, UINT templateId,
                                              std::function<void(QWidget*)> work)
    {
        // Drops messages left by an earlier run, so the returned list holds this run's alone.
        vlxtest::TakeShownMessages();
        OnSheetShown([&](CPropertiesDlg& sheet) {
            // Without a page of that template the sheet's first active page stays, and work runs
            // on that one.
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (sheet.GetPage(i)->GetTemplateId() == templateId) sheet.SetActivePage(i);
            work(sheet.GetActivePage()->GetWidget());
            // A page that refuses its input keeps the sheet open. Cancel then ends it, so the run
            // can return, and the refused values are not stored.
            if (!sheet.PressButton(plat::PSBTN_OK)) sheet.PressButton(plat::PSBTN_CANCEL);
            return plat::IDOK;
        });
        ShowPropertySheet(objects);
        return vlxtest::TakeShownMessages();
    }
    static TextFormat FormatOf(CVlxObjectBase* object)
    {
        TextFormat format;
        QueryObjectInterface<ITextObject>(object, IID_ITextObject)->GetTextFormat(&format);
        return format;
    }
    // Starts from the object's present format, so the fields that change leaves alone keep their
    // values.
    static void Change(CVlxObjectBase* object, const std::function<void(TextFormat&)>& change)
    {
        TextFormat format = FormatOf(object);
        change(format);
        auto text = QueryObjectInterface<ITextObject>(object, IID_ITextObject);
        text->SetTextFormat(&format);
        // The stored rich text takes the face, size and weight too.
        text->ApplyFormat(0x7F);
    }
    CVlxObjectBase* Label() { return document.MakeRect(kKindStatic, {10, 10, 2000, 500}); }

    vlxtest::HookGuard hooks;
    SharedPagesFixture shared;
    SheetTestDocument document;
};

TEST_F(TextPages, SizesAreKeptInHalfPoints)
{
    CVlxObjectBase* label = Label();
    struct Case {
        QString typed;
        LONG stored;
        std::string message;
    };
    // The order matters, as every case works on the same label. 10.5 points are 21 half points,
    // 10.25 would be 20.5 and is expected as 21, and the two refused entries must leave the 24
    // that "12" stored.
    const Case cases[] = {
        {"10.5", 21, ""},
        {"10.25", 21, ""},
        {"12", 24, ""},
        {"129", 24, "Please enter an integer between 1 and 128."},
        {"big", 24, "Please enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const auto shown =
            OnPage({label}, 170, [&](QWidget* page) { page->findChild<QComboBox*>("1207")->setEditText(c.typed); });
        EXPECT_EQ(FormatOf(label).font.lfHeight, c.stored);
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            // Ends the test here when no message came, before shown[0] would read past an empty
            // list.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.message);
        }
    }
    // Now the other way round: the label still holds 24, so 21 is set past the page to see it
    // shown as 10.5.
    Change(label, [](TextFormat& f) { f.font.lfHeight = 21; });
    QString shownSize;
    OnPage({label}, 170, [&](QWidget* page) { shownSize = page->findChild<QComboBox*>("1207")->currentText(); });
    EXPECT_EQ(shownSize, "10.5");
}

TEST_F(TextPages, DifferingFacesSizesAndBoldStayEachObjectsOwnUntilChosen)
{
    CVlxObjectBase* first = Label();
    CVlxObjectBase* second = Label();
    Change(first, [](TextFormat& f) {
        std::strcpy(f.font.lfFaceName, "Liberation Sans");
        f.font.lfHeight = 20;
        f.font.lfWeight = 700;
    });
    Change(second, [](TextFormat& f) {
        std::strcpy(f.font.lfFaceName, "Liberation Serif");
        f.font.lfHeight = 24;
        f.font.lfWeight = 400;
    });
    // Start values that differ from the expected ones, so the checks below fail if the page was
    // never reached.
    int selectedFace = -2;
    QString size = "unset";
    Qt::CheckState bold = Qt::Unchecked;
    OnPage({first, second}, 170, [&](QWidget* page) {
        selectedFace = page->findChild<QListWidget*>("1118")->currentRow();
        size = page->findChild<QComboBox*>("1207")->currentText();
        bold = page->findChild<QCheckBox*>("1089")->checkState();
    });
    // Where the objects differ, each control shows no value: no selected row, an empty size and a
    // half-set check box.
    EXPECT_EQ(selectedFace, -1);
    EXPECT_EQ(size, "");
    EXPECT_EQ(bold, Qt::PartiallyChecked);
    // OK was pressed on those undecided controls, which must write nothing: each object keeps its
    // own face, size and weight.
    EXPECT_STREQ(FormatOf(first).font.lfFaceName, "Liberation Sans");
    EXPECT_STREQ(FormatOf(second).font.lfFaceName, "Liberation Serif");
    EXPECT_EQ(FormatOf(first).font.lfHeight, 20);
    EXPECT_EQ(FormatOf(second).font.lfWeight, 400);

    // Only the box is decided this time, so the weight goes to both objects; the second rises from
    // 400 to 700.
    OnPage({first, second}, 170,
           [](QWidget* page) { page->findChild<QCheckBox*>("1089")->setCheckState(Qt::Checked); });
    EXPECT_EQ(FormatOf(first).font.lfWeight, 700);
    EXPECT_EQ(FormatOf(second).font.lfWeight, 700);
}

TEST_F(TextPages, MarginsThatDifferStayAndAnEmptyOneIsRefusedForOneObject)
{
    CVlxObjectBase* first = Label();
    CVlxObjectBase* second = Label();
    Change(second, [](TextFormat& f) { f.marginTop = 100; });
    QString top = "unset";
    EXPECT_TRUE(OnPage({first, second}, 171, [&](QWidget* page) {
                    top = page->findChild<QLineEdit*>("1060")->text();
                    // Only this field is typed into; 0.5 cm is expected as 250 in marginLeft,
                    // which makes 500 units a centimetre. The empty top field must leave 25 and
                    // 100 as they are.
                    page->findChild<QLineEdit*>("1062")->setText("0.5");
                }).empty());
    EXPECT_EQ(top, "");
    EXPECT_EQ(FormatOf(first).marginTop, 25);
    EXPECT_EQ(FormatOf(second).marginTop, 100);
    EXPECT_EQ(FormatOf(second).marginLeft, 250);

    // With one object an empty field cannot stand for differing values, so it is refused like any
    // number out of range.
    const std::pair<QString, std::string> refused[] = {{"", "Please enter a number between 0.000cm and 6.000cm."},
                                                       {"wide", "Please enter a number."}};
    for (const auto& [typed, message] : refused) {
        // A plain reference for the lambda below, since C++ before C++20 does not let a lambda
        // capture a structured binding.
        const QString& text = typed;
        const auto shown =
            OnPage({first}, 171, [&](QWidget* page) { page->findChild<QLineEdit*>("1061")->setText(text); });
        ASSERT_EQ(shown.size(), 1u) << text.toStdString();
        EXPECT_EQ(shown[0].text, message);
        EXPECT_EQ(FormatOf(first).marginBottom, 25);
    }
}

// Even counts give whole points without a decimal part, odd ones end in .5: 21 / 2 is 10.5.
TEST(HalfPoints, OddSizesShowTheHalfPoint)
{
    EXPECT_EQ(HalfPointText(20), "10");
    EXPECT_EQ(HalfPointText(21), "10.5");
    EXPECT_EQ(HalfPointText(3), "1.5");
}

} // namespace
