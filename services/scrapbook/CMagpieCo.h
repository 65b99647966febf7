#pragma once
// The scrapbook collection "Magpie.MagpieCo.1": every sub-folder of the scrapbook root is a
// scrapbook, listed by name byte for byte. It keeps a private form document that makes
// and stores the objects of all its scraps, and moves scrapbooks to and from export files.

#include "common/ProgressDlg.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"
#include "services/scrapbook/CMagpieLib.h"
#include "services/scrapbook/api/IMagpie.h"

#include <memory>
#include <string>
#include <vector>

class CMagpieCo : public plat::com::ObjectBase, public IDispatch, public IMagpieCo, public IErrorSource {
public:
    CMagpieCo();

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)

    // IMagpieCo
    HRESULT NewScrapLib(LONG* index) override;
    HRESULT RenameScrapLib(LONG* index) override;
    HRESULT DeleteScrapLib(LONG index) override;
    HRESULT ReleaseScrapLib(LONG index) override;
    // IErrorSource: why the last scrap file or export file could not be read.
    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override;

    // Scans root (or the "Scrapbook" registry value when root is empty) for scrapbooks.
    bool Init(const std::string& root);
    LONG GetLibCount() const { return static_cast<LONG>(m_libs.size()); }
    // The path written, empty when nothing was (the user is asked for it when path is empty).
    std::string Export(const std::string& path);
    bool Import(const std::string& path);
    CMagpieLib* ScrapLib(LONG index) const { return ValidIndex(index) ? m_libs[size_t(index)].Get() : nullptr; }
    // The root folder, ending in "/".
    const std::string& Root() const { return m_root; }

protected:
    void* FindInterface(REFIID iid) override;

private:
    ~CMagpieCo() override;
    static const plat::DispatchMap<CMagpieCo>& Map();
    bool ValidIndex(LONG index) const { return index >= 0 && size_t(index) < m_libs.size(); }
    bool CreateDocument();
    plat::ComPtr<CMagpieLib> NewLib(std::string name) const;
    void SortLibs();
    LONG IndexOf(const CMagpieLib* lib) const;

    bool m_initialized = false;
    std::string m_root;
    std::vector<plat::ComPtr<CMagpieLib>> m_libs;
    plat::ComPtr<IFileComponent> m_document;
    std::shared_ptr<plat::com::LastError> m_lastError;
    CProgressDlg m_progress;
};
