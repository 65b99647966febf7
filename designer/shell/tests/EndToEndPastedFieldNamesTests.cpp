// Objects that join a form as copies (pasted, duplicated by a Control drop, inserted or
// dropped from the scrapbook) get titles no other object of the form has. A field's title is
// its database column's name, and Import Data's "< Auto >" links columns by name: a copy
// named as its source took the source's value on the way back from a database file.
#include "database/CImportDlg.h"
#include "database/DBDialogData.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/ScrapbookProfile.h"
#include "designer/view/CSelection.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"

#include <QAction>
#include <QPushButton>
#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace end_to_end_pasted_field_names {

// The objects given and the objects of their tables' cells.
std::vector<CVlxObjectBase*> WithCellObjects(const std::vector<CVlxObjectBase*>& objects)
{
    std::vector<CVlxObjectBase*> all;
    for (CVlxObjectBase* object : objects) {
        all.push_back(object);
        const auto table = QueryObjectInterface<ITableObject>(object, IID_ITableObject);
        if (table && table->GetCellObjectList())
            all.insert(all.end(), table->GetCellObjectList()->begin(), table->GetCellObjectList()->end());
    }
    return all;
}

class PastedFieldNames : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        vlxtest::InstallDefaultAnswers();
        ReadyForKeys();
        m_folder = vlxtest::MakeTempDir();
        // No grid to snap to: objects lie where the mouse went.
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
        Doc()->SetMeasureLine(FALSE);
        Settle();
    }
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        Doc()->SetWorkingMode(0);
        DesignerAppFixture::TearDown();
    }

    // Draws count edit fields with the edit field tool, one under the other.
    void DrawEditFields(int count)
    {
        for (int i = 0; i < count; ++i) {
            Main()->RouteCommand(ID_INSERT_EDIT_FIELD);
            Settle();
            ViewDrag(QPoint(260, 20 + 30 * i), QPoint(400, 42 + 30 * i));
        }
    }
    // Ctrl+A, Ctrl+C, Ctrl+V on the form.
    void CopyAllAndPaste()
    {
        View()->GetWidget()->setFocus();
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_C, Qt::ControlModifier);
        Key(Qt::Key_V, Qt::ControlModifier);
    }
    // The data fields' titles in drawing order, table columns included.
    std::vector<std::string> FieldTitles() const
    {
        std::vector<std::string> titles;
        for (CVlxObjectBase* object : WithCellObjects(PageObjects()))
            if (object->Core()->GetKind() != kKindTable && object->DrawObject() && object->DrawObject()->IsDataField())
                titles.push_back(object->Core()->GetTitle());
        return titles;
    }
    // No two objects share a title, in any case, and every data field's database column has
    // its field's title.
    void ExpectTitlesOfTheirOwn() const
    {
        IDBStructure* database = nullptr;
        ASSERT_EQ(Doc()->GetDBComponent(&database), S_OK);
        std::map<std::string, std::string> seen;
        for (CVlxObjectBase* object : WithCellObjects(PageObjects())) {
            IObjComponent* core = object->Core();
            const std::string title = core->GetTitle();
            const std::string upper = QString::fromStdString(title).toUpper().toStdString();
            const auto [first, added] = seen.emplace(upper, title);
            EXPECT_TRUE(added) << "\"" << title << "\" and \"" << first->second << "\"";
            if (core->GetKind() == kKindTable || !object->DrawObject() || !object->DrawObject()->IsDataField())
                continue;
            LONG key[2] = {};
            core->GetFieldKey(key);
            std::string column;
            EXPECT_EQ(database->GetColumnName(key[0], key[1], &column), S_OK) << title;
            EXPECT_EQ(column, title) << "the column of " << key[0] << ", " << key[1];
        }
    }

    // Data > Export Data of every record set into a database file; gives the field names the
    // export listed.
    std::vector<std::string> ExportDataTo(const std::string& path)
    {
        std::vector<std::string> listed;
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind == "CExportSetupDlg") {
                auto& setup = *static_cast<ExportSetupData*>(request.dialog);
                listed = setup.fieldNames;
                setup.kind = 1;
                return plat::IDOK;
            }
            if (request.kind == "file-save") {
                static_cast<FileDialogRequest*>(request.dialog)->fileName = path;
                return plat::IDOK;
            }
            return plat::IDCANCEL;
        });
        Main()->RouteCommand(ID_DATA_EXPORT);
        Settle();
        vlxtest::InstallDefaultAnswers();
        return listed;
    }
    // Data > Import Data from path in place of every record set, the fields linked by the
    // Import dialog's "< Auto >" button.
    void ImportDataAutoLinked(const std::string& path)
    {
        bool linked = false;
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind == "file-open") {
                static_cast<FileDialogRequest*>(request.dialog)->fileName = path;
                return plat::IDOK;
            }
            if (request.kind != "CImportDlg") return plat::IDOK;
            auto& data = *static_cast<ImportDialogData*>(request.dialog);
            data.option = kImportClearAll;
            ledgerly::CImportDlg dialog(data);
            static_cast<QPushButton*>(dialog.Control(ledgerly::CImportDlg::kAutoId))->click();
            dialog.accept();
            linked = true;
            return plat::IDOK;
        });
        Main()->RouteCommand(ID_DATA_IMPORT);
        Settle();
        vlxtest::InstallDefaultAnswers();
        ASSERT_TRUE(linked);
    }

    std::string m_folder;
};

