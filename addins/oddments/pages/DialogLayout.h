#pragma once
// Building the server's dialogs and pages in code: each control is named by its id, so
// tests and the page find it as the template's id would.

#include <QString>
#include <QWidget>

class QGridLayout;
class QLineEdit;

inline QString ControlName(int id)
{
    return QString::number(id);
}

template <class T>
T* ControlById(const QWidget* parent, int id)
{
    return parent ? parent->findChild<T*>(ControlName(id)) : nullptr;
}

// A labelled line edit in the next row of grid; maxLength 0 is no limit.
QLineEdit* AddLabelledEdit(QGridLayout* grid, const char* label, int id, const QString& text, int maxLength = 0,
                           bool digitsOnly = false);
