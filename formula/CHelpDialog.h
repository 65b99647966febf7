#pragma once
// The base of the formula component's dialogs: controls at their template's dialog-unit
// places, named by their control ids, OK/Cancel/Help buttons, and a Help button that opens
// the help page of the dialog's template id.

#include "resources/panelry/api/CommandIds.h"

#include <QDialog>

#include <string>

class QPushButton;
class QSpinBox;

namespace formula {

class CHelpDialog : public QDialog {
public:
    static constexpr int kHelpButtonId = ID_HELP;

    CHelpDialog(int templateId, const QString& caption, int widthUnits, int heightUnits, QWidget* parent);

    // Runs the dialog through the platform's modal hook under its class name: IDOK or IDCANCEL.
    int DoModal(const std::string& kind);
    // The control with that id, or null.
    QWidget* Control(int id) const;
    // The help context: the template id.
    int HelpContext() const { return m_templateId; }
    // Opens the dialog's help page.
    void OnHelp() { ShowHelp(m_templateId); }
    // Opens the page of a help context from the component's help path, else from the
    // fallback path; nothing when neither holds it.
    static void ShowHelp(int context);

    void accept() override;

protected:
    // Places a control (owned by the dialog) at its template place and names it by its id.
    template <class T>
    T* Place(int id, T* control, int x, int y, int width, int height)
    {
        PlaceWidget(id, control, x, y, width, height);
        return control;
    }
    // OK (the default button), Cancel and Help, 50 × 14 units each, side by side from x.
    void AddButtons(int x, int y, int gap = 51);
    // Reads the controls back; false keeps the dialog open.
    virtual bool ExchangeData() { return true; }
    // The integer in an up-down's edit. Text the up-down cannot take yet (empty, or below
    // its range while more digits may follow) shows the allowed range and keeps the focus
    // there: false.
    static bool ReadUpDown(QSpinBox* box, int* value);

private:
    void PlaceWidget(int id, QWidget* control, int x, int y, int width, int height);

    int m_templateId;
};

} // namespace formula
