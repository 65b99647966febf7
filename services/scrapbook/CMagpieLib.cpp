/*
 * Keeps the list of scraps in one scrapbook folder in step with their files, and offers it through
 * COM and dispatch interfaces. LoadScraps fills the list, and the other calls address a scrap by
 * its position in it. Adding and renaming let the name dialog work on the file first and change
 * the list after OK, while deleting removes the file here before the list entry. The scraps share
 * this object's last-error holder, so a scrap's failed read also shows in GetLastErrorInfo here.
 */
#include "services/scrapbook/CMagpieLib.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"
#include "services/scrapbook/CNameDlg.h"
#include "services/scrapbook/MagpieStrings.h"
#include "services/scrapbook/ScrapNames.h"
#include "services/scrapbook/WaitCursor.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

CMagpieLib::CMagpieLib(std::string name, std::string root, IFileComponent* document,
                       std::shared_ptr<plat::com::LastError> lastError)
    : m_name(std::move(name)), m_root(std::move(root)), m_document(document), m_lastError(std::move(lastError))
{
}

void* CMagpieLib::FindInterface(REFIID iid)
{
    // Each interface base has its own address inside the object, so the cast must name the one
    // asked for. IUnknown goes through IDispatch and so gives the same pointer on each query, as
    // COM identity requires.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IMagpieLibDisp) return static_cast<IDispatch*>(this);
    if (iid == IID_IMagpieLib) return static_cast<IMagpieLib*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

const plat::DispatchMap<CMagpieLib>& CMagpieLib::Map()
{
    // Built on first use and shared by the instances, which is why the handlers take the object as
    // an argument. The empty setters accept a write and change nothing.
    static const auto map =
        plat::DispatchMap<CMagpieLib>(IID_IMagpieLibDisp, "IMagpieLibDisp")
            .Property(
                DISPID_MAGPIELIB_NAME, "Name", plat::VT_BSTR,
                [](CMagpieLib& s) { return plat::Variant::Str(s.m_name); }, [](CMagpieLib&, const plat::Variant&) {})
            .Property(
                DISPID_MAGPIELIB_ITEMCOUNT, "ItemCount", plat::VT_I4,
                [](CMagpieLib& s) { return plat::Variant::I4(static_cast<int32_t>(s.m_scraps.size())); },
                [](CMagpieLib&, const plat::Variant&) {})
            .IndexedProperty(
                DISPID_MAGPIELIB_SCRAPITEM, "ScrapItem", plat::VT_DISPATCH, {{plat::VT_I4}},
                [](CMagpieLib& s, const std::vector<plat::Variant>& a) {
                    // With three scraps, 0 to 2 give an object, while -1 and 3 give a null
                    // dispatch pointer.
                    const LONG index = a[0].AsI4();
                    return plat::Variant::Dispatch(s.ValidIndex(index) ? static_cast<IDispatch*>(s.Scrap(size_t(index)))
                                                                       : nullptr);
                },
                [](CMagpieLib&, const std::vector<plat::Variant>&, const plat::Variant&) {});
    return map;
}

HRESULT CMagpieLib::GetLastErrorInfo(char** message, int64_t* offset) { return m_lastError->Get(message, offset); }

plat::ComPtr<CMagpieObj> CMagpieLib::NewScrap(std::string name) const
{
    return plat::ComPtr<CMagpieObj>::Attach(new CMagpieObj(std::move(name), m_document.Get(), m_lastError));
}

void CMagpieLib::LoadScraps()
{
    ReleaseScraps();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Folder(), error)) {
        const fs::path& path = entry.path();
        // The regular-file test follows links, so the separate link test is what drops a link to a
        // regular file. The extension must match exactly: "cat.VLS" is passed over.
        if (path.extension() != ".vls" || !entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        plat::ComPtr<CMagpieObj> scrap = NewScrap(path.stem().string());
        // The result is not checked: a file that cannot be read is still listed under its name,
        // holding no objects.
        scrap->Load(path.string());
        m_scraps.push_back(std::move(scrap));
    }
    std::stable_sort(m_scraps.begin(), m_scraps.end(),
                     [](const auto& a, const auto& b) { return ScrapNameLess(a->Name(), b->Name()); });
}

HRESULT CMagpieLib::AddScrap(VlxObjectList* objects, LONG* index)
{
    // Nothing to keep: no name is asked and no file is made.
    if (!objects || objects->empty() || !index) return E_FAIL;
    CScrapNameDlg dialog("", Folder());
    if (dialog.DoModal(plat::GetMainWindow()) != plat::IDOK) return E_FAIL;

    WaitCursor wait;
    plat::ComPtr<CMagpieObj> scrap;
    bool replacing = false;
    if (dialog.m_overwrite) {
        const auto found = std::find_if(m_scraps.begin(), m_scraps.end(),
                                        [&](const auto& s) { return SameScrapName(s->Name(), dialog.m_name); });
        if (found == m_scraps.end()) return E_FAIL;
        *index = static_cast<LONG>(found - m_scraps.begin());
        // The listed object is refilled in place, so its index stays the same. The name is set
        // before saving because ScrapPath is built from it.
        scrap = *found;
        scrap->SetName(dialog.m_name);
        scrap->Clear();
        replacing = true;
    } else {
        scrap = NewScrap(dialog.m_name);
    }
    if (!scrap->TakeObjects(*objects)) return S_OK;
    if (!scrap->Save(ScrapPath(scrap->Name()))) scrap->Clear();
    if (!replacing) {
        m_scraps.push_back(scrap);
        *index = static_cast<LONG>(m_scraps.size() - 1);
    }
    return S_OK;
}

HRESULT CMagpieLib::RenameScrap(LONG* index)
{
    if (!index || !ValidIndex(*index)) return E_FAIL;
    CMagpieObj* scrap = Scrap(size_t(*index));
    CScrapNameDlg dialog(scrap->Name(), Folder());
    if (dialog.DoModal(plat::GetMainWindow()) != plat::IDOK) return E_FAIL;
    // The dialog has already renamed the file, so only the name in memory is left to change. The
    // list is not sorted again, which keeps the caller's index valid.
    scrap->SetName(dialog.m_name);
    return S_OK;
}

HRESULT CMagpieLib::DeleteScrap(LONG index)
{
    if (!ValidIndex(index)) return E_FAIL;
    const std::string name = Scrap(size_t(index))->Name();
    const plat::HWND owner = plat::GetMainWindow();
    if (MagpieMessage(owner, MagpieText(IDS_SCRAP_CONFIRM_DELETE, {name}), plat::MB_YESNO | plat::MB_ICONQUESTION) !=
        plat::IDYES)
        return E_FAIL;
    WaitCursor wait;
    std::error_code error;
    // remove gives false without an error when there was no such file, so that case is reported as
    // a failure too and the scrap stays listed.
    if (!fs::remove(ScrapPath(name), error) || error) {
        MagpieMessage(owner, MagpieText(IDS_SCRAP_DELETE_FAILED, {name}), plat::MB_ICONEXCLAMATION);
        return E_FAIL;
    }
    // Later scraps move down by one: after deleting index 1 of four, the former 2 and 3 are 1 and
    // 2.
    m_scraps.erase(m_scraps.begin() + index);
    return S_OK;
}
