#pragma once
// A real form document (Binderly) whose database holds the given fields, for the auto-fill
// wizard and list tests, and a modal hook that works the list dialog and the wizard.

#include "common/AutoFillBase.h"
#include "common/ComponentCreation.h"
#include "database/api/IDBStructure.h"
#include "designer/pages/CAutoFillListDlg.h"
#include "designer/pages/CAutoFillWizard.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

struct AutoFillFormColumn {
    int32_t key1;
    int32_t key2;
    const char* name;
};

class AutoFillTestForm {
public:
    explicit AutoFillTestForm(const std::vector<AutoFillFormColumn>& columns)
    {
        EXPECT_EQ(CreateFileComponent(IID_IFileComponent, m_document.PutVoid()), S_OK);
        EXPECT_EQ(m_document->CreateDatabase(), S_OK);
        IDBStructure* structure = nullptr;
        EXPECT_EQ(m_document->GetDBComponent(&structure), S_OK);
        structure->Open(0);
        for (const AutoFillFormColumn& column : columns)
            EXPECT_EQ(structure->AddColumn(0, column.key1, column.key2, column.name), S_OK) << column.name;
    }
    ~AutoFillTestForm()
    {
        if (m_document) m_document->ClearDocument();
    }
    AutoFillTestForm(const AutoFillTestForm&) = delete;
    AutoFillTestForm& operator=(const AutoFillTestForm&) = delete;

    IFileComponent* operator->() const { return m_document.Get(); }
    IFileComponent* Get() const { return m_document.Get(); }
    VlxAutoFillList& Definitions() const
    {
        VlxAutoFillList* list = nullptr;
        m_document->GetAutoFillList(&list);
        return *list;
    }

private:
    plat::ComPtr<IFileComponent> m_document;
};

// Answers the list dialog and the wizard with work of the test's own; other dialogs are
// cancelled.
struct AutoFillDialogWork {
    std::function<int(CAutoFillListDlg&)> list;
    std::function<int(CAutoFillWizard&)> wizard;
    std::function<int(plat::FileDialog&)> fileOpen = nullptr;
};

inline void AnswerAutoFillDialogs(AutoFillDialogWork work)
{
    plat::SetModalHook([work](const plat::ModalRequest& request) -> int {
        if (request.kind == "CAutoFillListDlg" && work.list)
            return work.list(*static_cast<CAutoFillListDlg*>(static_cast<CQorDialog*>(request.dialog)));
        if (request.kind == "CAutoFillWizard" && work.wizard)
            return work.wizard(*static_cast<CAutoFillWizard*>(static_cast<plat::CPropertySheet*>(request.dialog)));
        if (request.kind == "file-open" && work.fileOpen)
            return work.fileOpen(*static_cast<plat::FileDialog*>(request.dialog));
        return plat::IDCANCEL;
    });
}

// Runs the wizard over definition as the list dialog loads it, with work as the user.
inline int RunAutoFillWizard(IFileComponent* document, const CAutoFillBase& definition, std::array<int32_t, 2> source,
                             const std::function<int(CAutoFillWizard&)>& work, CAutoFillBase* result = nullptr,
                             const std::function<int(plat::FileDialog&)>& fileOpen = nullptr)
{
    AnswerAutoFillDialogs({nullptr, work, fileOpen});
    CAutoFillWizard wizard(std::string(), nullptr, 0);
    LoadAutoFillWizard(wizard, definition, document, source);
    const int answer = wizard.DoModal();
    if (result && answer == plat::ID_WIZFINISH) StoreAutoFillWizardResult(wizard, *result);
    return answer;
}
