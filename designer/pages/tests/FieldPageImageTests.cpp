// The image, image field and table pages on real images, image fields and tables.
#include "designer/model/tests/ModelTestShapes.h"
#include "designer/pages/tests/FieldPageTestFixture.h"
#include "objects/api/IImageFieldObject.h"
#include "objects/api/IImageObject.h"
#include "objects/api/ITableObject.h"
#include "platform/com/TaskMemory.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

// An 8 x 8 red picture as PNG file bytes.
QByteArray RedSquarePng()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer has to be open for writing before save, or no bytes reach the array.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

class TablePageTest : public ::testing::Test {
protected:
    static constexpr UINT kTemplate = 177;
    // Returns a copy of the table's format. Changes to it reach the table only through
    // SetTableFormat.
    static TableFormatBlock FormatOf(CVlxObjectBase* table)
    {
        TableFormatBlock format;
        QueryObjectInterface<ITableObject>(table, IID_ITableObject)->GetTableFormat(&format);
        return format;
    }
    // Reads the format first and changes just the row count, so the table's other settings are
    // written back as they were.
    static void SetRows(CVlxObjectBase* table, int rows)
    {
        TableFormatBlock format = FormatOf(table);
        format.rows = rows;
        QueryObjectInterface<ITableObject>(table, IID_ITableObject)->SetTableFormat(&format);
    }
    vlxtest::HookGuard hooks;
    FieldPagesFixture shared;
    SheetTestDocument document;
};

TEST_F(TablePageTest, CountsOutsideOneToAThousandAreRefused)
{
    CVlxObjectBase* table = MakeModelTable(&document);
    CVlxObjectBase* other = MakeModelTable(&document);
    // Gives the second table a count of its own, so the two have no common value and the empty
    // edit can mean "leave each as it is".
    SetRows(other, 12);
    struct Case {
        VlxObjectList tables;
        const char* count;
        bool refused;
    };
    // The order matters. The refused cases change nothing, the empty count for two tables keeps
    // the 12, and the accepted 1000 comes last so that both results can be checked after the loop.
    // An empty count is refused for one table, but "0" is refused for two as well.
    const Case cases[] = {{{table}, "0", true},        {{table}, "1001", true},     {{table}, "", true},
                          {{table, other}, "0", true}, {{table, other}, "", false}, {{table}, "1000", false}};
    for (const Case& c : cases) {
        const FieldPageRun run = RunFieldPage(c.tables, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
            FieldControl<QLineEdit>(page, 1077)->setText(c.count);
        });
        EXPECT_EQ(run.accepted, !c.refused) << c.count << " of " << c.tables.size();
        if (!c.refused) continue;
        ASSERT_EQ(run.messages.size(), 1u) << c.count;
        EXPECT_EQ(run.messages[0].text, "Please enter an integer between 1 and 1000.");
    }
    // The empty count of two tables left each its own; the last case set 1000.
    EXPECT_EQ(FormatOf(other).rows, 12);
    EXPECT_EQ(FormatOf(table).rows, 1000);
}

TEST_F(TablePageTest, NoLabelsDisablesTheLabelControlsButNotTheCount)
{
    CVlxObjectBase* table = MakeModelTable(&document);
    std::map<int, bool> enabled;
    const FieldPageRun run = RunFieldPage({table}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        FieldControl<QCheckBox>(page, 1095)->click();
        // The first five controls belong to the labels and must be disabled. The last three, among
        // them the row count 1077 and the row line width 1123, must stay usable. They are of
        // different kinds, so they are looked up as plain widgets.
        for (int id : {1075, 1037, 1106, 1127, 1129, 1077, 1128, 1123})
            enabled[id] = FieldControl<QWidget>(page, id)->isEnabled();
    });
    ASSERT_TRUE(run.accepted);
    for (int id : {1075, 1037, 1106, 1127, 1129}) EXPECT_FALSE(enabled[id]) << id;
    for (int id : {1077, 1128, 1123}) EXPECT_TRUE(enabled[id]) << id;
    EXPECT_EQ(FormatOf(table).labelRowShown, 0);
}

