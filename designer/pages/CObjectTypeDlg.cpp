/*
 * Offers a list of object types and hands back the record of the chosen one. Candidates gathers
 * the built-in kinds and those of the add-in libraries, drops the ones not on offer, and
 * BuildControls keeps the result in m_types. List rows and m_types share the same index, which the
 * row painter and OnOK both depend on. The filter and the libraries are read while the controls
 * are built, so they have to be set before the dialog runs, as ChooseObjectType does with its
 * filter.
 */
#include "designer/pages/CObjectTypeDlg.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/KindPicture.h"
#include "platform/core/DialogHook.h"

#include <QDialog>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The built-in kinds in the order the list offers them.
constexpr LONG kBuiltInTypeOrder[] = {1, 2, 4, 3, 5, 9, 10, 11, 8, 15, 14, 7, 12};

// Turns the kind's hostKind into the record's kind code: 1 gives kKindExternalRect, 2 gives
// kKindExternalText and anything else kKindExternal. The caller must pass a library interface that
// is not null.
LONG AddInKindCode(IAnnexlib* libraries, const GUID& library, const GUID& kind)
{
    AddInObjectDefaults defaults; // 0, 0, 1, 0...: what the kind leaves unset
    libraries->GetObjectDefaults(library, kind, &defaults);
    if (defaults.hostKind == 1) return kKindExternalRect;
    if (defaults.hostKind == 2) return kKindExternalText;
    return kKindExternal;
}

// A row: the type's picture in the left 18 pixels, its name from 21 pixels.
class TypeRowPainter : public QStyledItemDelegate {
public:
    TypeRowPainter(const std::vector<ObjectTypeRecord>& types, IAnnexlib* libraries, QObject* parent)
        : QStyledItemDelegate(parent), m_types(types), m_libraries(libraries)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The model row indexes the record vector directly, so a row beyond its end is skipped.
        if (index.row() < 0 || static_cast<size_t>(index.row()) >= m_types.size()) return;
        const ObjectTypeRecord& type = m_types[index.row()];
        const QPalette& palette = option.palette;
        const QRect row = option.rect;
        painter->fillRect(row, palette.base());
        DrawKindPicture(*painter, QRect(row.left(), row.top(), CObjectTypeDlg::kRowHeight, row.height()), type,
                        palette.base().color(), false, m_libraries);
        const bool selected = option.state & QStyle::State_Selected;
        const QRect text(row.left() + 19, row.top(), row.width() - 19, row.height());
        painter->fillRect(text, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        painter->drawText(QRect(row.left() + 21, row.top(), row.width() - 21, row.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        if (selected && (option.state & QStyle::State_HasFocus)) {
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            // The pen adds one pixel at the right and bottom. For a row 200 wide and 18 high at 0,
            // the frame starts at 19 with width 180 and so reaches pixel 199, matching the
            // highlighted area.
            painter->drawRect(
                QRect(row.left() + row.height() + 1, row.top(), row.width() - row.height() - 2, row.height() - 1));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), CObjectTypeDlg::kRowHeight};
    }

private:
    // Held by reference: the vector must outlive the delegate, and later changes to it would show
    // in the painted rows.
    const std::vector<ObjectTypeRecord>& m_types;
    IAnnexlib* m_libraries;
};

} // namespace

CObjectTypeDlg::CObjectTypeDlg(plat::HWND parent)
    : CQorDialog(164, parent, "CObjectTypeDlg"), m_libraries(AnnexLibrary())
{
}

QListWidget* CObjectTypeDlg::List() const { return Item<QListWidget>(kTypeList); }

std::vector<ObjectTypeRecord> CObjectTypeDlg::Candidates() const
{
    // Built-in kinds come first, then the add-in kinds in library order; the filtering below keeps
    // that order.
    std::vector<ObjectTypeRecord> tried;
    for (const LONG kind : kBuiltInTypeOrder) tried.push_back({kind, {}, {}});
    if (m_libraries) {
        const LONG libraries = m_libraries->GetLibraryCount();
        for (LONG i = 0; i < libraries; ++i) {
            GUID library{};
            // A library without a readable identifier is skipped with all its kinds, while a
            // failing kind below loses only itself.
            if (FAILED(m_libraries->GetLibraryId(i, &library, nullptr))) continue;
            const LONG kinds = m_libraries->GetObjectTypeCount(library);
            for (LONG k = 0; k < kinds; ++k) {
                GUID kind{};
                if (FAILED(m_libraries->GetObjectTypeId(library, k, &kind))) continue;
                tried.push_back({AddInKindCode(m_libraries, library, kind), library, kind});
            }
        }
    }
    std::vector<ObjectTypeRecord> offered;
    for (const ObjectTypeRecord& type : tried) {
        // This test comes before the filter, so a filter is not asked about tables or OLE objects
        // and cannot let them in.
        if (type.kind == kKindTable || type.kind == kKindOle) continue;
        if (m_filter && !m_filter(&type)) continue;
        offered.push_back(type);
    }
    return offered;
}

void CObjectTypeDlg::BuildControls(QDialog* dialog)
{
    // Clears the choice of an earlier run, so a cancelled dialog leaves an empty record here.
    m_chosen = {};
    m_types = Candidates();
    dialog->setWindowTitle(QObject::tr("Object Type"));
    auto* layout = new QVBoxLayout(dialog);
    auto* list = new QListWidget(dialog);
    list->setObjectName(QString::number(kTypeList));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new TypeRowPainter(m_types, m_libraries, list));
    // One row per record in the same order, with nothing sorted or left out, keeps the row number
    // valid as an index into m_types.
    for (const ObjectTypeRecord& type : m_types) list->addItem(QString::fromStdString(KindName(type, m_libraries)));
    layout->addWidget(list);
    AddStandardButtons(dialog);
    if (list->count() > 0) list->setCurrentRow(0);
    QObject::connect(list, &QListWidget::itemDoubleClicked, dialog, [this] { PressOk(); });
}

bool CObjectTypeDlg::OnOK()
{
    const int row = List()->currentRow();
    // A row can be current without being selected, for instance after a Ctrl-click deselects it,
    // so both are required. Returning false refuses the OK.
    if (row < 0 || static_cast<size_t>(row) >= m_types.size() || List()->selectedItems().isEmpty()) return false;
    m_chosen = m_types[row];
    return true;
}

BOOL ChooseObjectType(ObjectTypeRecord* type, ObjectTypeFilter filter)
{
    CObjectTypeDlg dialog;
    dialog.m_filter = filter;
    // Unless the dialog ends with IDOK, the caller's record stays untouched. A null type is
    // accepted, and the return value then tells only that a choice was made.
    if (dialog.DoModal() != plat::IDOK) return FALSE;
    if (type) *type = dialog.m_chosen;
    return TRUE;
}
