// Creating the components the designer uses for the whole run, and releasing them.
#include "addins/annexlib/api/IAnnexlib.h"
#include "common/ComponentCreation.h"
#include "common/ResourceStrings.h"
#include "database/api/IDBStructure.h"
#include "designer/pages/TableCellDialogs.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/SharedAttributePages.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/core/DialogHook.h"
#include "platform/registry/Registry.h"
#include "services/image/api/IQorImage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <filesystem>

namespace {

// Creates progId for IUnknown and asks it for iid; null when either fails.
template <class T>
T* CreateByProgId(const char* progId, REFIID iid)
{
    // The ComPtr holds only the first reference. QueryInterface adds one of its own for out, so
    // the object outlives this function and the caller must release it. ReleaseComponents does
    // that for the members filled from here.
    plat::ComPtr<IUnknown> unknown;
    if (FAILED(plat::com::CreateInstanceByProgId(progId, IID_IUnknown, unknown.PutVoid())) || !unknown) return nullptr;
    void* out = nullptr;
    if (FAILED(unknown->QueryInterface(iid, &out))) return nullptr;
    return static_cast<T*>(out);
}

// Tests a component by creating it: the ComPtr drops the instance on return, so nothing is kept
// for later use.
bool IsPresent(const char* progId)
{
    plat::ComPtr<IUnknown> unknown;
    return SUCCEEDED(plat::com::CreateInstanceByProgId(progId, IID_IUnknown, unknown.PutVoid())) && unknown;
}

void Progress(UINT textId)
{
    // With no splash window up, the text is not even loaded, so the steps can report progress
    // unconditionally.
    if (CSplashWnd::IsShown()) CSplashWnd::ShowProgressText(LoadResourceString(textId));
}

} // namespace

// Takes the splash down before the box, which blocks until it is answered. The caption must
// already be in m_errorCaption, which CreateStartupComponents loads first.
void CVellumixApp::ShowStartupFailure(UINT textId)
{
    CSplashWnd::HideSplashScreen();
    plat::MessageBox(nullptr, LoadResourceString(textId), m_errorCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
}

// Creates the components one after another and stops at the first required one that fails, after
// telling the user which. Those already created stay in their members until ReleaseComponents,
// which copes with a half-filled set.
bool CVellumixApp::CreateStartupComponents()
{
    m_errorCaption = LoadResourceString(40039);

    Progress(40006);
    void* core = nullptr;
    CreateFileComponent(IID_IFileComponent, &core);
    m_core = static_cast<IFileComponent*>(core);
    // The comma runs the message first and then yields false as the return value. The later
    // required steps use the same form.
    if (!m_core) return ShowStartupFailure(40024), false;

    Progress(40007);
    m_objects = CreateByProgId<IObjComponent>("Shapewell.VlxObjComponent", IID_IObjComponent);
    if (!m_objects) return ShowStartupFailure(40025), false;

    Progress(40008);
    CreateInternalDBComponent(&m_database);
    if (!m_database) return ShowStartupFailure(40026), false;
    // Queries m_database, so it has to come after the null check above.
    BindHelpPath();

    Progress(40009);
    CreateImageComponent(&m_image);
    if (!m_image) return ShowStartupFailure(40027), false;

    Progress(40011);
    CreateUtilityComponent(&m_utility);
    if (!m_utility) return ShowStartupFailure(40029), false;

    Progress(40013);
    m_addIns = CreateByProgId<IAnnexlib>(ProgId_VlxAnnexlib, IID_IAnnexlib);
    if (!m_addIns) return ShowStartupFailure(40031), false;
    // Calls through m_addIns without testing it, so it may run only once the check above has
    // passed.
    LoadAddInServers();

    Progress(40012);
    if (FAILED(m_formula.CreateDispatch("Karvatek.FormulaComponent"))) return ShowStartupFailure(40030), false;

    Progress(40017);
    // This control and the next are only probed, and no member holds them. A failed probe still
    // ends the start-up.
    if (!IsPresent("Karvatek.PrintXCtrl")) return ShowStartupFailure(40033), false;

    Progress(40016);
    if (!IsPresent("VellumixControl.1")) return ShowStartupFailure(40032), false;

    // The export filters are optional: the export command finds them missing.
    Progress(40014);
    m_html = CreateByProgId<IUnknown>("KV.ExportHTML.1", IID_IUnknown);
    Progress(40015);
    m_rtf = CreateByProgId<IUnknown>("KV.ExportRTF.1", IID_IUnknown);
    Progress(40023);
    m_pdf = CreateByProgId<IUnknown>("KV.ExportPDF.1", IID_IUnknown);

    Progress(40019);
    if (FAILED(m_scrapbook.CreateDispatch("Magpie.MagpieCo.1"))) return ShowStartupFailure(40034), false;

    Progress(40022);
    // The result is not looked at: start-up succeeds without this component, and ReleaseComponents
    // skips a driver that holds nothing.
    m_xml.CreateDispatch("Karvatek.XmlScribeComponent");
    return true;
}

// Hands the database the help folder under the registered program location: "/opt/vellumix" gives
// "/opt/vellumix/help". A missing value, folder or interface leaves the path unset and is not
// reported.
void CVellumixApp::BindHelpPath()
{
    const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, plat::kProductKey);
    const auto location = key ? key->GetString("AppLocation") : std::nullopt;
    if (!location) return;
    const std::string help = *location + "/help";
    // With an error_code, is_directory does not throw: a path that cannot be examined simply
    // counts as no folder.
    std::error_code error;
    if (!std::filesystem::is_directory(help, error)) return;
    plat::ComPtr<IDBStructure> structure;
    if (SUCCEEDED(m_database->QueryInterface(IID_IDBStructure, structure.PutVoid())) && structure)
        structure->SetHelpPath(help.c_str());
}

