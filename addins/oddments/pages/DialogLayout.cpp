/*
 * Lays out caption and field pairs in a grid, captions in column 0 and fields in column 1, and
 * links the line style and weight lists. Captions are buddies of their fields, so an ampersand
 * shortcut moves the focus there. AddLineRows must run before CoupleStyleAndWeight, which needs
 * both combos to exist.
 */
#include "addins/oddments/pages/DialogLayout.h"

#include "common/AttributeCombos.h"
#include "common/PickerButtons.h"
#include "platform/ui/PropertyPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit* AddLabelledEdit(QGridLayout* grid, const char* label, int id, const QString& text, int maxLength,
                           bool digitsOnly)
{
    // Appends below the existing rows: after AddLineRows has filled rows 0 to 2, the next edit
    // lands in row 3.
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

QLabel* BuddyCaption(const char* text, QWidget* buddy)
{
    auto* caption = new QLabel(QString::fromUtf8(text));
    caption->setBuddy(buddy);
    return caption;
}

void AddLineRows(QGridLayout* grid, QWidget* group, CLineStyleCombo& style, int styleId, CColorButton& colour,
                 int colourId, CLineWidthCombo& weight, int weightId)
{
    // Rows 0 to 2 are fixed, so the grid must have them free.
    QComboBox* styleList = style.CreateCombo(group, styleId);
    grid->addWidget(BuddyCaption("&Style:", styleList), 0, 0);
    grid->addWidget(styleList, 0, 1);
    colour.CreateButton(group, colourId);
    grid->addWidget(BuddyCaption("&Color:", colour.GetWidget()), 1, 0);
    grid->addWidget(colour.GetWidget(), 1, 1);
    QComboBox* weightList = weight.CreateCombo(group, weightId);
    grid->addWidget(BuddyCaption("&Weight:", weightList), 2, 0);
    grid->addWidget(weightList, 2, 1);
}

void CoupleStyleAndWeight(CLineStyleCombo& style, CLineWidthCombo& weight, plat::CPropertyPage& page)
{
    // Picking style 3 resets the weight to entry 0, while picking entry 0 leaves the weight alone.
    // activated reports user choices only, so the reset doesn't trigger the other handler. The
    // objects are captured by reference and must outlive the connections.
    QObject::connect(style.Combo(), &QComboBox::activated, style.Combo(), [&weight, &page](int index) {
        if (index > 0) weight.SetCurSel(0);
        page.SetModified(TRUE);
    });
    QObject::connect(weight.Combo(), &QComboBox::activated, weight.Combo(), [&style, &page](int index) {
        if (index > 0) style.SetCurSel(0);
        page.SetModified(TRUE);
    });
}
