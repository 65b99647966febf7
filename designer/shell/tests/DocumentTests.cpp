// The designer's document and template: a new document, the name Save As proposes, the
// version check before opening, and a save that fails.
#include "common/VlxPageBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/CVellumixDocTemplate.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "document/api/testing/NullFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"

#include <QFile>
#include <QCursor>
#include <gtest/gtest.h>

namespace {

// Reads the bytes without translating line ends. A file that can't be opened gives the same empty
// string as an empty file, so a caller comparing two results should first check that one isn't
// empty.
std::string ReadAll(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(DesignerDocument, ANewDocumentHasOnePageAndIsUnmodified)
{
    CVellumixDoc doc;
    // The component exists from construction on, before OnNewDocument; the checks below
    // dereference it.
    ASSERT_NE(doc.Component(), nullptr);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsModified());
    VlxPageList* pages = nullptr;
    ASSERT_EQ(doc.Component()->GetPageList(&pages), S_OK);
    EXPECT_EQ(pages->size(), 1u);
}

TEST(DesignerDocument, SaveAsProposesTheTitleCutAtTheFirstSpecialCharacter)
{
    EXPECT_EQ(CVellumixDoc::ProposedName("Form 1;a", false), "Form 1.vlx");
    EXPECT_EQ(CVellumixDoc::ProposedName("Form 1;a", true), "Form 1.vlt");
    // With two special characters the first one decides, so the result is "a" and not "a#b".
    EXPECT_EQ(CVellumixDoc::ProposedName("a#b%c", false), "a.vlx");
    EXPECT_EQ(CVellumixDoc::ProposedName("x\\y/z", false), "x.vlx");

    // Through the dialog: the proposal and the filters it offers.
    CVellumixApp app;
    // Holds copies, because the checks run after the hook has returned.
    std::vector<plat::FileDialog> seen;
    // Captures seen by reference, so it must be replaced before seen goes out of scope. Every
    // dialog is cancelled, which is why DoSave returns false.
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind == "file-save") seen.push_back(*static_cast<plat::FileDialog*>(request.dialog));
        return plat::IDCANCEL;
    });
    CVellumixDoc doc;
    doc.SetTitle("Form 1;a");
    EXPECT_FALSE(doc.DoSave({}, true));
    doc.OnSaveAsTemplate();
    // Comes before the first ASSERT below, which could leave the test early with the hook still
    // pointing at seen.
    vlxtest::InstallDefaultAnswers();
    // One dialog from DoSave, which asks because its path is empty, and one from OnSaveAsTemplate.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "Form 1.vlx");
    EXPECT_EQ(seen[0].filterIndex, 1);
    EXPECT_EQ(seen[1].path, "Form 1.vlt");
    EXPECT_EQ(seen[1].filter, "Vellumix Template File (*.vlt)|*.vlt||");
    EXPECT_TRUE(doc.PathName().empty());
}

// A core component whose files pass every check and have the version asked for.
class VersionedFiles : public NullFileComponent {
public:
    LONG version = 0;
    BOOL CheckFormFile(const char*, BOOL) override { return TRUE; }
    // The path is ignored, so the names given to CheckFile need not exist on disk.
    LONG GetFileVersion(const char*) override { return version; }
    BOOL CheckPassword(const char*, BOOL, plat::HWND) override { return TRUE; }
};

// Tests both sides of the limit: 0x30000 opens without a message, and 0x30001, one higher, is
// refused with a warning.
TEST(DesignerDocument, AFormOfANewerVersionIsRefused)
{
    PanelryLibrary panelry;
    ASSERT_TRUE(panelry.Load());
    CVellumixDocTemplate docTemplate(panelry);
    VersionedFiles core;
    // Taking the messages also empties the list, so that those of earlier tests aren't counted
    // below.
    vlxtest::TakeShownMessages();

    core.version = 0x30001;
    EXPECT_FALSE(docTemplate.CheckFile(&core, "newer.vlx"));
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, panelry.String(42007));
    // 0xF0 masks the icon bits of a message box style; the button bits below them don't matter
    // here.
    EXPECT_EQ(shown[0].style & 0xF0, plat::MB_ICONWARNING);

    core.version = 0x30000;
    EXPECT_TRUE(docTemplate.CheckFile(&core, "current.vlx"));
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

