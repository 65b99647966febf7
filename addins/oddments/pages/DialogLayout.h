#pragma once
// Building the server's dialogs and pages in code: each control is named by its id, so
// tests and the page find it as the template's id would.

#include <QString>
#include <QWidget>

class CColorButton;
class CLineStyleCombo;
class CLineWidthCombo;
namespace plat {
class CPropertyPage;
}
class QGridLayout;
class QLabel;
class QLineEdit;

inline QString ControlName(int id) { return QString::number(id); }

template <class T>
T* ControlById(const QWidget* parent, int id)
{
    return parent ? parent->findChild<T*>(ControlName(id)) : nullptr;
}

// A labelled line edit in the next row of grid; maxLength 0 is no limit.
QLineEdit* AddLabelledEdit(QGridLayout* grid, const char* label, int id, const QString& text, int maxLength = 0,
                           bool digitsOnly = false);

// A caption whose mnemonic moves the focus to buddy.
QLabel* BuddyCaption(const char* text, QWidget* buddy);

// The Line group of the line kinds' pages: style, colour and weight rows, captioned, in
// grid's first three rows.
void AddLineRows(QGridLayout* grid, QWidget* group, CLineStyleCombo& style, int styleId, CColorButton& colour,
                 int colourId, CLineWidthCombo& weight, int weightId);
// Keeps a line style other than solid and a weight other than the first from meeting:
// choosing one resets the other; both mark page modified.
void CoupleStyleAndWeight(CLineStyleCombo& style, CLineWidthCombo& weight, plat::CPropertyPage& page);
