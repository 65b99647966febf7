#pragma once
// What the auto-fill wizard's two link pages share: the list of form fields (the field
// page's selected fields), the data fields of the data source, and the pairs between them.
// A link is written straight into the field page's working record; the pages differ in
// where the data fields come from and which words of the record a link sets.

#include "common/AutoFillBase.h"
#include "designer/pages/CQorPropertyPage.h"

#include <string>

class CAFSelectFieldsPage;
class QListWidget;
class QVBoxLayout;

class CAFLinkPageBase : public CQorPropertyPage {
public:
    static constexpr int kPairsList = 1160;
    static constexpr int kFormFieldList = 1157;
    static constexpr int kDataFieldList = 1159;
    static constexpr int kUnlinkAllButton = 1149;
    static constexpr int kUnlinkButton = 1116;
    static constexpr int kLinkButton = 1114;
    static constexpr int kLinkByNameButton = 1115;
    static constexpr const char* kPairSeparator = "<-->";

    CAFLinkPageBase(UINT templateId, std::string caption);

    // The data file, copied from the fill-mode page on every activation.
    std::string m_dataPath;

    void Link();
    void LinkByName();
    void Unlink();
    void UnlinkAll();

    BOOL OnSetActive() override;
    plat::LRESULT OnWizardBack() override;

protected:
    void BuildControls(QWidget* page) override;
    // Extra controls of a page, above the lists.
    virtual void BuildSourceControls(QWidget*, QVBoxLayout*) {}
    // The data file path from the fill-mode page.
    virtual std::string DataPathFromModePage() const = 0;
    // Refills the data-field list from the data file.
    virtual void LoadDataFields() = 0;
    // Whether field's link names data field entry.
    virtual bool LinksTo(const AutoFillField& field, int entry) const = 0;
    // Writes the link to data field entry into field.
    virtual void WriteLink(AutoFillField& field, int entry) const = 0;

    CAFSelectFieldsPage* FieldsPage() const;
    QListWidget* List(int id) const;

private:
    void Activate();
    void LinkPair(int formRow, int dataRow, bool select);
};
