#pragma once
// A form document component made directly from the library's class, as a caller gets it
// from the runtime: one reference, released (after clearing the document, which breaks
// the references pages and objects hold on it) when the holder goes.

#include "document/CVlxFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Server.h"

namespace doctest {

class Document {
public:
    Document()
    {
        void* out = nullptr;
        plat::com::CreateObject<CVlxFileComponent>(CLSID_VlxFileComponent, IID_IFileComponent, &out);
        file_ = plat::ComPtr<IFileComponent>::Attach(static_cast<IFileComponent*>(out));
    }
    ~Document()
    {
        if (file_) file_->ClearDocument();
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    IFileComponent* operator->() const { return file_.Get(); }
    IFileComponent* Get() const { return file_.Get(); }
    CVlxFileComponent& Impl() const { return *static_cast<CVlxFileComponent*>(file_.Get()); }

    // Appends a page made by the page factory (one layer) and returns it.
    CVlxPageBase* AddPage() const
    {
        CVlxPageBase* page = nullptr;
        file_->CreatePage(&page);
        VlxPageList* pages = nullptr;
        file_->GetPageList(&pages);
        pages->push_back(page);
        return page;
    }

private:
    plat::ComPtr<IFileComponent> file_;
};

} // namespace doctest
