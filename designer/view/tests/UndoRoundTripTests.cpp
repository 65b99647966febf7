// Through the form document component: objects of every kind created, all their steps
// undone and redone, and the form saved the same as before the undos.
#include "database/api/IDBStructure.h"
#include "designer/view/tests/UndoTestFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray SavedFromDatabaseOn(CVellumixDoc& doc, const QString& path)
{
    if (!doc.OnSaveDocument(path.toStdString())) return {};
    const LONG offset = doc.Component()->GetFileDBOffset(path.toUtf8().constData());
    QFile file(path);
    if (offset <= 0 || !file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().mid(offset);
}

using UndoRoundTrip = EditingFixture;

TEST_F(UndoRoundTrip, TwentyCreationsUndoneAndRedoneSaveTheSameForm)
{
    // Saved once, the form's database is closed and takes the fields' columns.
    QTemporaryDir folder;
    ASSERT_FALSE(SavedFromDatabaseOn(doc, folder.filePath("empty.vlx")).isEmpty());
    const std::vector<plat::Point> points{{4000, 4000}, {5000, 4200}, {4500, 5000}};
    for (int round = 0; round < 2; ++round) {
        const LONG y = round * 6000;
        view.CreateRectObject(100, y + 100, 100, y + 100);
        view.CreateEllipseObject(1200, y + 100, 2000, y + 900);
        view.CreateStaticTextObject(2100, y + 100, 2100, y + 100);
        view.CreateEditObject(100, y + 1200, 1600, y + 1600);
        view.CreateComboBoxObject(1700, y + 1200, 1700, y + 1200);
        view.CreateImageFieldObject(100, y + 2000, 1100, y + 3000);
        view.CreateCheckBoxObject(1200, y + 2000, 1300, y + 2100);
        view.CreateLineObject(3000, y + 100, 2500, y + 900);
        view.CreatePolyLineObject(&points);
        view.CreateTableObject(100, y + 3200, 2600, y + 4200);
    }
    ASSERT_EQ(Objects().size(), 20u);
    ASSERT_EQ(Buffer().UndoList().size(), 20u);
    const std::vector<LONG> ids = Ids();
    IDBStructure* database = nullptr;
    Document()->GetDBComponent(&database);
    ASSERT_NE(database, nullptr);
    const LONG columns = database->GetColumnCount();
    EXPECT_GT(columns, 8); // the fields' and the tables' cells' columns

    const QByteArray before = SavedFromDatabaseOn(doc, folder.filePath("before.vlx"));
    ASSERT_FALSE(before.isEmpty());
    for (int i = 0; i < 20; ++i) UndoSteps(1);
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(database->GetColumnCount(), 0);
    for (int i = 0; i < 20; ++i) RedoSteps(1);
    EXPECT_EQ(Ids(), ids);
    EXPECT_EQ(database->GetColumnCount(), columns);
    EXPECT_EQ(SavedFromDatabaseOn(doc, folder.filePath("after.vlx")), before);
}

} // namespace
