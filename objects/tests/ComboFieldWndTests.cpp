#include "objects/ComboFieldWnd.h"

#include "common/AutoFillBase.h"
#include "common/ComponentCreation.h"
#include "common/api/testing/RichTextWndTestSupport.h"
#include "database/api/IDBRecordSet.h"
#include "objects/api/IComboObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ObjectBlocks.h"
#include "objects/tests/TestDocument.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A document whose view maps units one to one onto pixels and that keeps one auto-fill
// definition.
class ComboDocument : public TestDocument {
public:
    ComboDocument()
    {
        view = &viewHost;
        // Shown and active, so that the fill-in window can take the focus.
        plat::ShowWindow(viewHost.GetSafeHwnd(), plat::SW_SHOW);
        QApplication::setActiveWindow(viewHost.GetWidget());
    }
    // Leaves the coordinates unchanged, which makes one document unit one pixel, so tests can
    // compare window sizes with document rectangles directly.
    HRESULT DocToClient(LONG* x, LONG* y) override { return x && y ? S_OK : E_FAIL; }
    // Each output is optional and is written just when a place is given.
    HRESULT GetZoom(int16_t* fitMode, double* zoom, double* unitsPerPixel) override
    {
        if (fitMode) *fitMode = 0;
        if (zoom) *zoom = 1.0;
        if (unitsPerPixel) *unitsPerPixel = 1.0;
        return S_OK;
    }
    // Knows a single definition. Any other identifier gives null, which is how a test plays a
    // binding whose definition is gone.
    CAutoFillBase* FindAutoFill(LONG id) override { return id == autoFill.Header().id ? &autoFill : nullptr; }

    // Declared before use in the constructor body, where the inherited view pointer is set to it;
    // the host must live as long as the document.
    rtftest::Host viewHost{1200, 300};
    CAutoFillBase autoFill;
};

// Stands in for the combo box object: its own IComboObject over a real text object that
// answers ITextObject, ITextEditing and IObjComponent.
class FakeCombo : public IComboObject {
public:
    // Keeps the text object without counting it, so the fixture must hold the text object for
    // longer than this one.
    explicit FakeCombo(IUnknown* text) : m_text(text) {}
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (!out) return E_POINTER;
        if (iid == IID_IComboObject) {
            *out = static_cast<IComboObject*>(this);
            return S_OK;
        }
        // Other interfaces come from the text object itself. A query made through such a pointer
        // goes to the text object and does not lead back here.
        return m_text->QueryInterface(iid, out);
    }
    // Fixed answers instead of a count: the fixture's unique_ptr decides the lifetime, and a
    // Release must not delete the object.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT GetComboData(void*) override { return E_NOTIMPL; }
    HRESULT SetComboData(const void*) override { return E_NOTIMPL; }
    HRESULT GetItemList(ComboItemList** out) override
    {
        if (!out) return E_FAIL;
        *out = &items;
        return S_OK;
    }
    HRESULT GetAutoFillTable(ComboChosenRow** out) override
    {
        if (!out) return E_FAIL;
        *out = &chosen;
        return S_OK;
    }
    HRESULT SetComboValue1(TextEditCallback) override { return S_OK; }
    HRESULT SetComboValue2(TextEditCallback) override { return S_OK; }
    HRESULT SetComboValuePair(uintptr_t, uintptr_t) override { return S_OK; }

    ComboItemList items;
    ComboChosenRow chosen;

private:
    IUnknown* m_text;
};

// Global because the callbacks are free functions without a test object; TearDown sets both back
// for the next test.
int g_opened = 0;
int g_closed = 0;
void Opened(uintptr_t, uintptr_t) { ++g_opened; }
void Closed(uintptr_t, uintptr_t) { ++g_closed; }

// Serves as the field's identifier and also as the key of an auto-fill field record. The record
// with this key marks the list column that supplies the field's value.
constexpr LONG kFieldId = 7;
constexpr LONG kAutoFillId = 5;

class ComboFieldWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<ComboDocument>::Attach(new ComboDocument());
        // The real text object is made by its registered name, so the class has to be available to
        // the runtime in the test program.
        ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxTextObjCo, IID_IUnknown, text.PutVoid()), S_OK);
        text->QueryInterface(IID_IObjComponent, core.PutVoid());
        core->SetId(kFieldId);
        core->SetDocument(static_cast<IFileComponent*>(document.Get()));
        combo = std::make_unique<FakeCombo>(text.Get());
        document->autoFill.Header().id = kAutoFillId;
        // The default binding takes the list from the combo's own items; tests that need another
        // source call Bind again.
        Bind(kBindTyped);
    }
    void TearDown() override
    {
        // The window goes first, as it uses the combo, the text object and the document's view.
        window.reset();
        // Widgets of destroyed windows go at the next event loop turn: before the objects
        // whose controls they show.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Reset last, since destroying an open window above may still count a close.
        g_opened = g_closed = 0;
    }

    // Starts from a fresh block, so each call replaces the whole earlier binding. The definition's
    // identifier is set for every source, so switching to auto-fill needs no further step.
    void Bind(int32_t source, int32_t fillIn = 0)
    {
        DataBindingBlock binding;
        binding.source = source;
        binding.autoFillId = kAutoFillId;
        binding.fillIn = fillIn;
        core->SetDataBinding(&binding);
    }

    // Opens the window over the document rectangle (left, 10, left + width, 30); narrower
    // than any list by default, so that the list's own width shows.
    CComboFieldWnd& Open(LONG left = 20, LONG width = 20)
    {
        // Assigning the new window destroys the previous one, so a reference returned by an
        // earlier Open must not be used after this.
        window = std::make_unique<CComboFieldWnd>();
        window->SetOwner(combo.get());
        window->SetOpenCallback(Opened);
        window->SetCloseCallback(Closed);
        // The right edge is left plus width: Open(20, 100) asks for (20, 10, 120, 30).
        EXPECT_TRUE(window->ComboWndCreate(left, 10, left + width, 30, &document->viewHost, kFieldId));
        return *window;
    }

    // Sent rather than posted, so the list has already dropped or closed when this returns.
    void Click() { window->SendMessage(plat::WM_LBUTTONDOWN, 0, 0); }

    // The list's width, as set and as shown.
    int ListWidth()
    {
        // Checks that the width on screen agrees with the width that was set, then returns it for
        // the test's own comparison.
        EXPECT_EQ(window->List().DroppedRect().Width(), window->List().GetDroppedWidth());
        return window->List().GetDroppedWidth();
    }

    static int ScrollBar() { return plat::GetSystemMetrics(plat::SM_CXVSCROLL); }

    // The list's measure of a text: the format's face at 12 points.
    int TextWidth(const std::string& text)
    {
        // Measures with the list's own font, so the expected widths follow whatever fonts the
        // machine has. The window must be open.
        return QFontMetrics(*window->List().ListFont()).horizontalAdvance(QString::fromStdString(text));
    }

    // A field record for the definition: shown, with the field key and the source's key.
    void AddField(int32_t key1, int32_t queryField, int32_t dataKey1)
    {
        AutoFillField field;
        // Marks the field as shown in the list; a record without this is left out.
        field.linked = 1;
        field.key1 = key1;
        field.queryFieldId = queryField;
        field.dataKey1 = dataKey1;
        document->autoFill.Fields().push_back(field);
    }

    // Reads the cells from the list's table, so its length also tells how many columns the source
    // produced.
    std::vector<std::string> Row(int row)
    {
        std::vector<std::string> cells;
        const CAutoFillTable& table = window->List().Table();
        for (int column = 0; column < table.GetColumnCount(); ++column) cells.emplace_back(table.GetCell(row, column));
        return cells;
    }

    plat::ComPtr<ComboDocument> document;
    plat::ComPtr<IUnknown> text;
    plat::ComPtr<IObjComponent> core;
    std::unique_ptr<FakeCombo> combo;
    std::unique_ptr<CComboFieldWnd> window;
};

