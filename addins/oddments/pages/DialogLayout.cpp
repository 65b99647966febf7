#include "addins/oddments/pages/DialogLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit* AddLabelledEdit(QGridLayout* grid, const char* label, int id, const QString& text, int maxLength,
                           bool digitsOnly)
{
    const int row = grid->rowCount();
    auto* edit = new QLineEdit(text);
    edit->setObjectName(ControlName(id));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    if (digitsOnly)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    auto* caption = new QLabel(QString::fromUtf8(label));
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}