TEST_F(PastedFieldNames, PastedFieldsAndTableColumnsTakeTheNextFreeNames)
{
    DrawEditFields(3);
    std::vector<CVlxObjectBase*> drawn = PageObjects();
    ASSERT_EQ(drawn.size(), 3u);
    drawn[1]->Core()->SetTitle("City");
    Main()->RouteCommand(ID_INSERT_TABLE);
    Settle();
    ViewDrag(QPoint(40, 140), QPoint(300, 230));
    ASSERT_NE(FirstOfKind(kKindTable), nullptr);
    const std::vector<std::string> before = FieldTitles();

    CopyAllAndPaste();
    ASSERT_EQ(PageObjects().size(), 8u);
    ExpectTitlesOfTheirOwn();
    // The originals keep their names; each copy keeps its stem.
    const std::vector<std::string> after = FieldTitles();
    ASSERT_EQ(after.size(), 2 * before.size());
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + long(before.size())), before);
    EXPECT_EQ(after[before.size() + 1], "City2");
    for (size_t i : {size_t(0), size_t(2)}) {
        const std::string& copy = after[before.size() + i];
        EXPECT_EQ(copy.rfind("Edit Field", 0), 0u) << copy;
        EXPECT_GT(copy.size(), 10u) << copy;
        EXPECT_EQ(copy.find_first_not_of("0123456789", 10), std::string::npos) << copy;
    }

    // A second paste numbers on.
    Key(Qt::Key_V, Qt::ControlModifier);
    ExpectTitlesOfTheirOwn();
    EXPECT_EQ(FieldTitles()[2 * before.size() + 1], "City3");
}

TEST_F(PastedFieldNames, EveryValueComesBackToItsFieldThroughADatabaseFile)
{
    DrawEditFields(6);
    CopyAllAndPaste();
    const std::vector<CVlxObjectBase*> fields = PageObjects();
    ASSERT_EQ(fields.size(), 12u);
    std::set<std::string> titles;
    for (CVlxObjectBase* field : fields) titles.insert(field->Core()->GetTitle());
    EXPECT_EQ(titles.size(), 12u);

    // Filled in, field by field in their fill-in order, each with a value of its own.
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeFill);
    for (size_t i = 0; i < fields.size(); ++i) {
        Type(("value " + std::to_string(i + 1)).c_str());
        Key(Qt::Key_Tab);
    }
    const std::string path = m_folder + "/filled.kvd";
    const std::vector<std::string> listed = ExportDataTo(path);
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), 12u) << "the export lists each field once";
    ImportDataAutoLinked(path);
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeDesign);

    IDBRecordSet* working = m_child->Document()->WorkingDatabase();
    ASSERT_NE(working, nullptr);
    ASSERT_EQ(working->GetRecordSetCount(), 1);
    ASSERT_EQ(working->SetCurrentRecordSet(0), S_OK);
    for (size_t i = 0; i < fields.size(); ++i) {
        LONG key[2] = {};
        fields[i]->Core()->GetFieldKey(key);
        std::string value;
        working->GetValueText(0, working->FindColumnByKey(key[0], key[1]), &value);
        EXPECT_EQ(value, "value " + std::to_string(i + 1)) << fields[i]->Core()->GetTitle();
    }
}

