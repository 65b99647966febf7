#include "designer/shell/CVellumixDoc.h"

#include "common/ComponentCreation.h"
#include "common/VlxPageBase.h"
#include "common/YmrCntrItem.h"
#include "designer/model/ObjectFactory.h"
#include "designer/shell/CVellumixApp.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"

#include <QFileInfo>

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
    CVlxPageBase* page = nullptr;
    VlxPageList* pages = nullptr;
    if (SUCCEEDED(m_component->CreatePage(&page)) && page && SUCCEEDED(m_component->GetPageList(&pages)) && pages)
        pages->push_back(page);
}

CVellumixDoc::~CVellumixDoc()
{
    if (!m_component) return;
    m_component->ClearDocument();
    m_component->Release();
}

bool CVellumixDoc::OnNewDocument()
{
    if (!m_component) return false;
    m_modified = true;
    return true;
}

void CVellumixDoc::Serialize(plat::Archive& archive)
{
    if (m_component && FAILED(m_component->Serialize(&archive)))
        throw plat::ArchiveException(plat::ArchiveException::Cause::Generic, archive.Position(),
                                     "the form could not be " +
                                         std::string(archive.IsStoring() ? "written" : "read"));
}

bool CVellumixDoc::OnOpenDocument(const std::string& path)
{
    if (!m_component) return false;
    try {
        auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
        plat::Archive archive(*file, plat::Archive::Mode::Load);
        m_component->ClearDocument();
        Serialize(archive);
    } catch (const std::exception& error) {
        plat::MessageBox(nullptr, error.what(), "Vellumix", plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }
    m_modified = false;
    return true;
}

bool CVellumixDoc::OnSaveDocument(const std::string& path)
{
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
    m_modified = false;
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
}
