#pragma once
// A form document component made directly from the library's class, as a caller gets it
// from the runtime: one reference, released (after clearing the document, which breaks
// the references pages and objects hold on it) when the holder goes.

#include "document/CVlxFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Server.h"

namespace formtest {

// The database column types the tests add.
inline constexpr LONG kTextColumn = 0;
inline constexpr LONG kBinaryColumn = 1;

class Document {
public:
    Document()
    {
        void* out = nullptr;
        plat::com::CreateObject<CVlxFileComponent>(CLSID_VlxFileComponent, IID_IFileComponent, &out);
        m_file = plat::ComPtr<IFileComponent>::Attach(static_cast<IFileComponent*>(out));
    }
    ~Document()
    {
        if (m_file) m_file->ClearDocument();
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    IFileComponent* operator->() const { return m_file.Get(); }
    IFileComponent* Get() const { return m_file.Get(); }
    CVlxFileComponent& Impl() const { return *static_cast<CVlxFileComponent*>(m_file.Get()); }

    // Appends a page made by the page factory (one layer) and returns it.
    CVlxPageBase* AddPage() const
    {
        CVlxPageBase* page = nullptr;
        m_file->CreatePage(&page);
        VlxPageList* pages = nullptr;
        m_file->GetPageList(&pages);
        pages->push_back(page);
        return page;
    }

private:
    plat::ComPtr<IFileComponent> m_file;
};

} // namespace formtest