TEST_F(ComboFieldWndTest, CreationCoversTheFieldWithTheDropButtonInsideAndRunsEachCallbackOnce)
{
    CComboFieldWnd& wnd = Open(20, 100);
    // Without keyboard focus the checks below would say nothing, so the test stops here.
    ASSERT_NE(plat::GetFocus(), nullptr) << "the platform gives no keyboard focus";
    EXPECT_EQ(g_opened, 1);
    EXPECT_EQ(plat::GetWindowText(wnd.GetSafeHwnd()), "WndComboBox");
    plat::Rect client = wnd.GetClientRect();
    // (20, 10, 121, 31) inflated by one: the drop button lies inside the field.
    EXPECT_EQ(client.Width(), 103);
    EXPECT_EQ(client.Height(), 23);
    EXPECT_EQ(wnd.List().GetDlgCtrlID(), 3);
    EXPECT_EQ(wnd.List().GetItemHeight(-1), 23 - 6);
    ASSERT_NE(wnd.EditorWindow(), nullptr);
    if (plat::GetFocus()) {
        EXPECT_EQ(plat::GetFocus(), wnd.GetSafeHwnd());
    }

    wnd.DestroyWindow();
    EXPECT_EQ(g_opened, 1);
    EXPECT_EQ(g_closed, 1);
    EXPECT_EQ(wnd.EditorWindow(), nullptr);
    // Destroying the window also empties the list's table and lets go of the editor.
    EXPECT_EQ(wnd.List().Table().GetColumnCount(), 0);
    // Deleting the object after its window was destroyed must not report the close a second time.
    window.reset();
    EXPECT_EQ(g_closed, 1);
}

TEST_F(ComboFieldWndTest, TypedFieldHostsTheTextEditor)
{
    // With the typed binding and this fill-in setting, the editor must still be a child of the
    // combo window.
    Bind(kBindTyped, 1);
    CComboFieldWnd& wnd = Open();
    ASSERT_NE(wnd.EditorWindow(), nullptr);
    EXPECT_EQ(plat::GetParent(wnd.EditorWindow()->GetSafeHwnd()), wnd.GetSafeHwnd());
}

TEST_F(ComboFieldWndTest, PlainListIsOneColumnAsWideAsItsWidestTextWithinLimits)
{
    struct Case {
        std::vector<std::string> items;
        std::string widest; // empty: every item empty
        bool capped;
    };
    // The three cases meet the lower limit, a measured width and the upper limit. In the second,
    // the spaces around Lemonade do not count towards its width.
    const Case cases[] = {
        {{"", "", ""}, "", false},
        {{"Tea", "  Lemonade  ", "Jam"}, "Lemonade", false},
        {{"x", std::string(200, 'W')}, "", true},
    };
    for (const Case& c : cases) {
        combo->items = c.items;
        CComboFieldWnd& wnd = Open();
        Click();
        ASSERT_TRUE(wnd.List().GetDroppedState());
        EXPECT_EQ(wnd.List().Table().GetColumnCount(), 1);
        EXPECT_EQ(wnd.List().Table().GetRowCount(), static_cast<int>(c.items.size()));
        EXPECT_EQ(wnd.List().GetCount(), static_cast<int>(c.items.size()));
        EXPECT_EQ(wnd.List().ValueColumn(), 0);
        // With empty items the column is 80 wide, a very long text is held at 400, and in between
        // it is the text's width plus 12.
        const int column = c.capped ? 400 : c.widest.empty() ? 80 : TextWidth(c.widest) + 12;
        EXPECT_EQ(wnd.List().ColumnWidths().at(0), column) << c.items.back();
        // The list adds the scroll bar to the column, so three empty items give 80 plus the scroll
        // bar's width.
        EXPECT_EQ(ListWidth(), column + ScrollBar()) << c.items.back();
    }
}

