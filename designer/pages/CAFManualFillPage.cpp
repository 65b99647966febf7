/*
 * Hosts a grid that edits the field page's table directly, so there is no copy to write back when
 * the wizard finishes. BuildControls lays out the buttons and an empty frame; OnInitDialog creates
 * the grid, swaps it in for the frame and installs the Tab filter. OnSetActive then names the
 * columns after the selected fields and attaches the table. The buttons and arrows only forward to
 * methods of the grid.
 */
#include "designer/pages/CAFManualFillPage.h"

#include "designer/pages/CAFSelectFieldsPage.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Tab in the grid or its cell editor moves to the next cell instead of the next control.
class ManualFillTabKey : public QObject {
public:
    // The parent owns the filter; the grid is only pointed to and has to outlive it.
    ManualFillTabKey(CManualFillGrid* grid, QObject* parent) : QObject(parent), m_grid(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt reports Shift+Tab as Key_Backtab, so it is not caught here and keeps its usual
        // effect.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
            m_grid->NextCell();
            // Returning true swallows the key. Otherwise Qt would go on to move the focus as well.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    CManualFillGrid* m_grid;
};

// An up-down pair of arrows: up reports -1, down +1.
QWidget* ManualFillSpin(QWidget* page, CAFManualFillPage* owner)
{
    auto* spin = new QFrame(page);
    spin->setObjectName(QString::number(CAFManualFillPage::kSpinButton));
    auto* column = new QVBoxLayout(spin);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const int delta : {-1, 1}) {
        auto* arrow = new QToolButton(spin);
        arrow->setArrowType(delta < 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setObjectName(delta < 0 ? "up" : "down");
        // Holding an arrow down repeats the click, and with it the move.
        arrow->setAutoRepeat(true);
        column->addWidget(arrow);
        // The delta is captured by value, as the loop variable is gone when the click arrives.
        QObject::connect(arrow, &QToolButton::clicked, spin, [owner, delta] { owner->OnSpin(delta); });
    }
    return spin;
}

} // namespace

// 185 is the number CAFFillModePage::OnWizardNext returns for the typed table.
CAFManualFillPage::CAFManualFillPage() : CQorPropertyPage(185, "Auto-Fill Table") {}

void CAFManualFillPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    // Reserves the grid's cell in the layout, spanning the rows of the buttons beside it, until
    // OnInitDialog puts the real grid there.
    auto* place = new QFrame(page);
    place->setObjectName(QString::number(kGridPlace));
    grid->addWidget(place, 0, 0, 4, 1);
    auto* add = new QPushButton(QObject::tr("&Add Row"), page);
    add->setObjectName(QString::number(kAddRowButton));
    auto* remove = new QPushButton(QObject::tr("&Delete"), page);
    remove->setObjectName(QString::number(kDeleteButton));
    grid->addWidget(add, 0, 1);
    grid->addWidget(remove, 1, 1);
    grid->addWidget(ManualFillSpin(page, this), 2, 1, Qt::AlignHCenter);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    QObject::connect(add, &QPushButton::clicked, page, [this] { m_grid.AppendRow(); });
    QObject::connect(remove, &QPushButton::clicked, page, [this] { m_grid.DeleteSelection(); });
}

BOOL CAFManualFillPage::OnInitDialog()
{
    CQorPropertyPage::OnInitDialog();
    // The grid takes the placeholder's place in the page.
    auto* place = Item<QFrame>(kGridPlace);
    const DWORD style =
        plat::WS_CHILD | plat::WS_CLIPSIBLINGS | plat::WS_CLIPCHILDREN | plat::WS_BORDER | plat::WS_VISIBLE;
    // If creation fails, the page still opens, with the empty frame left in place.
    if (!m_grid.Create("", style, plat::Rect{0, 0, 320, 200}, GetSafeHwnd(), kGridId)) return TRUE;
    QWidget* gridWidget = m_grid.GetWidget();
    gridWidget->setMinimumSize(320, 160);
    auto* layout = static_cast<QGridLayout*>(GetWidget()->layout());
    // replaceWidget returns the old layout item, which the caller has to delete. The frame widget
    // itself survives that as a child of the page, so it is hidden next.
    delete layout->replaceWidget(place, gridWidget);
    place->hide();
    auto* tab = new ManualFillTabKey(&m_grid, gridWidget);
    gridWidget->installEventFilter(tab);
    // The editor is a widget of its own and receives its own key presses, so it needs the filter
    // in addition to the grid.
    if (QLineEdit* editor = m_grid.CellEditor()) {
        editor->installEventFilter(tab);
        // Return in an open cell commits the cell; it must not reach the wizard's Finish.
        plat::SetTakesDialogKeys(editor, true);
    }
    return TRUE;
}

BOOL CAFManualFillPage::OnSetActive()
{
    SetWizardButtons(plat::PSWIZB_BACK | plat::PSWIZB_FINISH);
    auto* fields = dynamic_cast<CAFSelectFieldsPage*>(SiblingPage(1));
    if (!fields) return TRUE;
    // Read on each activation, because the user may have gone back and changed the selection. Name
    // i becomes the heading of column i.
    const std::vector<std::string> names = fields->SelectedNames();
    for (size_t column = 0; column < names.size(); ++column)
        fields->m_table.SetColumnName(static_cast<int>(column), names[column]);
    // Attached after the naming, so the grid is handed a table that already has its current
    // headings. The table belongs to the field page.
    m_grid.SetTable(&fields->m_table);
    return TRUE;
}

void CAFManualFillPage::OnSpin(int delta)
{
    // Only the sign counts, and zero does nothing.
    if (delta > 0) m_grid.MoveSelectionDown();
    else if (delta < 0) m_grid.MoveSelectionUp();
}
