#pragma once
// The bar code page: symbology, options, sizes and texts of the selected bar codes. One page
// serves the whole process; its values persist between sheets. A value of -1 (a mixed
// selection) leaves that value of every object unchanged; fillInField 2 is mixed.

#include "addins/oddments/api/IBarCodeAddIn.h"
#include "addins/oddments/pages/CMaxicodeDataDlg.h"
#include "platform/ui/PropertyPage.h"

#include <span>
#include <string>

struct BarCodeListItem;
struct IFileComponent;
class QComboBox;
class QLineEdit;

class CBarCodePage : public plat::CPropertyPage {
public:
    enum : int {
        kType = 1008,
        kTextPosition = 1002,
        kRatio = 1003,
        kRotation = 1004,
        kSupplement = 1005,
        kChecksum = 1006,
        kPdfSecurity = 1007,
        kHeight = 1009,
        kWidth = 1010,
        kData = 1011,
        kHumanReadable = 1012,
        kWidthUnit = 1030,
        kHeightUnit = 1032,
        kMaxicodeData = 1018,
        kFillInField = 1028,
    };
    static constexpr UINT kTemplateId = 1;
    static constexpr unsigned kHelpTopic = 7201;
    static constexpr UINT kApplyPageMessage = 0xFCA;

    CBarCodePage();

    BOOL OnInitDialog() override;
    // Refuses a size that is no positive number and data the symbology cannot encode.
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnHelp() override;

    double m_widthDisplay = 0;
    double m_heightDisplay = 0;
    IFileComponent* m_document = nullptr; // for units; not counted
    BarCodeParams m_record;
    std::string m_data = "123456";
    std::string m_humanReadable = "123456";
    int m_checkValue = 0;
    CMaxicodeDataDlg m_maxicodeDialog;

private:
    QWidget* Control(int id) const;
    void BuildControls();
    void FillList(int id, std::span<const BarCodeListItem> items, int value);
    void UpdateEnableStates();
    void OnSymbologyChosen(int code);
    void OnListChosen(int id, int code);
    void OnMaxicodeData();
    // The display value in the edit when it holds a positive number.
    void TakeSize(int id, double* value);
    bool SizeEditAcceptable(int id) const;
};
