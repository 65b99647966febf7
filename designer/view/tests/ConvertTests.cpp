// The convert command: objects replaced in their places by the kind chosen in the object
// type dialog, their database columns, a table's cells converted inside it, one undo step,
// and conversions that change nothing.
#include "addins/annexlib/api/testing/AnnexlibDouble.h"
#include "database/api/IDBStructure.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CObjectTypeDlg.h"
#include "designer/pages/tests/DialogWork.h"
#include "designer/view/convert/CellKindFilter.h"
#include "designer/view/convert/ObjectConverter.h"
#include "designer/view/tests/EditTestFixture.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/com/TaskMemory.h"

#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Allocates with the task allocator, as COM strings returned through a pointer are, and copies the
// terminating zero too: "Instruments" has 11 characters and takes 12 bytes.
char* ConvertTaskCopy(const std::string& text)
{
    auto* copy = static_cast<char*>(plat::TaskMemAlloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// One add-in library that may or may not give its name, with the creation defaults set.
class ConvertLibraryDouble : public AnnexlibDouble {
public:
    // The identifiers are ignored, so a test changes the answer for every kind by setting
    // defaults.
    HRESULT GetObjectDefaults(GUID, GUID, AddInObjectDefaults* out) override
    {
        *out = defaults;
        return S_OK;
    }
    HRESULT GetLibraryName(GUID, char** name) override
    {
        // Counted before the name is refused, so failed requests count as well.
        ++nameRequests;
        if (!named) return E_FAIL;
        *name = ConvertTaskCopy("Instruments");
        return S_OK;
    }

    AddInObjectDefaults defaults;
    bool named = true;
    int nameRequests = 0;
};

// Adds to the edit fixture the ways to answer the object type dialog and to look at the layer, the
// table cells and the database columns. A test chooses the answer first and then calls Convert,
// which opens the dialog.
class ConvertTest : public EditFixture {
protected:
    // The object type dialog answers with the kind (cancelled when not offered); offered
    // collects the kinds it listed.
    void ChooseKind(LONG kind)
    {
        dlgtest::WorkDialogs({{"CObjectTypeDlg", [this, kind](CQorDialog& d) -> int {
                                   const std::vector<ObjectTypeRecord> types =
                                       static_cast<CObjectTypeDlg&>(d).Candidates();
                                   // The answer may be used for several conversions, so the list
                                   // of the run before is thrown away first.
                                   offered.clear();
                                   for (const ObjectTypeRecord& type : types) offered.push_back(type.kind);
                                   const auto found = std::find(offered.begin(), offered.end(), kind);
                                   if (found == offered.end()) return plat::IDCANCEL;
                                   // The rows stand in the order of the candidates, so the
                                   // position of the kind in offered is also its row.
                                   d.Item<QListWidget>(CObjectTypeDlg::kTypeList)
                                       ->setCurrentRow(static_cast<int>(found - offered.begin()));
                                   return dlgtest::PressOkAndAnswer(d);
                               }}});
    }
    // The dialog answers with an add-in kind of the library.
    void ChooseAddIn(LONG kind)
    {
        dlgtest::WorkDialogs({{"CObjectTypeDlg", [kind](CQorDialog& d) -> int {
                                   // Writes the choice straight into the dialog and skips the type
                                   // list, so the kind need not be offered there. The values 0x11
                                   // and 0x22 tell the two identifiers apart when a test reads
                                   // them back.
                                   ObjectTypeRecord& chosen = static_cast<CObjectTypeDlg&>(d).m_chosen;
                                   chosen = {kind, {0x11, 0, 0, {}}, {0x22, 0, 0, {}}};
                                   return plat::IDOK;
                               }}});
    }
    void Convert() { m_view->OnViewCommand(kCommandConvertObjects); }

    std::vector<LONG> Kinds(const VlxObjectList& objects) const
    {
        std::vector<LONG> kinds;
        for (CVlxObjectBase* object : objects) kinds.push_back(object->Core()->GetKind());
        return kinds;
    }
    VlxObjectList& Objects() const { return *Layer()->GetObjectList(); }
    // Saved once, the form's database takes the fields' columns.
    void SaveOnce() { ASSERT_TRUE(m_doc.OnSaveDocument(m_folder.filePath("form.vlx").toStdString())); }
    IDBStructure* Database() const
    {
        IDBStructure* database = nullptr;
        Doc()->GetDBComponent(&database);
        return database;
    }
    // A field on the page has its column under its own identifier and 0; a field in a table cell
    // has it under the table's identifier and its own.
    bool HasColumn(LONG key1, LONG key2) const
    {
        std::string name;
        return Database()->GetColumnName(key1, key2, &name) == S_OK;
    }
    CVlxObjectBase* Last() const { return Objects().back(); }
    // Returns the table's own list and not a copy, so it shows the cells as they are after a
    // conversion.
    VlxObjectList& CellObjects(CVlxObjectBase* table) const
    {
        return *QueryObjectInterface<ITableObject>(table, IID_ITableObject)->GetCellObjectList();
    }
    // The fields among the table's cell objects.
    VlxObjectList CellFields(CVlxObjectBase* table) const
    {
        VlxObjectList fields;
        for (CVlxObjectBase* cell : CellObjects(table))
            if (cell->DrawObject() && cell->DrawObject()->IsDataField()) fields.push_back(cell);
        return fields;
    }

    std::vector<LONG> offered;
    QTemporaryDir m_folder;
};

TEST_F(ConvertTest, ObjectsKeepTheirPlacesIdentifiersAndSelectionInOneUndoStep)
{
    CVlxObjectBase* a = Make(kKindRect, {0, 0, 1000, 1000});
    CVlxObjectBase* b = Make(kKindStatic, {1200, 0, 2200, 400});
    CVlxObjectBase* c = Make(kKindEllipse, {0, 1200, 1000, 2200});
    CVlxObjectBase* d = Make(kKindRect, {1200, 1200, 2200, 2200});
    const std::vector<LONG> ids = Ids(Objects());
    // The order differs from the drawing order on purpose, so a conversion that went by the
    // layer's order would show in the checks of the selection and the record.
    Select({c, a, d});
    const std::vector<LONG> selected = SelectedIds();
    ChooseKind(kKindImageField);

    EXPECT_TRUE(m_view->IsViewCommandEnabled(kCommandConvertObjects));
    Convert();

    EXPECT_EQ(Ids(Objects()), ids);
    EXPECT_EQ(Kinds(Objects()), (std::vector<LONG>{kKindImageField, kKindStatic, kKindImageField, kKindImageField}));
    // The same pointer as before: an object outside the selection is not replaced by an equal one
    // but left alone.
    EXPECT_EQ(Objects()[1], b);
    EXPECT_EQ(SelectedIds(), selected);
    EXPECT_EQ(Position(Objects()[2]), plat::Rect(0, 1200, 1000, 2200));
    const std::vector<UndoCall> records = Records(kUndoConvert);
    ASSERT_EQ(records.size(), 1u);
    // One record covers the three objects, listed in the order of the selection.
    EXPECT_EQ(records[0].ids, selected);
    // The frame is told to synchronise the selection once, and gets a select and an update message
    // for each of the three converted objects.
    EXPECT_EQ(m_frame.Count(OBM_SYNCSELECTION), 1u);
    EXPECT_EQ(m_frame.Count(OBM_SELECTITEM), 3u);
    EXPECT_EQ(m_frame.Count(OBM_UPDATEITEM), 3u);
    EXPECT_TRUE(m_doc.IsModified());

    m_view->EditUndo();
    EXPECT_EQ(Ids(Objects()), ids);
    // The ellipse comes back as an ellipse: the undo restores each object's own earlier kind.
    EXPECT_EQ(Kinds(Objects()), (std::vector<LONG>{kKindRect, kKindStatic, kKindEllipse, kKindRect}));
}

TEST_F(ConvertTest, ADataFieldGetsOrKeepsItsDatabaseColumn)
{
    struct Case {
        LONG from;
        LONG to;
        bool column; // the identifier's column after the source is gone
    };
    const Case cases[] = {
        {kKindStatic, kKindEdit, true}, // a new column, taking input at fill-in time
        {kKindEdit, kKindCombo, true},  // the edit field's column and binding
        {kKindEdit, kKindRect, false},  // the column goes with the field
    };
    // Without a saved form there would be no database columns to compare, so this comes before the
    // fields are made.
    SaveOnce();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        if (c.from == kKindEdit) m_view->CreateEditObject(0, 0, 2000, 400);
        else m_view->CreateStaticTextObject(0, 0, 2000, 400);
        CVlxObjectBase* source = Last();
        // The identifier is kept as a number because the conversion replaces the object that
        // source points to.
        const LONG id = Id(source);
        // Checks the starting point: an edit field has its column as soon as it is made, static
        // text has none.
        ASSERT_EQ(HasColumn(id, 0), c.from == kKindEdit);
        DataBindingBlock before;
        // Copies the block's bytes now, since the source object is no longer there to ask after
        // the conversion.
        std::memcpy(&before, source->Core()->GetDataBinding(), sizeof before);
        Sel().RemoveAll(FALSE);
        Select({source});
        ChooseKind(c.to);
        Convert();

        ASSERT_EQ(Last()->Core()->GetKind(), c.to);
        EXPECT_EQ(Id(Last()), id);
        EXPECT_EQ(HasColumn(id, 0), c.column);
        // A rectangle holds no data, so its check ends with the missing column.
        if (c.to == kKindRect) continue;
        DataBindingBlock after;
        std::memcpy(&after, Last()->Core()->GetDataBinding(), sizeof after);
        // From edit to combo the setting is carried over; static text took no input before, so its
        // new field gets 1.
        EXPECT_EQ(after.fillIn, c.from == kKindEdit ? before.fillIn : 1);
        EXPECT_EQ(after.source, before.source);
    }
}

TEST_F(ConvertTest, AConvertedTablesCellFieldsGoWithIt)
{
    SaveOnce();
    m_view->CreateTableObject(0, 0, 3600, 900);
    CVlxObjectBase* table = Last();
    const LONG tableId = Id(table);
    // Keeps identifiers and not pointers, because the cell objects go away together with the
    // table.
    const std::vector<LONG> fields = Ids(CellFields(table));
    ASSERT_FALSE(fields.empty());
    // Makes sure the columns exist beforehand; otherwise their absence at the end would prove
    // nothing.
    for (LONG field : fields) ASSERT_TRUE(HasColumn(tableId, field));
    Select({table});
    // A data field in the table's place marks the table's cells detached on the way.
    ChooseKind(kKindEdit);
    Convert();

    EXPECT_EQ(Last()->Core()->GetKind(), kKindEdit);
    // The new field takes over the table's identifier, so its column is found under that
    // identifier and 0.
    EXPECT_TRUE(HasColumn(tableId, 0));
    for (LONG field : fields) EXPECT_FALSE(HasColumn(tableId, field)) << field;
}

TEST_F(ConvertTest, TableCellsConvertInsideTheTableAndOneUndoRestoresIt)
{
    SaveOnce();
    m_view->CreateTableObject(0, 0, 3600, 900);
    CVlxObjectBase* table = Last();
    // A copy of the pointers, used only before the conversion; later checks fetch the cells from
    // the table again.
    const VlxObjectList fields = CellFields(table);
    ASSERT_GE(fields.size(), 2u);
    const std::vector<LONG> cellIds = Ids(CellObjects(table));
    const std::vector<LONG> cellKinds = Kinds(CellObjects(table));
    Sel().RemoveAll(FALSE);
    Select({table});
    // Selects the cells in reverse order, so the check of chosenIds also shows that each new cell
    // takes the place of its predecessor in the selection.
    table->SelectedCells() = {fields[1], fields[0]};
    const std::vector<LONG> chosenIds = Ids(table->SelectedCells());
    ChooseKind(kKindCombo);
    // Drops the messages caused by making and selecting the table, so the counts below belong to
    // the conversion.
    m_frame.messages.clear();
    Convert();

    // With cells selected the dialog leaves out the kinds that a cell cannot hold.
    for (LONG refused : {kKindLine, kKindPolyline, kKindPolygon, kKindEllipse, kKindTable, kKindOle})
        EXPECT_EQ(std::count(offered.begin(), offered.end(), refused), 0) << refused;
    EXPECT_NE(std::count(offered.begin(), offered.end(), kKindCombo), 0);
    EXPECT_EQ(Ids(CellObjects(table)), cellIds);
    const VlxObjectList& selectedCells = table->SelectedCells();
    ASSERT_EQ(selectedCells.size(), 2u);
    EXPECT_EQ(Kinds(selectedCells), (std::vector<LONG>{kKindCombo, kKindCombo}));
    EXPECT_EQ(Ids(selectedCells), chosenIds);
    // A converted object must be known in both places, in the table's object list and in the cell
    // that contains it.
    for (CVlxObjectBase* cell : selectedCells) {
        EXPECT_NE(std::find(CellObjects(table).begin(), CellObjects(table).end(), cell), CellObjects(table).end());
        EXPECT_NE(QueryObjectInterface<ITableObject>(table, IID_ITableObject)->FindCellOfObject(cell), nullptr);
    }
    EXPECT_EQ(SelectedIds(), std::vector<LONG>{Id(table)});
    const std::vector<UndoCall> records = Records(kUndoConvert);
    ASSERT_EQ(records.size(), 1u);
    // The record names the table and not its cells, so a single undo brings the whole table back.
    EXPECT_EQ(records[0].ids, std::vector<LONG>{Id(table)});
    EXPECT_EQ(m_frame.Count(OBM_UPDATEITEM), 2u);
    // On the page the table stays selected throughout, so the frame has no selection to
    // synchronise; it only gets an update for each of the two cells.
    EXPECT_EQ(m_frame.Count(OBM_SYNCSELECTION), 0u);

    for (CVlxObjectBase* cell : selectedCells) EXPECT_TRUE(HasColumn(Id(table), Id(cell)));

    m_view->EditUndo();
    // Fetches the table through Last() again and does not count on the earlier pointer after the
    // undo.
    EXPECT_EQ(Ids(CellObjects(Last())), cellIds);
    EXPECT_EQ(Kinds(CellObjects(Last())), cellKinds);
    for (CVlxObjectBase* field : CellFields(Last())) EXPECT_TRUE(HasColumn(Id(Last()), Id(field)));
}

TEST_F(ConvertTest, ACancelledDialogChangesNothing)
{
    CVlxObjectBase* rect = Make(kKindRect, {0, 0, 1000, 1000});
    EXPECT_TRUE(CVellumixView::IsViewCommand(kCommandConvertObjects));
    // Nothing is selected yet, so the command is known to the view but disabled.
    EXPECT_FALSE(m_view->IsViewCommandEnabled(kCommandConvertObjects));
    Select({rect});
    // Clears the flag after the setup, so a modified document at the end could only come from the
    // cancelled command.
    m_doc.SetModifiedFlag(false);
    plat::SetModalHook([](const plat::ModalRequest&) { return plat::IDCANCEL; });
    Convert();

    // Compares the pointer itself, so replacing the rectangle with an equal one would fail too.
    EXPECT_EQ(Objects(), VlxObjectList{rect});
    EXPECT_EQ(SelectedIds(), std::vector<LONG>{Id(rect)});
    EXPECT_TRUE(Records(kUndoConvert).empty());
    EXPECT_TRUE(m_frame.messages.empty());
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(ConvertTest, AnAddInLibraryWithoutANameConvertsNoneOfTheObjects)
{
    CVlxObjectBase* a = Make(kKindRect, {0, 0, 1000, 1000});
    CVlxObjectBase* b = Make(kKindEllipse, {1200, 0, 2200, 1000});
    Select({a, b});
    ConvertLibraryDouble library;
    library.named = false;
    ChooseAddIn(kKindExternalRect);

    // The library refuses its name, so the conversion returns false and must leave both objects,
    // the selection and the undo records as they were, with no message to the frame.
    EXPECT_FALSE(ObjectConverter(*m_view, &library).ConvertObjects());
    EXPECT_EQ(Objects(), (VlxObjectList{a, b}));
    // The selection lists the newest object first, hence b before a.
    EXPECT_EQ(SelectedIds(), Ids({b, a}));
    EXPECT_TRUE(Records(kUndoConvert).empty());
    EXPECT_TRUE(m_frame.messages.empty());

    const std::vector<LONG> ids = Ids({a, b});
    library.named = true;
    // The failed attempt asked for the name as well, so the count starts again from zero.
    library.nameRequests = 0;
    EXPECT_TRUE(ObjectConverter(*m_view, &library).ConvertObjects());
    // Two objects are converted but the name is asked for once and used for both.
    EXPECT_EQ(library.nameRequests, 1);
    EXPECT_EQ(Ids(Objects()), ids);
    for (CVlxObjectBase* object : Objects()) {
        EXPECT_EQ(object->Core()->GetKind(), kKindExternalRect);
        const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
        ASSERT_TRUE(external);
        EXPECT_STREQ(external->GetLibraryName(), "Instruments");
        AddInIdentityBlock identity;
        external->GetAddInIdentity(&identity);
        // The two values come from the choice made in ChooseAddIn, so each object carries the
        // identity that was picked in the dialog.
        EXPECT_EQ(identity.server.Data1, 0x11u);
        EXPECT_EQ(identity.kind.Data1, 0x22u);
    }
    EXPECT_EQ(Records(kUndoConvert).size(), 1u);
}

TEST(CellKindFilterTest, RefusesShapesTablesOleAndAddInsThatCannotBeFilledIn)
{
    ConvertLibraryDouble library;
    for (LONG kind : {kKindLine, kKindPolyline, kKindPolygon, kKindEllipse, kKindTable, kKindOle})
        EXPECT_FALSE(AcceptsCellKind({kind, {}, {}}, &library)) << kind;
    // These built-in kinds are accepted although the library's defaults have not been set up for
    // them.
    for (LONG kind : {kKindRect, kKindImageField, kKindCheckBox, kKindStatic, kKindEdit, kKindImage, kKindCombo})
        EXPECT_TRUE(AcceptsCellKind({kind, {}, {}}, &library)) << kind;
    // For add-in kinds the answer depends on the library: the same kind is refused with
    // fillInCapable 0 and accepted with 1.
    for (LONG kind : {kKindExternal, kKindExternalRect, kKindExternalText}) {
        library.defaults.fillInCapable = 0;
        EXPECT_FALSE(AcceptsCellKind({kind, {}, {}}, &library)) << kind;
        library.defaults.fillInCapable = 1;
        EXPECT_TRUE(AcceptsCellKind({kind, {}, {}}, &library)) << kind;
        // Without a library there is nothing to ask, so the kind is refused, even though it was
        // accepted a moment before.
        EXPECT_FALSE(AcceptsCellKind({kind, {}, {}}, nullptr)) << kind;
    }
}

} // namespace
