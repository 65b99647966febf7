/*
 * Keeps the list of scrapbooks, each a folder directly under one root, and adds, renames, deletes
 * and releases them. Init has to run first: it makes the private document, settles the root and
 * fills the list. An index is a position in the sorted list, so adding or renaming can shift the
 * others, and the methods that do so report the new position. The scrapbook objects are all made
 * with the same document and the same error record, through which GetLastErrorInfo answers for
 * them.
 */
#include "services/scrapbook/CMagpieCo.h"

#include "common/ComponentCreation.h"
#include "platform/core/DialogHook.h"
#include "platform/registry/Registry.h"
#include "platform/ui/WindowApi.h"
#include "services/scrapbook/CNameDlg.h"
#include "services/scrapbook/MagpieStrings.h"
#include "services/scrapbook/MagpieTemplates.h"
#include "services/scrapbook/ScrapNames.h"
#include "services/scrapbook/WaitCursor.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

CMagpieCo::CMagpieCo() : m_lastError(std::make_shared<plat::com::LastError>()), m_progress(kMagpieProgressTemplate) {}

CMagpieCo::~CMagpieCo()
{
    // The scrapbooks were given a plain pointer to the document, so they are let go before its
    // contents are cleared.
    m_libs.clear();
    m_initialized = false;
    if (m_document) m_document->ClearDocument();
}

