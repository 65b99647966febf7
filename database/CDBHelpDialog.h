#pragma once
// The base of the component's data dialogs: controls at their template's dialog-unit places,
// named by their control ids, and a Help button that opens the page of the template id.

#include "resources/panelry/api/CommandIds.h"

#include <QDialog>

#include <string>

namespace ledgerly {

class CDBHelpDialog : public QDialog {
public:
    static constexpr int kHelpButtonId = ID_HELP;

    CDBHelpDialog(int templateId, const QString& caption, int widthUnits, int heightUnits, QWidget* parent);

    // Runs the dialog through the platform's modal hook under kind: IDOK or IDCANCEL.
    int DoModal(const std::string& kind);
    // The control with that id, or null.
    QWidget* Control(int id) const;
    // Opens the help page of the template: the library's help path, else its fallback.
    void OnHelp();

    void accept() override;

protected:
    // Places a control (owned by the dialog) at its template place and names it by its id;
    // labels and group boxes without an id pass 0xFFFF.
    template <class T>
    T* Place(int id, T* control, int x, int y, int width, int height)
    {
        PlaceWidget(id, control, x, y, width, height);
        return control;
    }
    // OK (the default button), Cancel and Help, one under the other from y, 16 units apart.
    void AddButtonColumn(int x, int y, int width);
    // Gives every label the control placed after it, as a template's label mnemonic moves the
    // focus to the next control; call once every control is placed.
    void ConnectLabels();
    // Reads the controls back; false keeps the dialog open.
    virtual bool ExchangeData() { return true; }

private:
    void PlaceWidget(int id, QWidget* control, int x, int y, int width, int height);

    int m_templateId;
};

} // namespace ledgerly
