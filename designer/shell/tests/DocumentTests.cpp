// The designer's document and template: a new document, the name Save As proposes, the
// version check before opening, and a save that fails.
#include "common/VlxPageBase.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/CVellumixDocTemplate.h"
#include "document/api/IFileComponent.h"
#include "document/api/testing/NullFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

std::string ReadAll(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(DesignerDocument, ANewDocumentHasOnePageAndIsModified)
{
    CVellumixDoc doc;
    ASSERT_NE(doc.Component(), nullptr);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.IsModified());
    VlxPageList* pages = nullptr;
    ASSERT_EQ(doc.Component()->GetPageList(&pages), S_OK);
    EXPECT_EQ(pages->size(), 1u);
}

TEST(DesignerDocument, SaveAsProposesTheTitleCutAtTheFirstSpecialCharacter)
{
    EXPECT_EQ(CVellumixDoc::ProposedName("Form 1;a", false), "Form 1.vlx");
    EXPECT_EQ(CVellumixDoc::ProposedName("Form 1;a", true), "Form 1.vlt");
    EXPECT_EQ(CVellumixDoc::ProposedName("a#b%c", false), "a.vlx");
    EXPECT_EQ(CVellumixDoc::ProposedName("x\\y/z", false), "x.vlx");

    // Through the dialog: the proposal and the filters it offers.
    CVellumixApp app;
    std::vector<plat::FileDialog> seen;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind == "file-save") seen.push_back(*static_cast<plat::FileDialog*>(request.dialog));
        return plat::IDCANCEL;
    });
    CVellumixDoc doc;
    doc.SetTitle("Form 1;a");
    EXPECT_FALSE(doc.DoSave({}, true));
    doc.OnSaveAsTemplate();
    vlxtest::InstallDefaultAnswers();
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
    LONG GetFileVersion(const char*) override { return version; }
    BOOL CheckPassword(const char*, BOOL, plat::HWND) override { return TRUE; }
};

TEST(DesignerDocument, AFormOfANewerVersionIsRefused)
{
    PanelryLibrary panelry;
    ASSERT_TRUE(panelry.Load());
    CVellumixDocTemplate docTemplate(panelry);
    VersionedFiles core;
    vlxtest::TakeShownMessages();

    core.version = 0x30001;
    EXPECT_FALSE(docTemplate.CheckFile(&core, "newer.vlx"));
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, panelry.String(42007));
    EXPECT_EQ(shown[0].style & 0xF0, plat::MB_ICONWARNING);

    core.version = 0x30000;
    EXPECT_TRUE(docTemplate.CheckFile(&core, "current.vlx"));
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

// A document whose writing breaks off half way, as a full disk would.
class BreakingDocument : public CVellumixDoc {
public:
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
    ASSERT_FALSE(before.empty());

    BreakingDocument doc;
    doc.SetPathName(path);
    doc.SetModifiedFlag(true);
    vlxtest::TakeShownMessages();
    EXPECT_FALSE(doc.DoSave(path, true));
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(doc.PathName(), path);
    EXPECT_TRUE(doc.IsModified());
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("disk is full"), std::string::npos);
}

} // namespace
