#pragma once
// A scrap: copies of a group of drawing objects kept in one scrap file of a scrapbook's
// folder, with the rectangles the group covers. The scrap owns its objects.

#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"
#include "services/scrapbook/ScrapFile.h"
#include "services/scrapbook/api/IMagpie.h"

#include <memory>
#include <string>

class CMagpieObj : public plat::com::ObjectBase, public IDispatch, public IMagpieObj, public IErrorSource {
public:
    CMagpieObj(std::string name, IFileComponent* document, std::shared_ptr<plat::com::LastError> lastError);

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)

    // IMagpieObj
    HRESULT DrawScrap(plat::DeviceContext* dc, const plat::Rect* rect) override;
    HRESULT GetScrapInfo(VlxObjectList** objects, plat::Rect* bounds) override;
    // IErrorSource: why the last scrap file or export file could not be read.
    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const ScrapHeader& Header() const { return m_scrap.header; }
    const VlxObjectList& Objects() const { return m_scrap.objects; }
    const ScrapOleItems& OleItems() const { return m_scrap.items; }

    // Deletes the objects and their OLE items and zeroes the header.
    void Clear();
    // Copies the host's objects (made anew by the document, by kind), an OLE object with a
    // copy of its container item, in place of what the scrap held; false without a document
    // or objects, the scrap unchanged.
    bool TakeObjects(const VlxObjectList& source);
    // Writes the scrap file through a temporary file; false leaves the old file as it was.
    bool Save(const std::string& path);
    // Reads the scrap file; false (the reason in the last error) leaves the scrap as it was.
    bool Load(const std::string& path);
    // Draw of the dispatch interface: raw is the caller's plat::HDC.
    bool DrawOnHandle(intptr_t raw, LONG x, LONG y, LONG width, LONG height);

protected:
    void* FindInterface(REFIID iid) override;

private:
    ~CMagpieObj() override;
    static const plat::DispatchMap<CMagpieObj>& Map();

    std::string m_name;
    ScrapContent m_scrap;
    plat::ComPtr<IFileComponent> m_document;
    std::shared_ptr<plat::com::LastError> m_lastError;
};
