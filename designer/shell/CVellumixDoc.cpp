#include "designer/shell/CVellumixDoc.h"

#include "common/ComponentCreation.h"
#include "common/VlxPageBase.h"
#include "common/YmrCntrItem.h"
#include "database/api/IDBRecordSet.h"
#include "designer/model/DatabaseCopy.h"
#include "designer/model/FieldColumns.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectFactory.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/export/FilledFormExport.h"
#include "document/api/FormRecords.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/archive/BufferedReadStream.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WindowApi.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <string>
#include <utility>

CVellumixDoc::CVellumixDoc()
{
    void* out = nullptr;
    CreateFileComponent(IID_IFileComponent, &out);
    m_component = static_cast<IFileComponent*>(out);
    if (!m_component) return;
    // The document keeps the designer's own objects, which can be edited.
    m_component->SetObjectFactory(&CreateObjectByType);
    m_component->SetOleItemFactory(&CreateContainerItem);
    // A new document has its database, its formula and data-exchange components and one page.
    m_component->CreateDatabase();
    m_component->CreateFormulaComponent();
    m_component->CreateNotepadComponent();
    AppendPage();
}

bool CVellumixDoc::AppendPage()
{
    CVlxPageBase* page = nullptr;
    VlxPageList* pages = nullptr;
    if (FAILED(m_component->GetPageList(&pages)) || !pages) return false;
    if (FAILED(m_component->CreatePage(&page)) || !page) return false;
    pages->push_back(page);
    return true;
}

void CVellumixDoc::GivePageToEmptyForm()
{
    VlxPageList* pages = nullptr;
    if (FAILED(m_component->GetPageList(&pages)) || !pages || !pages->empty()) return;
    // A form without a page shows nothing and takes no drawing: it gets the page a new form
    // has. The file itself is no different for that (an empty page holds nothing), so the
    // form is not marked modified and closing it asks nothing.
    if (AppendPage()) m_component->SetCurrentPage(0);
}

CVellumixDoc::~CVellumixDoc()
{
    if (!m_component) return;
    m_component->ClearDocument();
    m_working.Reset();
    m_component->Release();
}

bool CVellumixDoc::OnNewDocument()
{
    // Nothing is to save until the user changes the new form.
    if (!m_component) return false;
    SetModifiedFlag(false);
    return true;
}

namespace {

Q_LOGGING_CATEGORY(lcDocument, "vellumix.document")

// Closes the form's database when the archive is done with it, whatever happened.
class DatabaseCloser {
public:
    explicit DatabaseCloser(IDBRecordSet* records) : m_records(records) {}
    ~DatabaseCloser()
    {
        if (m_records) m_records->Open(FALSE);
    }
    DatabaseCloser(const DatabaseCloser&) = delete;
    DatabaseCloser& operator=(const DatabaseCloser&) = delete;

private:
    IDBRecordSet* m_records;
};

} // namespace

void CVellumixDoc::Serialize(plat::Archive& archive)
{
    if (!m_component) return;
    IDBRecordSet* records = nullptr;
    m_component->GetDBRecordSet(&records);
    if (!archive.IsStoring()) {
        // The form's database is open while it loads, so its record sets come in; they move
        // to the working copy, and closing leaves the form's database with its columns.
        if (records) records->Open(TRUE);
        const DatabaseCloser closer(records);
        if (FAILED(m_component->Serialize(&archive)))
            throw plat::ArchiveException(plat::ArchiveException::Cause::Generic, archive.Position(),
                                         "the form could not be read");
        BuildWorkingDatabase(records);
        return;
    }
    if (m_working && records) {
        records->Open(TRUE);
        records->MergeFrom(m_working.Get());
    }
    const DatabaseCloser closer(records);
    if (FAILED(m_component->Serialize(&archive)))
        throw plat::ArchiveException(plat::ArchiveException::Cause::Generic, archive.Position(),
                                     "the form could not be written");
}

void CVellumixDoc::BuildWorkingDatabase(IDBRecordSet* loaded) { m_working = CopyDatabase(loaded); }

bool CVellumixDoc::TakeFilledForm(IFileComponent* filled)
{
    if (!m_component || !filled) return false;
    PasswordRecord password;
    if (SUCCEEDED(filled->GetPassword(&password, TRUE))) m_component->SetPassword(&password, TRUE);
    // The working database is replaced only by a complete copy: a failed one would leave
    // the form to be stored without any record set.
    IDBRecordSet* records = nullptr;
    plat::ComPtr<IDBRecordSet> copy;
    if (SUCCEEDED(filled->GetDBRecordSet(&records)) && records) copy = CopyDatabase(records);
    if (!copy) {
        qCWarning(lcDocument) << "the values filled in could not be copied into the form";
        return false;
    }
    m_working = std::move(copy);
    return true;
}