void* CMagpieCo::FindInterface(REFIID iid)
{
    // The class has several IUnknown bases at different addresses. COM compares objects by their
    // IUnknown pointer, so that request must always take the same path, here through IDispatch.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IMagpieCoDisp) return static_cast<IDispatch*>(this);
    if (iid == IID_IMagpieCo) return static_cast<IMagpieCo*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

const plat::DispatchMap<CMagpieCo>& CMagpieCo::Map()
{
    using Args = std::vector<plat::Variant>;
    // Built on the first call and shared by all instances, so the handlers capture nothing and get
    // their object as s. The setter of ScrapLib is empty: assigning to the property changes
    // nothing.
    static const auto map =
        plat::DispatchMap<CMagpieCo>(IID_IMagpieCoDisp, "IMagpieCoDisp")
            .Method(DISPID_MAGPIE_INIT, "Init", plat::VT_BOOL, {{plat::VT_BSTR}},
                    [](CMagpieCo& s, Args& a) { return plat::Variant::Bool(s.Init(a[0].AsStr())); })
            .Method(DISPID_MAGPIE_LIBCOUNT, "GetLibCount", plat::VT_I4, {},
                    [](CMagpieCo& s, Args&) { return plat::Variant::I4(s.GetLibCount()); })
            .Method(DISPID_MAGPIE_EXPORT, "Export", plat::VT_BSTR, {{plat::VT_BSTR}},
                    [](CMagpieCo& s, Args& a) { return plat::Variant::Str(s.Export(a[0].AsStr())); })
            .Method(DISPID_MAGPIE_IMPORT, "Import", plat::VT_BOOL, {{plat::VT_BSTR}},
                    [](CMagpieCo& s, Args& a) { return plat::Variant::Bool(s.Import(a[0].AsStr())); })
            .IndexedProperty(
                DISPID_MAGPIE_SCRAPLIB, "ScrapLib", plat::VT_DISPATCH, {{plat::VT_I4}},
                [](CMagpieCo& s, const Args& a) {
                    // An index out of range gives a null pointer, which the cast keeps null.
                    return plat::Variant::Dispatch(static_cast<IDispatch*>(s.ScrapLib(a[0].AsI4())));
                },
                [](CMagpieCo&, const Args&, const plat::Variant&) {});
    return map;
}

HRESULT CMagpieCo::GetLastErrorInfo(char** message, int64_t* offset) { return m_lastError->Get(message, offset); }

plat::ComPtr<CMagpieLib> CMagpieCo::NewLib(std::string name) const
{
    // Attach takes over the reference that comes with new; adding another would keep the object
    // alive for good.
    return plat::ComPtr<CMagpieLib>::Attach(new CMagpieLib(std::move(name), m_root, m_document.Get(), m_lastError));
}

void CMagpieCo::SortLibs()
{
    std::stable_sort(m_libs.begin(), m_libs.end(),
                     [](const auto& a, const auto& b) { return ScrapLibNameLess(a->Name(), b->Name()); });
}

LONG CMagpieCo::IndexOf(const CMagpieLib* lib) const
{
    // Compares objects, not names, so an entry is found again wherever sorting has put it.
    const auto it = std::find_if(m_libs.begin(), m_libs.end(), [lib](const auto& l) { return l.Get() == lib; });
    return it == m_libs.end() ? -1 : static_cast<LONG>(it - m_libs.begin());
}

bool CMagpieCo::CreateDocument()
{
    // A repeated Init keeps using the first document.
    if (m_document) return true;
    if (FAILED(CreateFileComponent(IID_IFileComponent, m_document.PutVoid())) || !m_document) return false;
    // The document only makes and stores objects: one empty page and a database.
    CVlxPageBase* page = nullptr;
    VlxPageList* pages = nullptr;
    if (SUCCEEDED(m_document->CreatePage(&page)) && page && SUCCEEDED(m_document->GetPageList(&pages)) && pages)
        pages->push_back(page);
    m_document->CreateDatabase();
    return true;
}

bool CMagpieCo::Init(const std::string& root)
{
    // Emptied and marked as not initialized first, so that every early return below leaves an
    // empty collection and not the old one.
    m_libs.clear();
    m_initialized = false;
    m_lastError->Clear();
    if (!CreateDocument()) return false;

    std::string folder = root;
    if (folder.empty()) {
        if (const auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc\\Vellumix"))
            folder = key->GetString("Scrapbook").value_or("");
    }
    if (folder.empty()) return false;
    // Paths are made by plain joining, as in DeleteScrapLib: "/data/books" becomes "/data/books/",
    // and a scrapbook "A" is then "/data/books/A".
    if (folder.back() != '/') folder += '/';
    m_root = folder;

    std::error_code error;
    // With the error argument, a root that can't be opened yields an empty range instead of an
    // exception, so Init then succeeds with no scrapbooks.
    for (const auto& entry : fs::directory_iterator(m_root, error)) {
        // A link is no scrapbook: what is written into one must stay under the root.
        if (!entry.is_directory(error) || entry.is_symlink(error)) continue;
        auto lib = NewLib(entry.path().filename().string());
        lib->LoadScraps();
        m_libs.push_back(std::move(lib));
    }
    SortLibs();
    m_initialized = true;
    return true;
}

HRESULT CMagpieCo::NewScrapLib(LONG* index)
{
    if (!m_initialized) return E_FAIL;
    CScrapLibNameDlg dialog("", m_root);
    if (dialog.DoModal(plat::GetMainWindow()) != plat::IDOK) return E_FAIL;
    WaitCursor wait;
    auto lib = NewLib(dialog.m_name);
    // Taken before the move below empties lib; after sorting it is the only handle for finding the
    // new entry.
    const CMagpieLib* added = lib.Get();
    m_libs.push_back(std::move(lib));
    SortLibs();
    if (index) *index = IndexOf(added);
    return S_OK;
}

HRESULT CMagpieCo::RenameScrapLib(LONG* index)
{
    // The index is both input and output. Renaming "a" to "z" in the list a, b, c takes 0 and
    // hands back 2.
    if (!index || !ValidIndex(*index)) return E_FAIL;
    CMagpieLib* lib = m_libs[size_t(*index)].Get();
    CScrapLibNameDlg dialog(lib->Name(), m_root);
    if (dialog.DoModal(plat::GetMainWindow()) != plat::IDOK) return E_FAIL;
    // Sorting moves the smart pointers, not the objects, so lib stays valid for the search
    // afterwards.
    lib->SetName(dialog.m_name);
    SortLibs();
    *index = IndexOf(lib);
    return S_OK;
}

HRESULT CMagpieCo::DeleteScrapLib(LONG index)
{
    if (!ValidIndex(index)) return E_FAIL;
    CMagpieLib* lib = m_libs[size_t(index)].Get();
    const plat::HWND owner = plat::GetMainWindow();
    if (MagpieMessage(owner, MagpieText(IDS_LIB_CONFIRM_DELETE, {lib->Name()}),
                      plat::MB_YESNO | plat::MB_ICONQUESTION) != plat::IDYES)
        return E_FAIL;
    WaitCursor wait;
    // Links inside are removed as links; what they point at stays.
    std::error_code error;
    // A folder that is already gone is no error for remove_all, so its entry is dropped from the
    // list as well.
    fs::remove_all(m_root + lib->Name(), error);
    if (!error) {
        m_libs.erase(m_libs.begin() + index);
        return S_OK;
    }
    // A failed removal may have deleted part of the contents, so the scraps are read again and the
    // entry stays in the list.
    lib->LoadScraps();
    MagpieMessage(owner, MagpieText(IDS_LIB_DELETE_FAILED, {lib->Name()}), plat::MB_ICONEXCLAMATION);
    return E_FAIL;
}

HRESULT CMagpieCo::ReleaseScrapLib(LONG index)
{
    // -1 releases every scrapbook. Only the list is changed: the folders are not deleted, and the
    // collection stays initialized, so NewScrapLib still works.
    if (index == -1) {
        m_libs.clear();
        return S_OK;
    }
    if (!ValidIndex(index)) return E_FAIL;
    m_libs.erase(m_libs.begin() + index);
    return S_OK;
}
