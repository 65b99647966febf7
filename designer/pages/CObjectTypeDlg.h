#pragma once
// The choice of an object type: the built-in kinds a user may convert to (never tables or
// OLE objects), then every kind of every add-in library, each with its picture and name,
// optionally narrowed by the caller's filter.

#include "designer/pages/CQorDialog.h"
#include "designer/pages/ObjectTypeRecord.h"

#include <vector>

struct IAnnexlib;
class QListWidget;

using ObjectTypeFilter = BOOL (*)(const ObjectTypeRecord* type);

class CObjectTypeDlg : public CQorDialog {
public:
    static constexpr int kTypeList = 1003;
    static constexpr int kRowHeight = 18;

    explicit CObjectTypeDlg(plat::HWND parent = nullptr);

    // The result on IDOK.
    ObjectTypeRecord m_chosen{};
    // Optional: a candidate is offered only when this accepts it.
    ObjectTypeFilter m_filter = nullptr;
    // The add-in libraries whose kinds are offered; the designer's by default.
    IAnnexlib* m_libraries = nullptr;

    // The records the list offers, in order.
    std::vector<ObjectTypeRecord> Candidates() const;

protected:
    void BuildControls(QDialog* dialog) override;
    bool OnOK() override;

private:
    QListWidget* List() const;
    std::vector<ObjectTypeRecord> m_types;
};

// Runs the dialog with filter (or none); on OK copies the chosen record to type and
// returns TRUE.
BOOL ChooseObjectType(ObjectTypeRecord* type, ObjectTypeFilter filter);