// A document whose writing breaks off half way, as a full disk would.
class BreakingDocument : public CVellumixDoc {
public:
    // Loading works as usual. Storing writes a few bytes before it throws, so a save that wrote
    // straight over the old file would spoil it and the comparison of the bytes would show it.
    void Serialize(plat::Archive& archive) override
    {
        if (!archive.IsStoring()) return CVellumixDoc::Serialize(archive);
        archive.WriteString("partial");
        throw plat::FileException(plat::FileException::Cause::DiskFull, "form.vlx", "The disk is full.");
    }
};

TEST(DesignerDocument, AFailedSaveKeepsTheOldFileAndTheDocumentsState)
{
    const std::string path = vlxtest::MakeTempDir() + "/form.vlx";
    {
        CVellumixDoc original;
        ASSERT_TRUE(original.OnSaveDocument(path));
    }
    const std::string before = ReadAll(path);
    // Without this, two failed reads would compare as equal and the test would prove nothing.
    ASSERT_FALSE(before.empty());

    BreakingDocument doc;
    // Puts the document in the state of one opened from this file and then edited, which the
    // failed save must leave as it is.
    doc.SetPathName(path);
    doc.SetModifiedFlag(true);
    vlxtest::TakeShownMessages();
    // The exception has to end inside DoSave, as a false result and one message.
    EXPECT_FALSE(doc.DoSave(path, true));
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(doc.PathName(), path);
    EXPECT_TRUE(doc.IsModified());
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("disk is full"), std::string::npos);
}

// A document whose save breaks off after the form was written whole, as a disk that fills
// up at the last flush would; saves normally once told to.
class FailingAtTheEndDocument : public CVellumixDoc {
public:
    bool failing = false;
    void Serialize(plat::Archive& archive) override
    {
        CVellumixDoc::Serialize(archive);
        // Throws after the base class has finished, where BreakingDocument throws before the form
        // is written. Loading never fails, even with the flag on.
        if (failing && archive.IsStoring())
            throw plat::FileException(plat::FileException::Cause::DiskFull, "form.vlx", "The disk is full.");
    }
};

std::string WorkingValue(const CVellumixDoc& doc)
{
    IDBRecordSet* working = doc.WorkingDatabase();
    std::string text;
    if (!working || working->GetRecordSetCount() != 1 || FAILED(working->SetCurrentRecordSet(0)) ||
        FAILED(working->GetValueText(0, 0, &text)))
        return "<none>";
    return text;
}