TEST_F(TablePageTest, LineValuesTheTablesDoNotShareStayEachTablesOwn)
{
    CVlxObjectBase* first = MakeModelTable(&document);
    CVlxObjectBase* second = MakeModelTable(&document);
    TableFormatBlock format = FormatOf(second);
    // Only the second table's label line is changed, so style and colour now differ between the
    // two tables.
    format.labelLine.dashStyle = 2;
    format.labelLine.colour = 0x0000FF;
    QueryObjectInterface<ITableObject>(second, IID_ITableObject)->SetTableFormat(&format);
    int shownStyle = 0;
    const FieldPageRun run = RunFieldPage({first, second}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        shownStyle = FieldControl<QComboBox>(page, 1127)->currentIndex();
        // The one change made on the page. The position in the list is stored as the width index,
        // so both tables must end up with 5.
        FieldControl<QComboBox>(page, 1123)->setCurrentIndex(5);
    });
    ASSERT_TRUE(run.accepted);
    // No selection is how the list shows that the tables differ. Storing that -1 as a style would
    // overwrite both tables.
    EXPECT_EQ(shownStyle, -1);
    EXPECT_EQ(FormatOf(first).labelLine.dashStyle, 0);
    EXPECT_EQ(FormatOf(second).labelLine.dashStyle, 2);
    EXPECT_EQ(FormatOf(second).labelLine.colour, 0x0000FFu);
    EXPECT_EQ(FormatOf(first).rowLine.widthIndex, 5);
    EXPECT_EQ(FormatOf(second).rowLine.widthIndex, 5);
}

class ImagePageTest : public ::testing::Test {
protected:
    static constexpr UINT kTemplate = 175;
    static IImageObject* ImageOf(CVlxObjectBase* object)
    {
        return QueryObjectInterface<IImageObject>(object, IID_IImageObject).Get();
    }
    // The bytes are handed over as task memory that the caller has to free. Only their size is
    // needed here.
    static LONG PictureBytes(CVlxObjectBase* object)
    {
        void* data = nullptr;
        LONG size = 0;
        QueryObjectInterface<IImageObject>(object, IID_IImageObject)->GetImageBytes(&data, &size);
        plat::TaskMemFree(data);
        return size;
    }
    static int16_t StyleOf(CVlxObjectBase* object)
    {
        int16_t style = 0;
        QueryObjectInterface<IImageObject>(object, IID_IImageObject)->GetImageStyle(&style);
        return style;
    }
    vlxtest::HookGuard hooks;
    FieldPagesFixture shared;
    SheetTestDocument document;
};

