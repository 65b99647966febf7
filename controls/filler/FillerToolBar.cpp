#include "controls/filler/FillerToolBar.h"

#include "controls/filler/FillerBarImages.h"
#include "controls/filler/FillerStrings.h"
#include "platform/ui/WindowApi.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace filler {

const std::vector<BarButton>& MainBarButtons()
{
    static const std::vector<BarButton> buttons{
        {57607, 40115}, {57606, 40116}, {57609, 40117}, {32771, 40118}, {0, 0},
        {32773, 40119}, {0, 0},         {34033, 40120}, {32770, 40121}, {0, 0},
        {34000, 40122}, {34001, 40123}, {34014, 40124}, {34015, 40125}, {kZoomComboCommand, IDS_TIP_ZOOM}};
    return buttons;
}

const std::vector<BarButton>& RecordSetBarButtons()
{
    static const std::vector<BarButton> buttons{{34021, 40127},
                                                {32775, 40128},
                                                {34022, 40129},
                                                {34023, 40130},
                                                {34024, 40131},
                                                {0, 0},
                                                {34025, 40132},
                                                {34026, 40133},
                                                {34027, 40134},
                                                {0, 0},
                                                {34028, 40135},
                                                {34030, 40136},
                                                {kNumberEditCommand, IDS_TIP_RECORD_NUMBER},
                                                {34031, 40137},
                                                {34029, 40138},
                                                {0, 0},
                                                {32781, IDS_TIP_LAST},
                                                {0, 0},
                                                {32774, 40140},
                                                {32776, 40141},
                                                {32777, 40142}};
    return buttons;
}

bool FillerToolBar::CreateBar(plat::HWND parent, const std::vector<BarButton>& buttons, UINT embeddedCommand,
                              int placeWidth)
{
    QWidget* parentWidget = plat::WidgetFromHandle(parent);
    if (!parentWidget || GetSafeHwnd()) return false;
    auto* bar = new QToolBar(parentWidget);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 15));
    bar->setFixedHeight(kBarHeight);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->hide();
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
        action->setEnabled(false);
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
