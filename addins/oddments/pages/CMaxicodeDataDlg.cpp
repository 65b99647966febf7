/*
 * Runs a modal form over the shipping fields and copies the entries back when it is accepted. The
 * table kMaxicodeEdits drives both halves: Build creates an edit from each row and Take reads it
 * back by the same id into the same field. The address validation box is no text field, so both
 * handle it separately. DoModal joins the halves and leaves m_fields as it was on Cancel.
 */
#include "addins/oddments/pages/CMaxicodeDataDlg.h"

#include "addins/oddments/pages/DialogLayout.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/ModalDialogFrame.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Describes one edit of the form. The pointer to member lets a constant table name a field without
// having an object; m_fields.*row.field then reaches the string itself.
struct MaxicodeEditRow {
    int id;
    const char* label;
    int maxLength;
    bool digitsOnly;
    std::string MaxicodeShippingFields::*field;
};

// A text field added as a row here is built and read back without a change to Build or Take. Its
// id must be unique within the dialog, since Take finds the edit by that alone.
constexpr MaxicodeEditRow kMaxicodeEdits[] = {
    {CMaxicodeDataDlg::kPostalCode, "Postal Code:", 9, false, &MaxicodeShippingFields::postalCode},
    {CMaxicodeDataDlg::kCountryCode, "Ship To Country Code:", 3, true, &MaxicodeShippingFields::countryCode},
    {CMaxicodeDataDlg::kClassOfService, "Class Of Service:", 3, true, &MaxicodeShippingFields::classOfService},
    {CMaxicodeDataDlg::kTrackingNumber, "Tracking Number:", 11, false, &MaxicodeShippingFields::trackingNumber},
    {CMaxicodeDataDlg::kShipperNumber, "Shipper Number:", 6, false, &MaxicodeShippingFields::shipperNumber},
    {CMaxicodeDataDlg::kJulianDay, "Julian Day:", 3, true, &MaxicodeShippingFields::julianDay},
    {CMaxicodeDataDlg::kShipmentId, "Shipment ID:", 30, false, &MaxicodeShippingFields::shipmentId},
    {CMaxicodeDataDlg::kPackageNumber, "Package Number:", 3, true, &MaxicodeShippingFields::packageNumber},
    {CMaxicodeDataDlg::kTotalPackages, "Total Packages:", 3, true, &MaxicodeShippingFields::totalPackages},
    {CMaxicodeDataDlg::kWeight, "Weight:", 3, true, &MaxicodeShippingFields::weight},
    {CMaxicodeDataDlg::kAddress, "Ship To Address:", 35, false, &MaxicodeShippingFields::shipToAddress},
    {CMaxicodeDataDlg::kCity, "Ship To City:", 20, false, &MaxicodeShippingFields::shipToCity},
    {CMaxicodeDataDlg::kState, "Ship To State:", 2, false, &MaxicodeShippingFields::shipToState},
};

} // namespace

// Reads the fields but does not change them. The caller owns the dialog, and the dialog owns the
// controls placed in its layouts.
std::unique_ptr<QDialog> CMaxicodeDataDlg::Build(QWidget* parent) const
{
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setWindowTitle(QStringLiteral("Maxicode Shipping Data"));
    auto* layout = new QVBoxLayout(dialog.get());
    auto* grid = new QGridLayout;
    for (const MaxicodeEditRow& row : kMaxicodeEdits)
        AddLabelledEdit(grid, row.label, row.id, QString::fromStdString(m_fields.*row.field), row.maxLength,
                        row.digitsOnly);
    auto* validation = new QCheckBox(QStringLiteral("Address Validation"));
    validation->setObjectName(ControlName(kAddressValidation));
    validation->setChecked(m_fields.addressValidation);
    // rowCount is one past the last row, so the box lands below the edits however many the table
    // has.
    grid->addWidget(validation, grid->rowCount(), 1);
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

// Texts are taken as they stand, so an emptied edit empties its field; a control that is not found
// leaves its field alone.
void CMaxicodeDataDlg::Take(const QDialog& dialog)
{
    for (const MaxicodeEditRow& row : kMaxicodeEdits)
        if (auto* edit = ControlById<QLineEdit>(&dialog, row.id)) m_fields.*row.field = edit->text().toStdString();
    if (auto* validation = ControlById<QCheckBox>(&dialog, kAddressValidation))
        m_fields.addressValidation = validation->isChecked();
}

int CMaxicodeDataDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal(kModalKind, this, [this, owner] {
        auto dialog = Build(plat::WidgetFromHandle(owner));
        plat::FrameModalDialog(dialog.get());
        // Closing the window without a button counts as a rejection too and gives IDCANCEL.
        const int result = dialog->exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
        // Accepting hides the dialog without destroying it, so its edits can still be read here,
        // before the lambda ends and deletes it.
        if (result == plat::IDOK) Take(*dialog);
        return result;
    });
}