TEST_F(ImagePageTest, WithSeveralImagesOnlyAChosenStyleIsApplied)
{
    CVlxObjectBase* first = document.MakeRect(kKindImage, {10, 10, 500, 500});
    CVlxObjectBase* second = document.MakeRect(kKindImage, {600, 10, 900, 500});
    // The two images start with different styles, so the page has none to show as chosen.
    QueryObjectInterface<IImageObject>(first, IID_IImageObject)->SetImageStyle(0);
    QueryObjectInterface<IImageObject>(second, IID_IImageObject)->SetImageStyle(1);
    bool anyStyleChecked = true, pathEnabled = true, scanEnabled = true;
    FieldPageRun run = RunFieldPage({first, second}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        // The variable starts as true and is reset only here, so a callback that never runs fails
        // the test. Any checked button then turns it back to true.
        anyStyleChecked = false;
        for (int id : {1140, 1141, 1142}) anyStyleChecked |= FieldControl<QRadioButton>(page, id)->isChecked();
        pathEnabled = FieldControl<QLineEdit>(page, 1071)->isEnabled();
        scanEnabled = FieldControl<QWidget>(page, 1106)->isEnabled();
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_FALSE(anyStyleChecked);
    EXPECT_FALSE(pathEnabled);
    EXPECT_FALSE(scanEnabled);
    // OK without a choice must leave both styles alone. Only the second visit, which picks a
    // button, gives both images the same style.
    EXPECT_EQ(StyleOf(first), 0);
    EXPECT_EQ(StyleOf(second), 1);
    run = RunFieldPage({first, second}, kTemplate,
                       [](QWidget* page, CPropertiesDlg&) { FieldControl<QRadioButton>(page, 1142)->click(); });
    ASSERT_TRUE(run.accepted);
    EXPECT_EQ(StyleOf(first), 2);
    EXPECT_EQ(StyleOf(second), 2);
}

TEST_F(ImagePageTest, ApplyingTwiceKeepsAPictureHeldInMemory)
{
    CVlxObjectBase* image = document.MakeRect(kKindImage, {10, 10, 500, 500});
    const QByteArray png = RedSquarePng();
    ImageBlock block;
    block.pictureInMemory = 1;
    ImageOf(image)->SetImageInfo(&block, FALSE);
    ImageOf(image)->SetImageBytes(png.constData(), static_cast<LONG>(png.size()));
    bool inMemoryChecked = false;
    const FieldPageRun run = RunFieldPage({image}, kTemplate, [&](QWidget* page, CPropertiesDlg& sheet) {
        inMemoryChecked = FieldControl<QCheckBox>(page, 1214)->isChecked();
        FieldControl<QRadioButton>(page, 1141)->click();
        // Apply stores the page once and the OK that ends the run stores it again. The picture has
        // to survive both, although only the style was changed.
        sheet.PressButton(plat::PSBTN_APPLYNOW);
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_TRUE(inMemoryChecked);
    // The size must match the original file bytes exactly, so a dropped picture or one saved again
    // at another size would be noticed.
    EXPECT_EQ(PictureBytes(image), png.size());
    EXPECT_EQ(StyleOf(image), 1);
}

TEST_F(ImagePageTest, ThePictureInMemoryAndPrintInFillOutWordsStayApart)
{
    // {print in fill-out mode, picture in memory} before, and the in-memory box ticked.
    const struct {
        // The cases set each word alone, then neither with the box ticked, then both. If the page
        // mixed up the two words, a case with only one of them set would come back wrong.
        int32_t print, inMemory;
        bool tick;
    } cases[] = {{1, 0, false}, {0, 1, false}, {0, 0, true}, {1, 1, false}};
    for (const auto& c : cases) {
        CVlxObjectBase* image = document.MakeRect(kKindImage, {10, 10, 500, 500});
        ImageBlock block;
        block.printInFillOut = c.print;
        block.pictureInMemory = c.inMemory;
        ImageOf(image)->SetImageInfo(&block, FALSE);
        const QByteArray png = RedSquarePng();
        ImageOf(image)->SetImageBytes(png.constData(), static_cast<LONG>(png.size()));
        // Starts as the opposite of what the box should show, so the check also proves that the
        // callback ran.
        bool shown = !c.inMemory;
        const FieldPageRun run = RunFieldPage({image}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
            auto* box = FieldControl<QCheckBox>(page, 1214);
            shown = box->isChecked();
            if (c.tick && !box->isChecked()) box->click();
        });
        ASSERT_TRUE(run.accepted);
        EXPECT_EQ(shown, c.inMemory != 0);
        ImageBlock stored;
        ImageOf(image)->GetImageInfo(&stored);
        EXPECT_EQ(stored.printInFillOut, c.print);
        // Ticking the box sets only this word: {0, 0, true} ends with print 0 and in-memory 1. A
        // picture already in memory stays there without a click.
        EXPECT_EQ(stored.pictureInMemory, (c.inMemory || c.tick) ? 1 : 0);
    }
}

TEST_F(ImagePageTest, ATooLongPathIsRefusedNotCut)
{
    CVlxObjectBase* image = document.MakeRect(kKindImage, {10, 10, 500, 500});
    const FieldPageRun run = RunFieldPage({image}, kTemplate, [](QWidget* page, CPropertiesDlg&) {
        auto* path = FieldControl<QLineEdit>(page, 1071);
        // A QLineEdit cuts text to its maximum length. The limit is raised so that all 256
        // characters reach the page and its own check is the one that answers.
        path->setMaxLength(400);
        // One character more than the 255 bytes allowed, each of them a single byte, so this is
        // the shortest path that has to be refused.
        path->setText(QString(256, QChar(u'p')));
    });
    EXPECT_FALSE(run.accepted);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].text.find("255 bytes"), std::string::npos);
}

TEST_F(ImagePageTest, TheImageFieldPageSetsStyleAndOptionWhereChosen)
{
    CVlxObjectBase* first = document.MakeRect(kKindImageField, {10, 10, 500, 500});
    CVlxObjectBase* second = document.MakeRect(kKindImageField, {600, 10, 900, 500});
    auto field = [](CVlxObjectBase* object) {
        return QueryObjectInterface<IImageFieldObject>(object, IID_IImageFieldObject);
    };
    for (auto [object, style, option] : {std::tuple{first, 0, 1}, {second, 2, 0}}) {
        LONG block[4] = {};
        // The block is read before it is changed, so the two entries the test does not set go back
        // as they were.
        field(object)->GetImageFieldData(block);
        block[0] = style;
        block[3] = option;
        field(object)->SetImageFieldData(block);
    }
    // Only the option is chosen and no style. The styles differ, so they must stay 0 and 2, while
    // the option becomes 1 in both fields, including the second, where it was 0.
    const FieldPageRun run = RunFieldPage(
        {first, second}, 194, [](QWidget* page, CPropertiesDlg&) { FieldControl<QRadioButton>(page, 1220)->click(); });
    ASSERT_TRUE(run.accepted);
    LONG a[4] = {}, b[4] = {};
    field(first)->GetImageFieldData(a);
    field(second)->GetImageFieldData(b);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(a[3], 1);
    EXPECT_EQ(b[3], 1);
}

} // namespace
