#include "platform/print/DialogPaper.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QPrinter>

#include <algorithm>

namespace plat {
namespace {

// The paper list of Qt's page setup widget, in the page setup dialog and in the
// properties dialog a print dialog opens.
constexpr const char* kPaperListName = "pageSizeCombo";

int IndexOf(const QComboBox& list, const QPageSize& paper)
{
    for (int i = 0; i < list.count(); ++i) {
        const QVariant data = list.itemData(i);
        if (data.canConvert<QPageSize>() && data.value<QPageSize>().isEquivalentTo(paper)) return i;
    }
    return -1;
}

} // namespace

DialogPaper::DialogPaper(QDialog* dialog, QPrinter* printer)
    : QObject(dialog), m_printer(printer), m_paper(printer->pageLayout().pageSize())
{
    // The page setup dialog has made its list already; a print dialog makes its
    // properties dialog, with its own list, when the user asks for it or on OK.
    Follow(dialog);
    dialog->installEventFilter(this);
}

void DialogPaper::Follow(QWidget* widget)
{
    for (QComboBox* list : widget->findChildren<QComboBox*>(QLatin1String(kPaperListName))) {
        const auto known =
            std::find_if(m_lists.begin(), m_lists.end(), [list](const PaperList& entry) { return entry.list == list; });
        if (known != m_lists.end()) continue;
        // A queue that does not list the paper leaves its own choice shown; the paper still
        // comes back unless the user picks another.
        if (const int index = IndexOf(*list, m_paper); index >= 0) list->setCurrentIndex(index);
        m_lists.push_back({list, list->currentIndex()});
        // A properties dialog that is cancelled puts its list back on the queue's default:
        // nothing was chosen there.
        if (auto* owner = qobject_cast<QDialog*>(list->window()); owner && owner != parent())
            connect(owner, &QDialog::rejected, this, [this, list] {
                for (PaperList& entry : m_lists)
                    if (entry.list == list) entry.opened = list->currentIndex();
            });
    }
}

bool DialogPaper::eventFilter(QObject* watched, QEvent* event)
{
    // A child dialog is polished just before it first shows: its list is filled by then.
    if (event->type() == QEvent::ChildPolished)
        if (auto* child = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child())) Follow(child);
    return QObject::eventFilter(watched, event);
}

void DialogPaper::Restore()
{
    const bool chosen = std::any_of(m_lists.begin(), m_lists.end(), [](const PaperList& entry) {
        return entry.list && entry.list->currentIndex() != entry.opened;
    });
    if (chosen) return;
    const QPageLayout::Orientation orientation = m_printer->pageLayout().orientation();
    m_printer->setPageSize(m_paper);
    m_printer->setPageOrientation(orientation);
}

} // namespace plat
