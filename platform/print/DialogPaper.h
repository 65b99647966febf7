#pragma once
// Qt's print and page setup dialogs open a print queue's paper list on the queue's own
// default paper, whatever paper the printer was given, and hand that default back on OK:
// a form on A5 would print on the queue's A4. While a dialog runs on a printer, this keeps
// the printer's paper: the dialog shows it wherever it lists papers (the page setup, a
// print dialog's properties), and a paper the user did not change comes back as it went in.

#include <QObject>
#include <QPageSize>
#include <QPointer>

#include <vector>

class QComboBox;
class QDialog;
class QPrinter;

namespace plat {

class DialogPaper : public QObject {
public:
    // Before the dialog runs on printer; both outlive this object.
    DialogPaper(QDialog* dialog, QPrinter* printer);

    // After the dialog was accepted: the paper the user chose, else the one it opened on.
    void Restore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the printer's paper in the paper lists below widget, noting what each opened on.
    void Follow(QWidget* widget);

    struct PaperList {
        QPointer<QComboBox> list;
        int opened = -1;
    };

    QPrinter* m_printer;
    QPageSize m_paper;
    std::vector<PaperList> m_lists;
};

} // namespace plat