TEST_F(ComboFieldWndTest, ListStaysInsideTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    combo->items = {"", ""};
    // Two empty items give the smallest column, so the expected width does not depend on a font.
    const int width = 80 + ScrollBar();

    // Room enough: the list starts at the field's left edge.
    CComboFieldWnd& wnd = Open(20);
    Click();
    plat::Rect field;
    plat::GetWindowRect(wnd.GetSafeHwnd(), &field);
    EXPECT_EQ(wnd.List().DroppedRect().left, field.left);
    EXPECT_EQ(ListWidth(), width);

    // Near the right edge: moved left so that it ends at the edge.
    CComboFieldWnd& nearEdge = Open(screen.width() - 40, 20);
    Click();
    ASSERT_TRUE(nearEdge.List().GetDroppedState());
    // The right edge of the rectangle is exclusive, so it is compared with left plus width.
    EXPECT_EQ(nearEdge.List().DroppedRect().right, screen.left() + screen.width());
    EXPECT_EQ(ListWidth(), width);

    // Wider than the screen: as wide as the screen, from its left edge.
    Bind(kBindAutoFill);
    document->autoFill.Header().mode = kAutoFillTable;
    CAutoFillTable& table = document->autoFill.Table();
    for (int column = 0; column < 3; ++column) table.AddColumn();
    table.AddRow();
    for (int column = 0; column < 3; ++column) table.SetCell(0, column, std::string(200, 'M'));
    // Three columns of long text ask for more than the screen offers, so now the width is cut as
    // well and the field's position no longer matters.
    CComboFieldWnd& wide = Open(screen.width() - 200, 20);
    Click();
    EXPECT_EQ(wide.List().DroppedRect().left, screen.left());
    EXPECT_EQ(ListWidth(), screen.width());
}

TEST_F(ComboFieldWndTest, AutoFillTableListsEveryCellWithTheFieldsColumnAsValue)
{
    Bind(kBindAutoFill);
    document->autoFill.Header().mode = kAutoFillTable;
    // The order of the records matches the table's columns. The second carries the field's own
    // key, which makes column 1 the value column.
    AddField(3, 0, 0);
    AddField(kFieldId, 0, 0);
    CAutoFillTable& table = document->autoFill.Table();
    table.AddColumn();
    table.AddColumn();
    for (const auto& [a, b] : {std::pair{"Oslo", "NO"}, std::pair{"Rome", "IT"}}) {
        table.AddRow();
        // AddRow appends, so the new row is the last one.
        table.SetCell(table.GetRowCount() - 1, 0, a);
        table.SetCell(table.GetRowCount() - 1, 1, b);
    }
    CComboFieldWnd& wnd = Open();
    Click();
    EXPECT_EQ(Row(0), (std::vector<std::string>{"Oslo", "NO"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"Rome", "IT"}));
    EXPECT_EQ(wnd.List().ValueColumn(), 1);

    // Choosing a row: its cells in column order, the value column's text as the field's.
    wnd.List().ChooseRow(1);
    EXPECT_FALSE(wnd.List().GetDroppedState());
    EXPECT_EQ(combo->chosen, (std::vector<std::string>{"Rome", "IT"}));
    EXPECT_EQ(wnd.List().ValueText(), "IT");
    plat::ComPtr<ITextObject> textObject;
    text->QueryInterface(IID_ITextObject, textObject.PutVoid());
    std::string value;
    textObject->GetText(&value);
    // Compares the first two characters alone, so anything the text object adds after the value
    // does not matter here.
    EXPECT_EQ(value.substr(0, 2), "IT");
    if (plat::GetFocus()) {
        EXPECT_EQ(plat::GetFocus(), wnd.GetSafeHwnd());
    }

    // What the field may take when only listed values go: the value column's texts.
    EXPECT_EQ(wnd.ListedValues(), (std::vector<std::string>{"NO", "IT"}));
}

