/*
 * Supplies the query side of the link page. LoadDataFields opens the query file, runs it to learn
 * its result fields, copies their names and keys into the list and closes it again. After that the
 * list items alone carry what LinksTo and WriteLink need, so no query stays open while the user
 * links.
 */
#include "designer/pages/CAFLinkFieldsPage.h"

#include "common/ComponentCreation.h"
#include "designer/pages/CAFFillModePage.h"
#include "platform/com/ComPtr.h"
#include "platform/core/CodePage.h"
#include "services/query/api/IQueryComponent.h"

#include <QListWidget>

namespace {

// The key travels in the item's user data, so no parallel array is needed. A null list or a row
// outside it gives 0.
int QueryFieldIdOf(const QListWidget* list, int entry)
{
    const QListWidgetItem* item = list ? list->item(entry) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

} // namespace

// 186 is the number CAFFillModePage::OnWizardNext returns for a query source.
CAFLinkFieldsPage::CAFLinkFieldsPage() : CAFLinkPageBase(186, "Auto-Fill Query Links") {}

std::string CAFLinkFieldsPage::DataPathFromModePage() const
{
    const auto* mode = dynamic_cast<const CAFFillModePage*>(SiblingPage(2));
    return mode ? mode->m_queryPath : std::string();
}

void CAFLinkFieldsPage::LoadDataFields()
{
    QListWidget* data = List(kDataFieldList);
    data->clear();
    if (m_dataPath.empty()) return;
    plat::ComPtr<IQueryComponent> query;
    if (FAILED(CreateQueryComponent(reinterpret_cast<IUnknown**>(query.Put()))) || !query) return;
    if (query->OpenQueryFile(m_dataPath.c_str()) != 0) return;
    // Field information is asked for only after a successful run.
    if (query->RunQuery(0, 1) == 0) {
        const QueryFieldInfo* info = query->GetFieldInfo();
        const LONG count = query->GetFieldCount();
        // Null field information ends the loop before its first pass.
        for (LONG index = 0; info && index < count; ++index) {
            // A field without a name still gets a row, with empty text, because a string view must
            // not be built from a null pointer.
            const std::u16string_view name =
                info[index].name ? std::u16string_view(info[index].name) : std::u16string_view();
            auto* item = new QListWidgetItem(QString::fromStdString(plat::Utf16ToUtf8(name)));
            item->setData(Qt::UserRole, info[index].fieldKey);
            data->insertItem(static_cast<int>(index), item);
        }
    }
    // Reached after a failed run as well, since the file was opened by then. The items hold their
    // own copies of name and key.
    query->CloseResult();
    query->CloseQuery();
    if (data->count() > 0) data->setCurrentRow(0);
}

bool CAFLinkFieldsPage::LinksTo(const AutoFillField& field, int entry) const
{
    return field.queryFieldId == QueryFieldIdOf(List(kDataFieldList), entry);
}

void CAFLinkFieldsPage::WriteLink(AutoFillField& field, int entry) const
{
    field.queryFieldId = QueryFieldIdOf(List(kDataFieldList), entry);
}