TEST_F(PastedFieldNames, CopiesDroppedWithControlGetNamesOfTheirOwn)
{
    DrawEditFields(2);
    std::vector<CVlxObjectBase*> drawn = PageObjects();
    ASSERT_EQ(drawn.size(), 2u);
    drawn[0]->Core()->SetTitle("City");
    View()->GetWidget()->setFocus();
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(View()->Selection().GetCount(), 2);

    // Dragged by the group and let go with Control held.
    QWidget* widget = View()->GetWidget();
    const auto mouse = [widget](QEvent::Type type, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers keys) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, keys);
        QApplication::sendEvent(widget, &event);
        Settle();
    };
    mouse(QEvent::MouseButtonPress, QPoint(330, 30), Qt::LeftButton, Qt::NoModifier);
    mouse(QEvent::MouseMove, QPoint(330, 80), Qt::LeftButton, Qt::NoModifier);
    mouse(QEvent::MouseMove, QPoint(330, 130), Qt::LeftButton, Qt::ControlModifier);
    mouse(QEvent::MouseButtonRelease, QPoint(330, 130), Qt::NoButton, Qt::ControlModifier);

    const std::vector<CVlxObjectBase*> objects = PageObjects();
    ASSERT_EQ(objects.size(), 4u) << "the drop copied both fields";
    ExpectTitlesOfTheirOwn();
    EXPECT_EQ(std::string(objects[2]->Core()->GetTitle()), "City2");
}

// The scrapbook on a fresh profile of its own.
class ScrappedFieldNames : public ScrapbookProfile<PastedFieldNames> {
protected:
    void SetUp() override
    {
        PastedFieldNames::SetUp();
        if (!Dock()->isVisibleTo(Main())) Main()->RouteCommand(ID_VIEW_SCRAPBOOK);
        Settle();
    }
    static void Trigger(unsigned command)
    {
        QAction* button = Button(command);
        ASSERT_NE(button, nullptr) << "the scrapbook bar has no button " << command;
        button->trigger();
    }
    // A new scrapbook whose one scrap holds two drawn edit fields, one of them City; the
    // fields stay on the form.
    void ScrapTwoFields()
    {
        AnswerNames(testing::UnitTest::GetInstance()->current_test_info()->name());
        Trigger(CScrapbookBar::kNewScrapbook);
        DrawEditFields(2);
        PageObjects()[0]->Core()->SetTitle("City");
        View()->GetWidget()->setFocus();
        Key(Qt::Key_A, Qt::ControlModifier);
        AnswerNames("Fields");
        Trigger(CScrapbookBar::kAddScrap);
        vlxtest::InstallDefaultAnswers();
        ASSERT_EQ(Bar()->ScrapWindow().ScrapCount(), 1);
    }
    void ExpectScrapCopiesNamedOfTheirOwn()
    {
        const std::vector<CVlxObjectBase*> objects = PageObjects();
        ASSERT_EQ(objects.size(), 4u);
        ExpectTitlesOfTheirOwn();
        // The scrap keeps its objects in an order of its own.
        const std::set<std::string> copies = {objects[2]->Core()->GetTitle(), objects[3]->Core()->GetTitle()};
        EXPECT_EQ(copies.count("City2"), 1u);
    }
};

TEST_F(ScrappedFieldNames, AnInsertedScrapsFieldsGetNamesOfTheirOwn)
{
    ScrapTwoFields();
    Trigger(CScrapbookBar::kInsertScrap);
    Settle();
    ExpectScrapCopiesNamedOfTheirOwn();
}

TEST_F(ScrappedFieldNames, ADroppedScrapsFieldsGetNamesOfTheirOwn)
{
    ScrapTwoFields();
    ASSERT_TRUE(DropFirstScrapAt(QPoint(150, 200)));
    ExpectScrapCopiesNamedOfTheirOwn();
}

} // namespace end_to_end_pasted_field_names
