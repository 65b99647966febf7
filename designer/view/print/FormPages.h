#pragma once
// The number of pages of a form.

#include "common/api/VlxLists.h"
#include "document/api/IFileComponent.h"

inline LONG FormPageCount(IFileComponent* form)
{
    VlxPageList* pages = nullptr;
    return SUCCEEDED(form->GetPageList(&pages)) && pages ? static_cast<LONG>(pages->size()) : 0;
}
