#pragma once
// The background of the current page or of the whole form: a colour, or a picture with its
// keeping, placement, colour treatment, brightness and contrast, margins and printing.

#include "common/api/BackgroundBlock.h"
#include "common/PickerButtons.h"
#include "designer/pages/CQorDialog.h"

#include <string>

class CSpinButton;
class QSlider;
struct IFileComponent;

class CImageSettingsDlg : public CQorDialog {
public:
    explicit CImageSettingsDlg(plat::HWND parent = nullptr);

    // Fills the dialog's values from a background block, the margins in the document's
    // display unit (three decimals).
    void LoadFrom(const BackgroundBlock& block, IFileComponent* document);
    // Writes the dialog's values into block, the margins back in internal units.
    void StoreInto(BackgroundBlock& block, IFileComponent* document) const;

    // 0 this page, 1 every page, 2 this page and the following ones; set and read by the opener.
    int m_applyTo = -1;
    int16_t m_unit = 0;
    // 0 colour, 1 picture.
    int m_kind = 0;
    LONG m_colour = BackgroundBlock::kNoColour;
    int m_shownIn = -1;
    std::string m_path;
    int m_kept = -1;
    int m_placement = -1;
    int m_colourMode = -1;
    int m_brightness = 50;
    int m_contrast = 50;
    // Left, top, right, bottom in the display unit.
    double m_margins[4] = {};
    BOOL m_print = FALSE;

protected:
    void BuildControls(QDialog* dialog) override;
    bool OnOK() override;

private:
    // The three controls of brightness (0) or contrast (1) at one position.
    void MoveAdjustment(int which, int position);
    void UpdateStandardCheck();
    void EnableByKind();
    void OnChoosePicture();
    void OnScanPicture();

    CFillColorButton m_colourButton;
    CSpinButton* m_spins[2] = {};
    QSlider* m_sliders[2] = {};
};