TEST(DesignerDocument, TheWorkingDatabaseIsMergedBackOnSaveAndAFailedSaveLosesNothing)
{
    const std::string path = vlxtest::MakeTempDir() + "/data.vlx";
    {
        // A form with one data field and one record set holding "Ada".
        CVellumixDoc original;
        IDBStructure* structure = nullptr;
        IDBRecordSet* records = nullptr;
        original.Component()->GetDBComponent(&structure);
        original.Component()->GetDBRecordSet(&records);
        ASSERT_TRUE(structure && records);
        // The order matters: the column is added under Open(0), then record set, row and value
        // follow under Open(1), as a value needs its column and row first.
        ASSERT_EQ(structure->Open(0), S_OK);
        ASSERT_EQ(structure->AddColumn(0, 1, 0, "Name"), S_OK);
        ASSERT_EQ(structure->Open(1), S_OK);
        ASSERT_EQ(records->InsertRecordSet(-1), S_OK);
        ASSERT_EQ(records->SetCurrentRecordSet(0), S_OK);
        ASSERT_EQ(records->InsertRows(-1, 1), S_OK);
        ASSERT_EQ(records->SetValueText(0, 0, "Ada"), S_OK);
        // A form built in memory has no working copy; the document opened from the file below has
        // one.
        EXPECT_EQ(original.WorkingDatabase(), nullptr);
        ASSERT_TRUE(original.OnSaveDocument(path));
    }

    FailingAtTheEndDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    doc.SetPathName(path);
    // The record sets live in the working copy; the form's own database keeps the columns.
    EXPECT_EQ(WorkingValue(doc), "Ada");
    IDBRecordSet* records = nullptr;
    doc.Component()->GetDBRecordSet(&records);
    EXPECT_EQ(records->IsOpen(), 0);
    EXPECT_EQ(records->GetColumnCount(), 1);

    // Filling in changes the copy; a save that fails keeps the file, the copy and the flag.
    ASSERT_EQ(doc.WorkingDatabase()->SetValueText(0, 0, "Grace"), S_OK);
    // The value was written directly to the database, so the flag is set by hand to show that the
    // failed save keeps it.
    doc.SetModifiedFlag(true);
    const std::string before = ReadAll(path);
    doc.failing = true;
    vlxtest::TakeShownMessages();
    EXPECT_FALSE(doc.DoSave(path, true));
    EXPECT_EQ(vlxtest::TakeShownMessages().size(), 1u);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(WorkingValue(doc), "Grace");
    EXPECT_TRUE(doc.IsModified());

    // The same document is saved again, so the failed attempt must also have left it fit for
    // saving.
    doc.failing = false;
    ASSERT_TRUE(doc.DoSave(path, true));
    // A second document sees only what is in the file, so finding "Grace" there proves that the
    // copy was merged into the saved form.
    CVellumixDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(WorkingValue(reopened), "Grace");
}

// A document that records what saving asks of its frame and when the form is stored.
class FrameRecordingDocument : public CVellumixDoc {
public:
    // Answers for the frame window, which a document made alone in a test doesn't have.
    int mode = kModeDesign;
    std::vector<std::string> steps;

protected:
    int FrameMode() const override { return mode; }
    // The empty string lets the save go on, as the "store" step expected after it shows.
    std::string TakeFilledValues() override
    {
        steps.push_back("take filled values");
        return {};
    }
    void Serialize(plat::Archive& archive) override
    {
        // Only storing counts as a step; a load would leave the list unchanged.
        if (archive.IsStoring()) steps.push_back("store");
        CVellumixDoc::Serialize(archive);
    }
};

// Values still in an editor must reach the document before it is stored, or the file would lack
// them. In design mode the frame isn't asked at all.
TEST(DesignerDocument, SavingInFillModeEndsTheEditingFirst)
{
    const std::string folder = vlxtest::MakeTempDir();
    for (const auto& [mode, expected] :
         {std::pair{kModeDesign, std::vector<std::string>{"store"}},
          std::pair{kModeFill, std::vector<std::string>{"take filled values", "store"}}}) {
        SCOPED_TRACE(mode);
        FrameRecordingDocument doc;
        doc.mode = mode;
        ASSERT_TRUE(doc.OnSaveDocument(folder + "/mode" + std::to_string(mode) + ".vlx"));
        // Compares the whole list, so a wrong order, a repeated step or an extra one fails.
        EXPECT_EQ(doc.steps, expected);
    }
}

} // namespace

TEST(DesignerResources, CursorsKeepTheirHotSpotAndAreMadeOnce)
{
    PanelryLibrary panelry;
    ASSERT_TRUE(panelry.Load());
    const plat::HCURSOR resize = panelry.Cursor(703);
    ASSERT_NE(resize, nullptr);
    // The same handle comes back for the same identifier, so repeated requests don't pile up
    // cursors.
    EXPECT_EQ(panelry.Cursor(703), resize);
    EXPECT_NE(panelry.Cursor(704), resize);
    // An identifier without a cursor gives null, not some default shape.
    EXPECT_EQ(panelry.Cursor(1), nullptr);
    // Qt puts the hot spot in the middle when none is given, which is (16, 16) for a 32 by 32
    // image; (15, 16) therefore has to come from the cursor itself.
    EXPECT_EQ(plat::ToQCursor(resize).hotSpot(), QPoint(15, 16));
}
