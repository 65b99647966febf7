/*
 * Hosts the data grid in a resizable dialog and connects it to one database. The constructor
 * restores the window placement, creates the grid, lays out one column per value slot and hooks up
 * the navigator's number field. From then on resizing stretches the grid, a typed number becomes a
 * go-to message, and closing through reject stores the placement. The grid may be missing if its
 * window could not be made, so the methods that use it test m_grid first.
 */
#include "database/CShowDataDlg.h"

#include "database/CColInfo.h"
#include "database/CRecordNavigator.h"
#include "database/CVlxDB.h"
#include "database/DataGridRows.h"
#include "database/ShowDataPlacement.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/WindowApi.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace ledgerly {

namespace {

// Gives an empty rectangle when there is no screen at all.
QRect ShowDataWorkArea(const QWidget* dialog)
{
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

CShowDataDlg::CShowDataDlg(CVlxDB& db, QWidget* parent)
    : QDialog(parent ? parent : plat::WidgetFromHandle(plat::GetMainWindow())), m_db(db)
{
    setWindowTitle(QStringLiteral("Show data"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(false);
    resize(plat::FromDialogUnits(0, 0, 252, 166).size());
    // The grid writes in the dialog's own face and size, like the rest of the program's UI.
    const QFontInfo uiFont(font());
    // CreatePointFont counts in tenths of a point, so a 9 point font is passed as 90.
    m_font.CreatePointFont(static_cast<int>(std::lround(uiFont.pointSizeF() * 10)),
                           uiFont.family().toUtf8().constData());
    // The placement counts the window frame, which the window system knows once it exists.
    create();
    RestorePlacement();

    auto grid = std::make_unique<CDataGridWnd>();
    const plat::HWND self = plat::HandleFromWidget(this);
    if (!grid->Create("Show data grid", plat::WS_CHILD | plat::WS_VISIBLE, {0, 0, width(), height()}, self,
                      CDataGridWnd::kGridId))
        return;
    // Ownership is taken only after the window exists; on the early return above m_grid stays
    // null, which is what Grid reports.
    m_grid = std::move(grid);
    m_grid->SetFont(&m_font);
    m_grid->FreeLayout();
    m_grid->SetDatabase(&m_db, &m_db.ColInfo());
    m_grid->ResetView();
    const CColInfo& info = m_db.ColInfo();
    // Each slot's column is titled with the name of the slot's column followed by its group text.
    if (m_grid->SetLayout(0, info.GroupCount())) {
        for (int slot = 0; slot < info.GroupCount(); ++slot) {
            GridColumn& column = m_grid->Column(slot);
            column.width = 100;
            const std::string title =
                GridColumnTitle(info.Column(info.SlotColumnIndex(slot)).name + info.GroupText(slot));
            std::memcpy(column.title, title.data(), title.size());
        }
    }
    m_grid->SetFirstRow(0);
    m_grid->SetFirstColumn(0);
    m_grid->SelectRow(0);
    m_grid->Refresh(true);
    m_grid->Repaint();
    if (CRecordNavigator* navigator = m_grid->Navigator())
        navigator->NumberEdit().SetEnterHandler([this] { OnNumberEntered(); });
    // Key presses go to the focused child first, so Escape has to be caught there. This must come
    // after the grid is created, or its child widgets would not be found.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

CShowDataDlg::~CShowDataDlg()
{
    // The grid's window belongs to this dialog's widget: it goes first.
    m_grid.reset();
}

void CShowDataDlg::OnNumberEntered()
{
    if (!m_grid || !m_grid->Navigator()) return;
    const QLineEdit* edit = m_grid->Navigator()->NumberEdit().Edit();
    // The user counts from 1 and the grid from 0: "5" goes to record set 4. No number gives -1, as
    // "0" does, and the smallest 32-bit value is kept out because subtracting 1 from it would
    // overflow.
    const std::optional<int32_t> number = ParseNavigatorNumber(edit->text().toStdString());
    // A number beyond 32 bits counts as out of range.
    const int32_t recordSet = number && *number > std::numeric_limits<int32_t>::min() ? *number - 1 : -1;
    m_grid->SendMessage(CDataGridWnd::DGM_GOTORECORD, plat::WPARAM(recordSet));
}

void CShowDataDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Resize events can arrive before the grid exists or after its creation failed.
    if (m_grid) plat::MoveWindow(m_grid->GetSafeHwnd(), 0, 0, width(), height(), TRUE);
}

void CShowDataDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter does nothing here: the dialog has no OK action.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

bool CShowDataDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        // Returning true ends the event here, so the child does not also handle the Escape.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CShowDataDlg::reject()
{
    // The placement is read from the live window, so it is saved before the base class hides the
    // dialog.
    SavePlacement();
    QDialog::reject();
}

void CShowDataDlg::RestorePlacement()
{
    const std::optional<ShowDataPlacement> placement = LoadShowDataPlacement();
    if (!placement) return;
    if (placement->maximized) {
        // A maximized window takes its size from the screen, so the stored rectangle is ignored.
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    const QRect work = ShowDataWorkArea(this);
    // The right and bottom edges are computed as left plus width and top plus height because
    // QRect::right() and bottom() lie one pixel less far out.
    const plat::Rect fitted = FitShowDataRect(
        {placement->left, placement->top, placement->left + placement->width, placement->top + placement->height},
        {work.left(), work.top(), work.left() + work.width(), work.top() + work.height()});
    // The stored size includes the window frame, but resize sets the size without it. With a frame
    // adding 16 by 39, a stored 800 by 600 becomes resize(784, 561). move already counts the
    // frame, so the position needs no correction.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    move(fitted.left, fitted.top);
    resize(std::max(0, fitted.Width() - frameExtra.width()), std::max(0, fitted.Height() - frameExtra.height()));
}

void CShowDataDlg::SavePlacement() const
{
    const QRect frame = frameGeometry();
    SaveShowDataPlacement({frame.x(), frame.y(), frame.width(), frame.height(), isMaximized()});
}

} // namespace ledgerly
