#pragma once
// A scrapbook: one folder under the scrapbook root, its scraps the ".vls" files in it,
// listed by name without regard to case (a scrap added later goes last).

#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"
#include "services/scrapbook/CMagpieObj.h"
#include "services/scrapbook/api/IMagpie.h"

#include <memory>
#include <string>
#include <vector>

class CMagpieLib : public plat::com::ObjectBase, public IDispatch, public IMagpieLib, public IErrorSource {
public:
    // root ends in "/".
    CMagpieLib(std::string name, std::string root, IFileComponent* document,
               std::shared_ptr<plat::com::LastError> lastError);

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)

    // IMagpieLib
    HRESULT AddScrap(VlxObjectList* objects, LONG* index) override;
    HRESULT RenameScrap(LONG* index) override;
    HRESULT DeleteScrap(LONG index) override;
    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // The scrapbook's folder, ending in "/".
    std::string Folder() const { return m_root + m_name + "/"; }
    std::string ScrapPath(const std::string& scrap) const { return Folder() + scrap + ".vls"; }

    // Lists the folder's scrap files afresh (symbolic links are not scraps) and reads them.
    void LoadScraps();
    void ReleaseScraps() { m_scraps.clear(); }
    size_t ScrapCount() const { return m_scraps.size(); }
    CMagpieObj* Scrap(size_t index) const { return m_scraps[index].Get(); }

    // Chosen in the export dialog.
    bool m_exportMark = false;

protected:
    void* FindInterface(REFIID iid) override;

private:
    ~CMagpieLib() override = default;
    static const plat::DispatchMap<CMagpieLib>& Map();
    bool ValidIndex(LONG index) const { return index >= 0 && size_t(index) < m_scraps.size(); }
    plat::ComPtr<CMagpieObj> NewScrap(std::string name) const;

    std::string m_name;
    std::string m_root;
    std::vector<plat::ComPtr<CMagpieObj>> m_scraps;
    plat::ComPtr<IFileComponent> m_document;
    std::shared_ptr<plat::com::LastError> m_lastError;
};
