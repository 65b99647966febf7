#pragma once
// The auto-fill wizard's query link page: pairs form fields with the fields of a query
// file's result, read through the query component. A link keeps the query field's
// identifier.

#include "designer/pages/CAFLinkPageBase.h"

#include <vector>

class CAFLinkFieldsPage : public CAFLinkPageBase {
public:
    CAFLinkFieldsPage();

protected:
    std::string DataPathFromModePage() const override;
    void LoadDataFields() override;
    bool LinksTo(const AutoFillField& field, int entry) const override;
    void WriteLink(AutoFillField& field, int entry) const override;
};