TEST_F(ComboFieldWndTest, SecondClickWhileDroppedClosesWithoutRefilling)
{
    combo->items = {"A", "B"};
    CComboFieldWnd& wnd = Open();
    Click();
    ASSERT_TRUE(wnd.List().GetDroppedState());
    // Added while the list is down. The next click closes it and leaves the 2 rows in place; the
    // click after that fills it again and finds 3.
    combo->items.push_back("C");
    Click();
    EXPECT_FALSE(wnd.List().GetDroppedState());
    EXPECT_EQ(wnd.List().Table().GetRowCount(), 2);
    Click();
    EXPECT_TRUE(wnd.List().GetDroppedState());
    EXPECT_EQ(wnd.List().Table().GetRowCount(), 3);
}

TEST_F(ComboFieldWndTest, MissingDefinitionDropsAnEmptyList)
{
    Bind(kBindAutoFill);
    // The binding still names definition 5, so the lookup finds nothing. The list drops all the
    // same, with no rows.
    document->autoFill.Header().id = 99;
    CComboFieldWnd& wnd = Open();
    Click();
    EXPECT_TRUE(wnd.List().GetDroppedState());
    EXPECT_EQ(wnd.List().GetCount(), 0);
}

// A database file of three record sets (three filled forms) over the columns (1, 0) name
// and (2, 0) town.
std::string MakeDatabaseFile(const std::string& folder)
{
    plat::ComPtr<IUnknown> component;
    EXPECT_EQ(CreateInternalDBComponent(component.Put()), S_OK);
    plat::ComPtr<IDBStructure> structure;
    plat::ComPtr<IDBRecordSet> records;
    component->QueryInterface(IID_IDBStructure, structure.PutVoid());
    component->QueryInterface(IID_IDBRecordSet, records.PutVoid());
    // The columns are added in the closed state, and the structure is opened before any records go
    // in.
    EXPECT_EQ(structure->Open(kDBStateClosed), S_OK);
    EXPECT_EQ(structure->AddColumn(0, 1, 0, "Name"), S_OK);
    EXPECT_EQ(structure->AddColumn(0, 2, 0, "Town"), S_OK);
    EXPECT_EQ(structure->Open(kDBStateOpen), S_OK);
    for (const auto& [name, town] : {std::pair{"Ann", "Oslo"}, std::pair{"Bo", "Rome"}, std::pair{"Cy", "Lima"}}) {
        EXPECT_EQ(records->InsertRecordSet(-1), S_OK);
        // Values are written to row 0, so a record set that starts without rows needs one first.
        if (records->GetRowCount() < 1) {
            EXPECT_EQ(records->InsertRows(-1, 1), S_OK);
        }
        EXPECT_EQ(records->SetValueText(0, 0, name), S_OK);
        EXPECT_EQ(records->SetValueText(0, 1, town), S_OK);
    }
    // The file lies in the caller's folder, which must exist for as long as the path is used.
    const std::string path = folder + "/people.kvd";
    EXPECT_EQ(records->SaveFile(path.c_str()), S_OK);
    return path;
}

