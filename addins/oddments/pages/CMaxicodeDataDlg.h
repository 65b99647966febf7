#pragma once
// The "Maxicode Shipping Data" dialog: the shipping fields a MaxiCode's data is built from.
// Its fields outlive each run, so what was entered once is offered again.

#include "addins/oddments/barcode/MaxicodeShippingData.h"
#include "platform/ui/Handles.h"

#include <QDialog>

#include <memory>
#include <string>

class CMaxicodeDataDlg {
public:
    enum : int {
        kPostalCode = 1013,
        kCountryCode = 1015,
        kClassOfService = 1017,
        kTrackingNumber = 1019,
        kShipperNumber = 1020,
        kJulianDay = 1021,
        kShipmentId = 1022,
        kPackageNumber = 1023,
        kTotalPackages = 1024,
        kWeight = 1034,
        kAddress = 1029,
        kCity = 1031,
        kState = 1033,
        kAddressValidation = 1027,
    };
    static constexpr const char* kModalKind = "CMaxicodeDataDlg";

    int DoModal(plat::HWND owner = nullptr);
    std::unique_ptr<QDialog> Build(QWidget* parent) const;
    void Take(const QDialog& dialog);

    // The data text built from the fields: 0 or a negative code; -70 for a null out.
    long BuildData(std::string* out) const { return BuildMaxicodeShippingData(m_fields, out); }

    MaxicodeShippingFields m_fields;
};
