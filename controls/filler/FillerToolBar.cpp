/*
 * Builds a Qt tool bar from a list of buttons and lets the control set and read their states by
 * command id. CreateBar stores the id in each button's action, and Find uses it to get from an id
 * back to the action. A click goes the other way, as a WM_COMMAND message to the parent window.
 * One entry of the list can become an empty widget instead of a button, which PlaceWidget hands
 * out. Until CreateBar has succeeded, lookups find nothing, so setting a state has no effect and
 * reading one gives false.
 */
#include "controls/filler/FillerToolBar.h"

#include "controls/filler/FillerBarImages.h"
#include "controls/filler/FillerCommandIds.h"
#include "controls/filler/FillerStrings.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace filler {

const std::vector<BarButton>& MainBarButtons()
{
    // List order is the order on the bar. A row becomes an ordinary button unless its command is 0
    // or is the one passed to CreateBar as embeddedCommand.
    static const std::vector<BarButton> buttons{{ID_FILE_PRINT, 40115},
                                                {ID_FILE_PRINT_SETUP, 40116},
                                                {ID_FILE_PRINT_PREVIEW, 40117},
                                                {kPrintTunerCommand, 40118},
                                                {0, 0},
                                                {kFillFormCommand, 40119},
                                                {0, 0},
                                                {kHighlightFillAreasCommand, 40120},
                                                {kFillOutCommand, 40121},
                                                {0, 0},
                                                {kFitInWindowCommand, 40122},
                                                {kPageWidthCommand, 40123},
                                                {kZoomInCommand, 40124},
                                                {kZoomOutCommand, 40125},
                                                {kZoomComboCommand, IDS_TIP_ZOOM}};
    return buttons;
}

const std::vector<BarButton>& RecordSetBarButtons()
{
    static const std::vector<BarButton> buttons{{kAppendRecordSetCommand, 40127},
                                                {kInsertRecordSetCommand, 40128},
                                                {kDuplicateRecordSetCommand, 40129},
                                                {kDeleteRecordSetCommand, 40130},
                                                {kDeleteAllRecordSetsCommand, 40131},
                                                {0, 0},
                                                {kFindCommand, 40132},
                                                {kFindNextCommand, 40133},
                                                {kSortCommand, 40134},
                                                {0, 0},
                                                {kFirstRecordSetCommand, 40135},
                                                {kPreviousRecordSetCommand, 40136},
                                                {kNumberEditCommand, IDS_TIP_RECORD_NUMBER},
                                                {kNextRecordSetCommand, 40137},
                                                {kLastRecordSetCommand, 40138},
                                                {0, 0},
                                                {kLockRecordSetCommand, IDS_TIP_LAST},
                                                {0, 0},
                                                {kShowDataCommand, 40140},
                                                {kImportDataCommand, 40141},
                                                {kExportDataCommand, 40142}};
    return buttons;
}

bool FillerToolBar::CreateBar(plat::HWND parent, const std::vector<BarButton>& buttons, UINT embeddedCommand,
                              int placeWidth)
{
    QWidget* parentWidget = plat::WidgetFromHandle(parent);
    // A bar is made once per object: when a window handle already exists, a second call fails and
    // leaves the first bar as it was.
    if (!parentWidget || GetSafeHwnd()) return false;
    auto* bar = new QToolBar(parentWidget);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 15));
    bar->setFixedHeight(kBarHeight);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->hide();
    // Nothing in the object's own fields refers to the bar yet, so a failed Attach can delete it
    // and leave m_bar null.
    if (!Attach(bar, kToolBarId)) {
        delete bar;
        return false;
    }
    m_bar = bar;
    m_embedded = embeddedCommand;
    for (const BarButton& button : buttons) {
        if (button.command == 0) {
            bar->addSeparator();
            continue;
        }
        if (button.command == embeddedCommand) {
            auto* place = new QWidget(bar);
            place->setFixedSize(placeWidth, kButtonHeight);
            // addWidget returns the action that stands for the widget. Keeping it lets PlaceWidget
            // get the widget back and lets Find pass it over.
            m_place = bar->addWidget(place);
            m_place->setData(button.command);
            continue;
        }
        const QString tip = QString::fromStdString(LoadFillerString(button.tip));
        QAction* action = bar->addAction(BarImage(button.command), tip);
        action->setData(button.command);
        action->setToolTip(tip);
        // The status line shows the prompt's first line while the pointer rests on the button.
        action->setStatusTip(QString::fromStdString(LoadFillerString(button.command)).section('\n', 0, 0));
        // A button sends no command until EnableButton has been called for it.
        action->setEnabled(false);
        // The lambda outlives this loop, so it captures a copy of the id and not the reference
        // into the caller's list.
        const UINT command = button.command;
        QObject::connect(action, &QAction::triggered, bar,
                         [parent, command] { plat::SendMessage(parent, plat::WM_COMMAND, command, 0); });
        if (auto* widget = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            widget->setFixedSize(kButtonWidth, kButtonHeight);
    }
    return true;
}

QWidget* FillerToolBar::PlaceWidget() const { return m_place ? m_bar->widgetForAction(m_place) : nullptr; }

QAction* FillerToolBar::Find(UINT command) const
{
    if (!m_bar) return nullptr;
    for (QAction* action : m_bar->actions()) {
        // The reserved place carries its command id too, so it is skipped and EnableButton or
        // CheckButton with that id does nothing. Separators have no data, which reads as 0, so 0
        // is not an id to look up.
        if (action != m_place && action->data().toUInt() == command) return action;
    }
    return nullptr;
}

void FillerToolBar::EnableButton(UINT command, bool enabled)
{
    if (QAction* action = Find(command)) action->setEnabled(enabled);
}

void FillerToolBar::CheckButton(UINT command, bool checked)
{
    if (QAction* action = Find(command)) {
        // setChecked has no effect on an action that is not checkable, so a button becomes
        // checkable on its first use here. setChecked does not emit triggered, so no WM_COMMAND
        // goes out. A click on a checkable button flips its check before the command is sent, so
        // the control has to set the state it wants afterwards.
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

bool FillerToolBar::IsButtonEnabled(UINT command) const
{
    const QAction* action = Find(command);
    return action && action->isEnabled();
}

bool FillerToolBar::IsButtonChecked(UINT command) const
{
    const QAction* action = Find(command);
    return action && action->isChecked();
}

} // namespace filler