TEST_F(ComboFieldWndTest, DatabaseDefinitionListsTheChosenRecordSetsInOrder)
{
    // Removed with its contents at the end of the test, so it has to outlive the windows that read
    // the file.
    QTemporaryDir folder;
    const std::string path = MakeDatabaseFile(folder.path().toStdString());
    Bind(kBindAutoFill);
    AutoFillHeader& header = document->autoFill.Header();
    header.mode = kAutoFillDatabaseFile;
    std::snprintf(header.databasePath, sizeof header.databasePath, "%s", path.c_str());
    // The list's columns follow the order of these records, not the order in the file, so the town
    // comes before the name.
    AddField(3, 0, 2);        // town first
    AddField(kFieldId, 0, 1); // the field's own: the name
    // The file has no column with key 9, so this record adds nothing and each row has two cells.
    AddField(4, 0, 9);        // no such column

    struct Case {
        int32_t recordSet;
        std::vector<std::vector<std::string>> rows;
    };
    const Case cases[] = {
        {-1, {{"Oslo", "Ann"}, {"Rome", "Bo"}, {"Lima", "Cy"}}},
        {1, {{"Rome", "Bo"}}},
    };
    for (const Case& c : cases) {
        // The header is a reference into the document's definition, so the change takes effect at
        // the next Open and Click.
        header.recordSetIndex = c.recordSet;
        CComboFieldWnd& wnd = Open();
        Click();
        ASSERT_EQ(wnd.List().Table().GetRowCount(), static_cast<int>(c.rows.size())) << c.recordSet;
        for (size_t row = 0; row < c.rows.size(); ++row) EXPECT_EQ(Row(static_cast<int>(row)), c.rows[row]);
        EXPECT_EQ(wnd.List().ValueColumn(), 1);
    }

    // A database file that cannot be found must still give a list that drops, with no rows.
    std::snprintf(header.databasePath, sizeof header.databasePath, "%s", (path + ".missing").c_str());
    CComboFieldWnd& wnd = Open();
    Click();
    EXPECT_TRUE(wnd.List().GetDroppedState());
    EXPECT_EQ(wnd.List().GetCount(), 0);
}

TEST_F(ComboFieldWndTest, QueryDefinitionListsTheRowsOfAnSqliteFile)
{
    // The shell command returns zero when the tool is found; otherwise the test is skipped rather
    // than failed.
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the sqlite3 command is not installed (scripts/setup.sh installs it)";
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    // The path stands in single quotes and the SQL in double quotes, which leaves single quotes
    // free for the SQL texts.
    const std::string command = "sqlite3 '" + dir +
                                "/shop.db' \"CREATE TABLE goods(name TEXT, price REAL, code TEXT);"
                                "INSERT INTO goods VALUES('Tea',2.5,'T1'),('Cake',3,'C7'),('Jam',4,'J2');\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string queryPath = dir + "/goods.vq";
    // The first line names the database relative to the query file and the second is the query.
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // window reads it.
    std::ofstream(queryPath) << "shop.db\nSELECT name, price, code FROM goods ORDER BY name\n";

    Bind(kBindAutoFill);
    AutoFillHeader& header = document->autoFill.Header();
    header.mode = kAutoFillQueryFile;
    std::snprintf(header.queryPath, sizeof header.queryPath, "%s", queryPath.c_str());
    // The query's columns count from 0: 2 is the code and 0 the name. The code is listed first
    // because its record comes first.
    AddField(3, 2, 0);        // code
    AddField(kFieldId, 0, 0); // name: the value
    // Not marked as linked, so the price must not appear as a column or among the chosen cells.
    AutoFillField hidden;
    hidden.key1 = 4;
    hidden.queryFieldId = 1; // price, not shown
    document->autoFill.Fields().push_back(hidden);

    CComboFieldWnd& wnd = Open();
    Click();
    ASSERT_EQ(wnd.List().Table().GetRowCount(), 3);
    // The query sorts by name, which gives Cake, Jam and Tea although Tea was inserted first.
    EXPECT_EQ(Row(0), (std::vector<std::string>{"C7", "Cake"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"J2", "Jam"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"T1", "Tea"}));
    EXPECT_EQ(wnd.List().ValueColumn(), 1);

    // Row 2 is Tea. The combo gets the two shown cells, and the value comes from column 1, the
    // record with the field's own key.
    wnd.List().ChooseRow(2);
    EXPECT_EQ(combo->chosen, (std::vector<std::string>{"T1", "Tea"}));
    EXPECT_EQ(wnd.List().ValueText(), "Tea");
}

} // namespace