void CVellumixDoc::SetModifiedFlag(bool modified)
{
    if (m_modified == modified) return;
    m_modified = modified;
    if (m_frame) m_frame->UpdateTitle();
}

CFillerCtrlHost* CVellumixDoc::FillerControl() const { return m_frame ? m_frame->FillerControl() : nullptr; }

plat::HWND CVellumixDoc::FrameWindow() const { return m_frame ? plat::HandleFromWidget(m_frame) : nullptr; }

bool CVellumixDoc::FrameMinimized() const { return m_frame && m_frame->isMinimized(); }

int CVellumixDoc::FrameMode() const { return m_frame ? m_frame->WorkMode() : kModeNone; }

std::string CVellumixDoc::TakeFilledValues()
{
    CFillerCtrlHost* filler = FillerControl();
    if (!filler || !filler->GetSafeHwnd()) return {};
    return ::TakeFilledValues(*this, *filler);
}

void CVellumixDoc::ReportUnreadableForm(const std::string& path, const char* reason, int64_t offset)
{
    // The reader's account (what it needed, at which offset) goes to the log for whoever
    // mends the file; the user learns what it means for them.
    qCWarning(lcDocument).noquote() << QString::fromStdString(path) << "cannot be read:" << reason << "offset"
                                    << offset;
    const QString name = QDir::toNativeSeparators(QString::fromStdString(path));
    const std::string text = GetApp() ? GetApp()->Panelry().String(42009) : std::string("%1");
    plat::MessageBox(nullptr, QString::fromStdString(text).arg(name).toStdString(), "Vellumix",
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

bool CVellumixDoc::OnOpenDocument(const std::string& path)
{
    if (!m_component) return false;
    try {
        const auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
        plat::BufferedReadStream buffered(*file);
        plat::Archive archive(buffered, plat::Archive::Mode::Load);
        m_component->ClearDocument();
        Serialize(archive);
        // A field the file gives no column would drop every value filled into it.
        RegisterFieldsWithoutColumn(m_component);
        GivePageToEmptyForm();
    } catch (const plat::FileException& error) {
        plat::MessageBox(nullptr, error.what(), "Vellumix", plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    } catch (const plat::ArchiveException& error) {
        ReportUnreadableForm(path, error.what(), static_cast<int64_t>(error.Offset()));
        return false;
    } catch (const std::exception& error) {
        ReportUnreadableForm(path, error.what(), -1);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CVellumixDoc::OnSaveDocument(const std::string& path)
{
    // Filling in: the value typed last is stored too, and the user goes on filling in. Values
    // that cannot be taken are not lost by a save without them: nothing is saved.
    if (const std::string failure = FrameMode() == kModeFill ? TakeFilledValues() : std::string(); !failure.empty()) {
        plat::MessageBox(nullptr, failure + " The form was not saved.", "Vellumix",
                         plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }
    try {
        // Written to a temporary file that replaces the old one only once complete.
        auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Write);
        plat::Archive archive(*file, plat::Archive::Mode::Store);
        Serialize(archive);
        archive.Flush();
        file->Commit();
    } catch (const std::exception& error) {
        plat::MessageBox(nullptr, error.what(), "Vellumix", plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

std::string CVellumixDoc::ProposedName(const std::string& title, bool templateSave)
{
    std::string name = title.substr(0, title.find_first_of("#%;/\\"));
    return name + (templateSave ? ".vlt" : ".vlx");
}

bool CVellumixDoc::DoSave(const std::string& path, bool replace)
{
    std::string name = path;
    if (name.empty()) {
        name = m_path;
        if (name.empty() && replace) name = ProposedName(m_title, m_templateSave);
        CVellumixApp* app = GetApp();
        if (!app || !app->ShowFileDialog(name, replace ? 61441 : 61444,
                                         plat::OFN_HIDEREADONLY | plat::OFN_PATHMUSTEXIST, false, m_templateSave))
            return false;
    }
    if (!OnSaveDocument(name)) return false;
    if (replace) SetPathName(name);
    return true;
}

void CVellumixDoc::OnSaveAsTemplate()
{
    m_templateSave = true;
    DoSave({}, true);
    m_templateSave = false;
}

void CVellumixDoc::SetPathName(const std::string& path)
{
    m_path = path;
    m_title = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    if (m_frame) m_frame->UpdateTitle();
    if (CVellumixApp* app = GetApp()) app->AddRecentFile(path);
}