void CVellumixApp::LoadAddInServers()
{
    // Without an installer to name the add-in folder, the one beside the program serves; it
    // is named here, before the servers load, so that a first start already has them.
    const QString besideProgram = QCoreApplication::applicationDirPath() + "/Objects";
    // Fills the value in only when it is absent, so a folder registered earlier is kept even if it
    // differs from this one.
    if (QFileInfo(besideProgram).isDir())
        if (const auto created = plat::RegistryKey::Create(plat::Hive::CurrentUser, plat::kProductKey))
            if (!created->GetString("Objects")) created->SetString("Objects", besideProgram.toStdString());
    // Reads the value back rather than using besideProgram, because a folder registered earlier
    // takes precedence.
    const auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, plat::kProductKey);
    const auto folder = key ? key->GetString("Objects") : std::nullopt;
    if (!folder) return;
    LONG count = 0;
    m_addIns->LoadLibraries((*folder + "/*.so").c_str(), &count);
}

// Takes the pointer by reference so that the member itself becomes null. A second call then
// neither releases again nor adds a second log entry.
template <class T>
static void ReleaseInto(T*& pointer, const char* name, std::vector<std::string>& log)
{
    if (!pointer) return;
    pointer->Release();
    pointer = nullptr;
    log.emplace_back(name);
}

// Releases whatever start-up managed to create and records each name, so m_releaseLog shows the
// order of release. Null members leave no entry.
void CVellumixApp::ReleaseComponents()
{
    ReleaseInto(m_core, "document", m_releaseLog);
    ReleaseInto(m_objects, "object", m_releaseLog);
    ReleaseInto(m_image, "image", m_releaseLog);
    ReleaseInto(m_database, "database", m_releaseLog);
    ReleaseInto(m_utility, "utility", m_releaseLog);
    ReleaseInto(m_html, "html", m_releaseLog);
    ReleaseInto(m_rtf, "rtf", m_releaseLog);
    ReleaseInto(m_pdf, "pdf", m_releaseLog);
    ReleaseInto(m_addIns, "addins", m_releaseLog);
    // The first entry spells out std::pair, which fixes the element type for the two plain braced
    // entries. Whichever entry stands first must keep it.
    for (auto [driver, name] : {std::pair{&m_formula, "formula"}, {&m_xml, "xml"}, {&m_scrapbook, "scrapbook"}}) {
        if (!*driver) continue;
        driver->Release();
        m_releaseLog.emplace_back(name);
    }
}

// Builds the shared pages, then one list of page sets: the shared pages first, marked 0, then the
// add-in pages, marked 1 with their library's GUID. The add-in servers must be loaded by then for
// their pages to appear.
bool CVellumixApp::CreateSharedPagesAndPageSets()
{
    m_global = std::make_unique<CGlobal>(QCoreApplication::applicationDirPath().toStdString());
    InstallTableCellDialogs();
    for (const SharedPageEntry& entry : SharedPageTable()) {
        m_sharedPages.push_back(entry.create(entry));
        // A page that could not be created stays as a null last entry, and no page sets have been
        // added yet. DeleteSharedPagesAndPageSets clears both lists.
        if (!m_sharedPages.back()) return false;
    }
    // Numbers run from 1, as SharedPage expects: three shared pages give sets for 1, 2 and 3.
    for (LONG page = 1; page <= static_cast<LONG>(m_sharedPages.size()); ++page) m_pageSets.push_back({0, page, {}});
    if (!m_addIns) return true;
    const LONG libraries = m_addIns->GetLibraryCount();
    for (LONG index = 0; index < libraries; ++index) {
        GUID library = {};
        // A library that cannot give its id is passed over; the others still contribute their
        // pages.
        if (FAILED(m_addIns->GetLibraryId(index, &library, nullptr))) continue;
        const LONG pages = m_addIns->GetPageCount(library);
        for (LONG i = 0; i < pages; ++i)
            if (const LONG page = m_addIns->GetPage(library, i)) m_pageSets.push_back({1, page, library});
    }
    return true;
}

void CVellumixApp::DeleteSharedPagesAndPageSets()
{
    m_global.reset();
    m_sharedPages.clear();
    m_pageSets.clear();
}

// Lends out a page that m_sharedPages goes on owning, so the pointer is good only until
// DeleteSharedPagesAndPageSets.
plat::CPropertyPage* CVellumixApp::SharedPage(LONG number) const
{
    // Page 0, negative numbers and numbers past the last page give null. After the pages are
    // deleted the size is 0, so every number does.
    if (number < 1 || number > static_cast<LONG>(m_sharedPages.size())) return nullptr;
    return m_sharedPages[static_cast<size_t>(number) - 1].get();
}
