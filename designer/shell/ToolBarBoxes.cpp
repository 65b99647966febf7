/*
 * Supplies the item lists, text readers and shared behaviour of editable tool bar boxes. Both zoom
 * lists come from one table of factors, and two readers turn box text back into numbers:
 * PercentOfText takes a leading number, while ZoomFromText wants the whole text to be one.
 */
#include "designer/shell/ToolBarBoxes.h"

#include "designer/shell/CVellumixApp.h"
#include "platform/core/DialogHook.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr double kZoomTable[] = {0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
} // namespace

QStringList ZoomBoxItems()
{
    QStringList items;
    // The small addend keeps a product that lands just below a whole number from being truncated
    // to the percent beneath it.
    for (double zoom : kZoomTable) items << QStringLiteral("%1%").arg(static_cast<int>(zoom * 100 + 1e-9));
    return items;
}

QStringList FillZoomBoxItems(bool preview)
{
    // The first nine table entries run from 10% to 400%; the mode decides what follows.
    QStringList items = ZoomBoxItems().mid(0, 9);
    if (preview) items << QStringLiteral("500%");
    else items << QStringLiteral("600%") << QStringLiteral("800%");
    return items;
}

int PercentOfText(const QString& text)
{
    // As atoi reads it: leading blanks, a sign, then digits.
    const QString number = text.section(QLatin1Char('%'), 0, 0).trimmed();
    qsizetype end = 0;
    if (end < number.size() && (number[end] == QLatin1Char('-') || number[end] == QLatin1Char('+'))) ++end;
    while (end < number.size() && number[end].isDigit()) ++end;
    // "12.5%" gives 12; a lone sign or a number too large for int gives 0.
    return number.left(end).toInt();
}

void ShowRangeMessage(const QString& first, const QString& second)
{
    // Without an application object or a string for this number, the English text below is used.
    QString text = GetApp() ? QString::fromStdString(GetApp()->Panelry().String(42005)) : QString();
    if (text.isEmpty()) text = QStringLiteral("Please enter a number from %1 to %2.");
    plat::MessageBox(nullptr, text.arg(first, second).toStdString(), "Vellumix",
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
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
    // Zero, negative and unreadable texts all give 0.0, so a caller can test one value for
    // failure.
    return ok && percent > 0 ? percent / 100.0 : 0.0;
}

QComboBox* NewEditableBox(QWidget* parent, const QString& name, const QStringList& items, int maxLength)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Filling an empty box makes Qt select its first item, so the index and text are cleared after
    // addItems.
    box->setCurrentIndex(-1);
    box->lineEdit()->setMaxLength(maxLength);
    box->setEditText(QString());
    return box;
}

void SelectWhenFocused(QComboBox* box)
{
    QLineEdit* edit = box->lineEdit();
    // A box that is not editable has no line edit.
    if (!edit) return;
    if (edit->hasFocus()) edit->selectAll();
    else edit->deselect();
}
