#include "controls/filler/FillerToolBar.h"

#include "controls/filler/FillerBarImages.h"
#include "platform/ui/WindowApi.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace filler {

const std::vector<BarButton>& MainBarButtons()
{
    static const std::vector<BarButton> buttons{
        {57607, "Print"}, {57606, "Setup Printer"}, {57609, "Print Preview"}, {32771, "Print Tuner"}, {0, nullptr},
        {32773, "Fill"}, {0, nullptr}, {34033, "Highlight Fill Areas"}, {32770, "Fill Out"}, {0, nullptr},
        {34000, "Fit in Window"}, {34001, "Page Width"}, {34014, "Zoom In"}, {34015, "Zoom Out"},
        {kZoomComboCommand, "Zoom"}};
    return buttons;
}

const std::vector<BarButton>& RecordSetBarButtons()
{
    static const std::vector<BarButton> buttons{
        {34021, "Append"}, {32775, "Insert"}, {34022, "Duplicate"}, {34023, "Delete"}, {34024, "Delete All"},
        {0, nullptr}, {34025, "Find"}, {34026, "Find Next"}, {34027, "Sort"}, {0, nullptr},
        {34028, "First Record Set"}, {34030, "Previous Record Set"}, {kNumberEditCommand, "Current Record Set"},
        {34031, "Next Record Set"}, {34029, "Last Record Set"}, {0, nullptr},
        {32781, "If current Record Set is locked"}, {0, nullptr}, {32774, "Show DB Data"}, {32776, "Import Data"},
        {32777, "Export Data"}};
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
        QAction* action = bar->addAction(BarImage(button.command), QString::fromUtf8(button.tip));
        action->setData(button.command);
        action->setToolTip(QString::fromUtf8(button.tip));
        action->setEnabled(false);
        const UINT command = button.command;
        QObject::connect(action, &QAction::triggered, bar, [parent, command] {
            plat::SendMessage(parent, plat::WM_COMMAND, command, 0);
        });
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
