/*
 * Keeps the list of loaded add-in servers and passes each request to the one whose class
 * identifier the caller names. LoadLibraries fills the list; the other calls look a server up with
 * Find and answer with an error, 0 or null when it is not there. Creation is the exception:
 * BeginCreate stores its server in m_creating, and the button, move and finish calls go there
 * without naming a library until EndCreate clears it.
 */
#include "addins/annexlib/CVlxAnnexlib.h"

#include "addins/annexlib/AnnexlibLogging.h"
#include "document/api/IFileComponent.h"
#include "platform/com/AddInFolder.h"
#include "platform/com/TaskMemory.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcAnnexlib, "vellumix.annexlib")

CVlxAnnexlib::~CVlxAnnexlib() { EndCreate(); }

void* CVlxAnnexlib::FindInterface(REFIID iid)
{
    // Each interface is a separate base with its own address, so the cast must pick the right one
    // before the pointer becomes void*. IUnknown shares the IAnnexlib address, which gives the
    // object one identity.
    if (iid == IID_IUnknown || iid == IID_IAnnexlib) return static_cast<IAnnexlib*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

// The pointer is borrowed from the list entry; a caller that keeps it must hold its own reference,
// as m_creating does.
IAddInLibrary* CVlxAnnexlib::Find(const GUID& library) const
{
    for (const auto& server : m_libraries)
        if (server->id == library) return server->library.Get();
    return nullptr;
}

// Compares with the link-resolved path, so pass LoadedAddInServer::file and not a candidate name.
bool CVlxAnnexlib::IsLoaded(const std::string& file) const
{
    return std::any_of(m_libraries.begin(), m_libraries.end(),
                       [&](const auto& server) { return server->file == file; });
}

// Refusals do not fail the call: it returns S_OK, count tells how many servers were added, and the
// cause goes to m_lastError, which is cleared on entry. A null or empty pattern means every ".so"
// in the add-in folder.
HRESULT CVlxAnnexlib::LoadLibraries(const char* pattern, LONG* count)
{
    if (count) *count = 0;
    m_lastError.Clear();
    const std::string wanted = pattern && *pattern ? pattern : plat::com::AddInFolder() + "/*.so";
    std::string reason;
    const std::vector<std::string> files = AddInServerCandidates(wanted, &reason);
    // An empty file list alone is no error; only a set reason means that the pattern or folder was
    // turned down.
    if (!reason.empty()) {
        m_lastError.Set(lcAnnexlib(), "No add-in servers loaded: " + reason);
        return S_OK;
    }
    LONG loaded = 0;
    for (const std::string& file : files) {
        std::unique_ptr<LoadedAddInServer> server = LoadAddInServer(file, &reason);
        if (!server) {
            m_lastError.Set(lcAnnexlib(), "Add-in server " + file + " skipped: " + reason);
            continue;
        }
        // A repeated load gets this far with a second handle on the same file. Dropping server
        // here releases its object and that handle, while the first entry keeps the library open.
        if (Find(server->id) || IsLoaded(server->file)) {
            qCInfo(lcAnnexlib) << "Add-in server" << file.c_str() << "is loaded already";
            continue;
        }
        qCInfo(lcAnnexlib) << "Add-in server" << file.c_str() << "loaded:" << server->id.ToString().c_str();
        // The list holds owning pointers, so when it grows the servers themselves stay where they
        // are.
        m_libraries.push_back(std::move(server));
        ++loaded;
    }
    if (count) *count = loaded;
    return S_OK;
}

HRESULT CVlxAnnexlib::GetLibraryId(LONG index, GUID* id, char** name)
{
    // Cleared before the index check, so a caller that frees name after a failure frees null.
    if (name) *name = nullptr;
    if (index < 0 || index >= GetLibraryCount()) return E_INVALIDARG;
    const LoadedAddInServer& server = *m_libraries[static_cast<size_t>(index)];
    if (id) *id = server.id;
    if (name) {
        // The server keeps its own text; the caller gets a task-memory copy to free, and a null
        // name becomes an empty string.
        const char* text = server.library->GetLibraryName();
        *name = plat::TaskStrDup(text ? text : "");
        if (!*name) return E_OUTOFMEMORY;
    }
    return S_OK;
}

LONG CVlxAnnexlib::GetObjectTypeCount(GUID library)
{
    IAddInLibrary* server = Find(library);
    // A negative count from a server is reported as 0, so callers can loop up to it.
    return server ? std::max<LONG>(server->GetObjectTypeCount(), 0) : 0;
}

HRESULT CVlxAnnexlib::GetObjectTypeId(GUID library, LONG index, GUID* kind)
{
    IAddInLibrary* server = Find(library);
    if (!server || !kind || index < 0 || index >= server->GetObjectTypeCount()) return E_INVALIDARG;
    return server->GetObjectTypeIID(index, kind);
}

HRESULT CVlxAnnexlib::GetObjectDefaults(GUID library, GUID kind, AddInObjectDefaults* out)
{
    IAddInLibrary* server = Find(library);
    // The record is not reset here: fields the server leaves alone keep the caller's preset.
    if (!server || !out) return E_INVALIDARG;
    return server->GetObjectDefaults(kind, out);
}

HRESULT CVlxAnnexlib::GetObjectTypeName(GUID library, GUID kind, char** name)
{
    if (!name) return E_POINTER;
    *name = nullptr;
    IAddInLibrary* server = Find(library);
    return server ? server->GetObjectTypeName(kind, name) : E_INVALIDARG;
}

HRESULT CVlxAnnexlib::GetVariantName(GUID library, GUID kind, LONG variant, char** name)
{
    if (!name) return E_POINTER;
    *name = nullptr;
    IAddInLibrary* server = Find(library);
    return server ? server->GetSubTypeName(kind, variant, name) : E_INVALIDARG;
}

LONG CVlxAnnexlib::GetPageCount(GUID library)
{
    IAddInLibrary* server = Find(library);
    return server ? std::max<LONG>(server->GetToolCount(), 0) : 0;
}

// Maps a position to the page-set number that AddPageSet takes. 0 comes back for an unknown
// library and a position out of range, and a server may give it for a position in range.
LONG CVlxAnnexlib::GetPage(GUID library, LONG index)
{
    IAddInLibrary* server = Find(library);
    if (!server || index < 0 || index >= server->GetToolCount()) return 0;
    return server->GetToolNumber(index);
}

HRESULT CVlxAnnexlib::AddPageSet(GUID library, LONG pageSet, CPropertySheet* sheet, VlxPtrList* objects)
{
    IAddInLibrary* server = Find(library);
    return server ? server->AddPropertyPages(pageSet, sheet, objects) : E_INVALIDARG;
}

HRESULT CVlxAnnexlib::GetLibraryName(GUID library, char** name)
{
    if (!name) return E_POINTER;
    *name = nullptr;
    IAddInLibrary* server = Find(library);
    if (!server) return E_INVALIDARG;
    const char* text = server->GetLibraryName();
    *name = plat::TaskStrDup(text ? text : "");
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT CVlxAnnexlib::SetCurrentVariant(GUID library, GUID kind, LONG variant)
{
    IAddInLibrary* server = Find(library);
    return server ? server->SetCreateSubType(kind, variant) : E_INVALIDARG;
}

LONG CVlxAnnexlib::GetCurrentVariant(GUID library, GUID kind)
{
    IAddInLibrary* server = Find(library);
    return server ? server->GetCreateSubType(kind) : 0;
}

// An unknown library is refused before anything changes, so a creation under way goes on.
// Otherwise the server becomes the driver before its own BeginCreate runs and stays so until
// EndCreate, whatever that call returns.
HRESULT CVlxAnnexlib::BeginCreate(GUID library, GUID kind, IFileComponent* document, LONG* mode)
{
    IAddInLibrary* server = Find(library);
    if (!server) return E_INVALIDARG;
    // A creation still under way in another library ends first; one library drives at a time.
    if (m_creating && m_creating.Get() != server) EndCreate();
    m_creating = plat::ComPtr<IAddInLibrary>(server);
    return server->BeginCreate(kind, document, mode);
}

HRESULT CVlxAnnexlib::EndCreate()
{
    // With nothing under way this succeeds, which lets the destructor and BeginCreate call it
    // freely.
    if (!m_creating) return S_OK;
    // The result is saved first because Reset drops the pointer it came through.
    const HRESULT ended = m_creating->EndCreate();
    m_creating.Reset();
    return ended;
}

LONG CVlxAnnexlib::CreateButtonDown(LONG x, LONG y, TrackInfo* info)
{
    // Without a creation the answer is 1, complete, so a caller waiting for the last click stops.
    return m_creating ? m_creating->CreateButtonDown(x, y, info) : 1;
}

HRESULT CVlxAnnexlib::CreateMouseMove(LONG x, LONG y, TrackInfo* info)
{
    return m_creating ? m_creating->CreateMouseMove(x, y, info) : E_FAIL;
}

plat::HGLOBAL CVlxAnnexlib::CreateFinish() { return m_creating ? m_creating->CreateFinish() : nullptr; }

HRESULT CVlxAnnexlib::DrawObjectIcon(GUID library, GUID kind, plat::DeviceContext* dc, const plat::Rect* rect,
                                     LONG variant, COLORREF background)
{
    IAddInLibrary* server = Find(library);
    if (!server || !dc || !rect) return E_INVALIDARG;
    // Only the variant is resolved here; a background of -1 goes on to the server as it is.
    if (variant == -1) variant = server->GetCreateSubType(kind);
    return server->DrawObjectTypeIconState(kind, dc, rect, variant, background);
}
