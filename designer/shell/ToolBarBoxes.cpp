#include "designer/shell/ToolBarBoxes.h"

#include "designer/shell/CVellumixApp.h"
#include "platform/core/DialogHook.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr double kZoomTable[] = {0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
} // namespace

QStringList ZoomBoxItems()
{
    QStringList items;
    for (double zoom : kZoomTable) items << QStringLiteral("%1%").arg(static_cast<int>(zoom * 100 + 1e-9));
    return items;
}

QStringList FontSizeBoxItems()
{
    QStringList items;
    for (int size : kFontSizes) items << QString::number(size);
    return items;
}

double ZoomFromText(const QString& text)
{
    QString digits = text.trimmed();
    if (digits.endsWith(QLatin1Char('%'))) digits.chop(1);
    bool ok = false;
    const int percent = digits.toInt(&ok);
    return ok && percent > 0 ? percent / 100.0 : 0.0;
}

NumberComboBox::NumberComboBox(int minimum, int maximum, QWidget* parent)
    : QComboBox(parent), m_minimum(minimum), m_maximum(maximum)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setMaxLength(5);
}

void NumberComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        bool ok = false;
        const int value = currentText().trimmed().toInt(&ok);
        if (!ok || value < m_minimum || value > m_maximum) {
            QString text = GetApp() ? QString::fromStdString(GetApp()->Panelry().String(42005)) : QString();
            if (text.isEmpty()) text = QStringLiteral("Please enter a number from %1 to %2.");
            text = text.arg(m_minimum).arg(m_maximum);
            plat::MessageBox(nullptr, text.toStdString(), "Vellumix", plat::MB_OK | plat::MB_ICONEXCLAMATION);
            lineEdit()->selectAll();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}
