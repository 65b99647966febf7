/*
 * Runs the dialog for a background that is either a plain colour or a picture with placement,
 * adjustments and margins. LoadFrom copies a block into the members, BuildControls fills the
 * controls from them, OnOK checks the input and copies it back, and StoreInto writes the block.
 * LoadFrom therefore has to run before the controls are built and StoreInto after an accepted OK.
 * Brightness and contrast each have an edit, a spin button and a slider, which the handlers keep
 * on one value.
 */
#include "designer/pages/CImageSettingsDlg.h"

#include "common/ComponentCreation.h"
#include "common/DialogNumber.h"
#include "designer/pages/CSpinButton.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/DisplayUnits.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PathLimit.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WindowApi.h"
#include "services/image/api/IQorImage.h"
#include "services/image/api/IQorImageAcquire.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kColourRadio = 1161;
constexpr int kPictureRadio = 1162;
constexpr int kBackgroundColourButton = 1101;
constexpr int kColourCaption = 1185;
constexpr int kApplyToCombo = 1163;
constexpr int kShownInCombo = 1166;
constexpr int kPicturePathEdit = 1071;
constexpr int kChoosePictureButton = 1019;
constexpr int kScanPictureButton = 1106;
constexpr int kKeptCombo = 1194;
constexpr int kPlacementCombo = 1164;
constexpr int kColourModeCombo = 1165;
// In each of these pairs, and in m_spins and m_sliders, index 0 is brightness and 1 is contrast.
constexpr int kAdjustmentEdits[2] = {1167, 1168};
constexpr int kAdjustmentSpins[2] = {1169, 1170};
constexpr int kAdjustmentSliders[2] = {1176, 1177};
constexpr int kStandardAdjustmentsCheck = 1171;
constexpr int kPrintCheck = 1080;
// Left, top, right, bottom.
constexpr int kBgMarginEdits[4] = {1172, 1174, 1173, 1175};
constexpr int kBgMarginLabels[4] = {1187, 1188, 1189, 1190};
constexpr int kBgMarginUnits[4] = {1037, 1038, 1039, 1040};
// Used by position: 0 labels the file edit, 1 to 3 the picture combos, 4 and 5 the adjustments, so
// the order must stay.
constexpr int kBgPictureLabels[] = {1178, 1179, 1180, 1181, 1182, 1183, 1184, 1191, 1192};
// Positions on the sliders' 0 to 100 scale. The standard check box is ticked when both are met and
// sets both when the user ticks it.
constexpr int kStandardBrightness = 85;
constexpr int kStandardContrast = 15;
constexpr UINT kColourCaptionString = 40065;

// The strings are in item order, and an item's position is the value the dialog keeps, so
// reordering them changes what a choice means.
struct BgComboSpec {
    int id;
    std::vector<UINT> strings;
};

plat::ComPtr<IQorImageAcquire> BackgroundImageAcquisition()
{
    plat::ComPtr<IQorImage> image;
    plat::ComPtr<IQorImageAcquire> acquire;
    if (FAILED(CreateImageComponent(image.Put())) || !image) return acquire;
    image->QueryInterface(IID_IQorImageAcquire, acquire.PutVoid());
    return acquire;
}

} // namespace

CImageSettingsDlg::CImageSettingsDlg(plat::HWND parent) : CQorDialog(151, parent, "CImageSettingsDlg") {}

void CImageSettingsDlg::LoadFrom(const BackgroundBlock& block, IFileComponent* document)
{
    m_unit = DocumentUnit(document);
    // Any kind other than the picture kind is shown as a colour.
    m_kind = block.kind == BackgroundBlock::kPicture ? 1 : 0;
    m_colour = block.colour;
    m_shownIn = block.displayCondition;
    // Bounded by the array, so a path that fills it without a terminating zero is read no further.
    m_path.assign(block.picturePath, strnlen(block.picturePath, sizeof(block.picturePath)));
    m_kept = block.embedded ? 1 : 0;
    m_placement = block.placement;
    m_colourMode = block.colourMode;
    m_brightness = block.brightness;
    m_contrast = block.contrast;
    // The members hold margins in display units and StoreInto converts them back. Both calls need
    // the same document for the two conversions to mirror each other.
    for (int i = 0; i < 4; ++i) m_margins[i] = ToDisplay(document, block.insets[i]);
    m_print = block.printFlag ? TRUE : FALSE;
}

// Writes every field that LoadFrom took, whichever kind is chosen, so the settings of a picture
// survive a change to colour. The choice in m_applyTo is not part of the block and stays in the
// dialog for the caller.
void CImageSettingsDlg::StoreInto(BackgroundBlock& block, IFileComponent* document) const
{
    block.kind = m_kind;
    block.colour = m_colour;
    block.displayCondition = m_shownIn;
    // OK refused a longer path, so nothing is cut here.
    std::memset(block.picturePath, 0, sizeof(block.picturePath));
    std::memcpy(block.picturePath, m_path.data(), std::min(m_path.size(), sizeof(block.picturePath) - 1));
    block.embedded = m_kept;
    block.placement = m_placement;
    block.colourMode = m_colourMode;
    block.brightness = m_brightness;
    block.contrast = m_contrast;
    for (int i = 0; i < 4; ++i) block.insets[i] = FromDisplay(document, m_margins[i]);
    block.printFlag = m_print;
}

void CImageSettingsDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Background"));
    auto* layout = new QGridLayout(dialog);
    auto makeCombo = [&](const BgComboSpec& spec, int index, QWidget* parent) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QString::number(spec.id));
        for (UINT id : spec.strings) combo->addItem(QString::fromStdString(DesignerString(id)));
        combo->setCurrentIndex(index);
        return combo;
    };
    // An id of 0 leaves the label without an object name. The buddy is the control that receives
    // the focus when the label's shortcut key is pressed.
    auto label = [&](int id, const char* text, QWidget* parent, QWidget* buddy = nullptr) {
        auto* l = new QLabel(QObject::tr(text), parent);
        if (id) l->setObjectName(QString::number(id));
        if (buddy) l->setBuddy(buddy);
        return l;
    };

    QComboBox* applyTo = makeCombo({kApplyToCombo, {40050, 40051, 40052}}, m_applyTo, dialog);
    layout->addWidget(label(0, "&Apply to:", dialog, applyTo), 0, 0);
    layout->addWidget(applyTo, 0, 1);
    QComboBox* shownIn = makeCombo({kShownInCombo, {40062, 40063, 40064}}, m_shownIn, dialog);
    layout->addWidget(label(0, "&Shown in:", dialog, shownIn), 1, 0);
    layout->addWidget(shownIn, 1, 1);

    auto* kinds = new QButtonGroup(dialog);
    auto* colourRadio = new QRadioButton(QObject::tr("&Colour"), dialog);
    colourRadio->setObjectName(QString::number(kColourRadio));
    auto* pictureRadio = new QRadioButton(QObject::tr("&Picture"), dialog);
    pictureRadio->setObjectName(QString::number(kPictureRadio));
    kinds->addButton(colourRadio, 0);
    kinds->addButton(pictureRadio, 1);
    (m_kind == 1 ? pictureRadio : colourRadio)->setChecked(true);
    // idClicked follows user clicks only, so the state for the kind set above comes from the call
    // of EnableByKind at the end.
    QObject::connect(kinds, &QButtonGroup::idClicked, dialog, [this] { EnableByKind(); });

    // The colour button names itself; the frame 1185 only holds it beside the radio button,
    // so that the word is shown once by each and no third time by a label.
    auto* colourFrame = new QFrame(dialog);
    colourFrame->setObjectName(QString::number(kColourCaption));
    auto* colourRow = new QHBoxLayout(colourFrame);
    colourRow->setContentsMargins(0, 0, 0, 0);
    m_colourButton.CreateButton(colourFrame, kBackgroundColourButton);
    m_colourButton.m_caption = DesignerString(kColourCaptionString);
    m_colourButton.m_font = dialog->font();
    // While the dialog is open the button holds the chosen colour; m_colour follows only on OK.
    m_colourButton.m_color = m_colour;
    colourRow->addWidget(m_colourButton.GetWidget(), 1);
    layout->addWidget(colourRadio, 2, 0);
    layout->addWidget(colourFrame, 2, 1);
    layout->addWidget(pictureRadio, 3, 0, 1, 2);

    // Parent of all the picture controls. EnableByKind reaches them through it, so a control added
    // to this box is switched along with the others.
    auto* picture = new QGroupBox(dialog);
    auto* grid = new QGridLayout(picture);
    auto* path = new QLineEdit(QString::fromStdString(m_path), picture);
    path->setObjectName(QString::number(kPicturePathEdit));
    grid->addWidget(label(kBgPictureLabels[0], "&File:", picture, path), 0, 0);
    grid->addWidget(path, 0, 1, 1, 3);
    auto* choose = new QPushButton(QObject::tr("&Browse..."), picture);
    choose->setObjectName(QString::number(kChoosePictureButton));
    QObject::connect(choose, &QPushButton::clicked, dialog, [this] { OnChoosePicture(); });
    auto* scan = new QPushButton(QObject::tr("Sca&n..."), picture);
    scan->setObjectName(QString::number(kScanPictureButton));
    QObject::connect(scan, &QPushButton::clicked, dialog, [this] { OnScanPicture(); });
    grid->addWidget(choose, 0, 4);
    grid->addWidget(scan, 0, 5);
    // Each entry pairs a combo with its current value. The order must match comboNames and the
    // labels, which are taken by the same index.
    const std::pair<BgComboSpec, int> pictureCombos[] = {{{kKeptCombo, {40053, 40054}}, m_kept},
                                                         {{kPlacementCombo, {40055, 40056, 40057, 40058}}, m_placement},
                                                         {{kColourModeCombo, {40059, 40060, 40061}}, m_colourMode}};
    const char* comboNames[3] = {"&Keep:", "P&lacement:", "C&olours:"};
    for (int i = 0; i < 3; ++i) {
        QComboBox* combo = makeCombo(pictureCombos[i].first, pictureCombos[i].second, picture);
        grid->addWidget(label(kBgPictureLabels[1 + i], comboNames[i], picture, combo), 1 + i, 0);
        grid->addWidget(combo, 1 + i, 1, 1, 2);
    }

    const char* adjustmentNames[2] = {"Bri&ghtness:", "Cont&rast:"};
    const int positions[2] = {m_brightness, m_contrast};
    for (int which = 0; which < 2; ++which) {
        const int row = 4 + which;
        auto* edit = new QLineEdit(QString::number(positions[which]), picture);
        edit->setObjectName(QString::number(kAdjustmentEdits[which]));
        edit->setMaximumWidth(48);
        auto* spin = new CSpinButton(picture, kAdjustmentSpins[which]);
        spin->SetBuddy(edit);
        spin->SetRange(0, 100);
        spin->SetPos(positions[which]);
        auto* slider = new QSlider(Qt::Horizontal, picture);
        slider->setObjectName(QString::number(kAdjustmentSliders[which]));
        // The range has to come before the value: a new slider ends at 99 and would cut a value of
        // 100.
        slider->setRange(0, 100);
        slider->setPageStep(10);
        slider->setSingleStep(1);
        slider->setValue(positions[which]);
        m_spins[which] = spin;
        m_sliders[which] = slider;
        grid->addWidget(label(kBgPictureLabels[4 + which], adjustmentNames[which], picture, edit), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(spin, row, 2);
        grid->addWidget(slider, row, 3, 1, 3);
        // Moves the slider to the position the step leads to: 40 with a delta of 1 gives 41. Its
        // signal is blocked, or valueChanged would set the spin button in the middle of its own
        // step.
        spin->m_onDelta = [this, which](int position, int delta) {
            const QSignalBlocker quiet(m_sliders[which]);
            m_sliders[which]->setValue(position + delta);
            return true;
        };
        spin->m_onChanged = [this](int) { UpdateStandardCheck(); };
        // Carries slider moves by the user to the spin button. Code that moves the slider itself
        // blocks this signal first, and the initial setValue above runs before the connection
        // exists.
        QObject::connect(slider, &QSlider::valueChanged, dialog, [this, which](int position) {
            m_spins[which]->SetPos(position);
            UpdateStandardCheck();
        });
        // Fires on Enter or when the edit loses the focus, so a half-typed number moves nothing.
        // Text that is not a number leaves spin button and slider where they are, and OnOK refuses
        // it later.
        QObject::connect(edit, &QLineEdit::editingFinished, dialog, [this, which, edit] {
            bool ok = false;
            const int typed = edit->text().trimmed().toInt(&ok);
            if (ok) MoveAdjustment(which, typed);
            UpdateStandardCheck();
        });
    }
    auto* standard = new QCheckBox(QObject::tr("Standard a&djustments for a faint background"), picture);
    standard->setObjectName(QString::number(kStandardAdjustmentsCheck));
    grid->addWidget(standard, 6, 0, 1, 6);
    // clicked comes from the user only, so the ticks set by UpdateStandardCheck do not lead back
    // here. Removing the tick changes neither value.
    QObject::connect(standard, &QCheckBox::clicked, dialog, [this](bool checked) {
        if (!checked) return;
        MoveAdjustment(0, kStandardBrightness);
        MoveAdjustment(1, kStandardContrast);
    });

    const char* marginNames[4] = {"L&eft:", "&Top:", "R&ight:", "Botto&m:"};
    for (int i = 0; i < 4; ++i) {
        // Two margins share a row, each with three columns for label, edit and unit. The bottom
        // margin, i = 3, lands in row 7 + 1 = 8 from column 3.
        const int row = 7 + i / 2;
        const int column = (i % 2) * 3;
        auto* edit = new QLineEdit(DialogNumberText(m_margins[i]), picture);
        edit->setObjectName(QString::number(kBgMarginEdits[i]));
        grid->addWidget(label(kBgMarginLabels[i], marginNames[i], picture, edit), row, column);
        grid->addWidget(edit, row, column + 1);
        grid->addWidget(label(kBgMarginUnits[i], UnitLabel(m_unit).c_str(), picture), row, column + 2);
    }
    auto* print = new QCheckBox(QObject::tr("Print t&he picture"), picture);
    print->setObjectName(QString::number(kPrintCheck));
    print->setChecked(m_print);
    grid->addWidget(print, 9, 0, 1, 6);
    layout->addWidget(picture, 4, 0, 1, 2);
    AddStandardButtons(dialog);
    // These two look up controls and spin buttons made above, so they can run only once everything
    // is built.
    UpdateStandardCheck();
    EnableByKind();
}

// The slider takes the position read back from the spin button rather than the number passed in,
// so both agree even if the spin button limits it. Blocking the signal keeps the slider from
// setting the spin button again.
void CImageSettingsDlg::MoveAdjustment(int which, int position)
{
    m_spins[which]->SetPos(position);
    const QSignalBlocker quiet(m_sliders[which]);
    m_sliders[which]->setValue(m_spins[which]->GetPos());
}

void CImageSettingsDlg::UpdateStandardCheck()
{
    // Both must match: 85 and 15 tick the box, 85 and 16 clear it.
    const bool standard = m_spins[0]->GetPos() == kStandardBrightness && m_spins[1]->GetPos() == kStandardContrast;
    Item<QCheckBox>(kStandardAdjustmentsCheck)->setChecked(standard);
}

void CImageSettingsDlg::EnableByKind()
{
    const bool colour = Item<QRadioButton>(kColourRadio)->isChecked();
    m_colourButton.GetWidget()->setEnabled(colour);
    Item<QWidget>(kColourCaption)->setEnabled(colour);
    // The search includes nested children, so labels, units and buttons in the group are disabled
    // together with the edits.
    for (QWidget* control : Item<QWidget>(kPicturePathEdit)->parentWidget()->findChildren<QWidget*>())
        control->setEnabled(!colour);
}

void CImageSettingsDlg::OnChoosePicture()
{
    auto acquire = BackgroundImageAcquisition();
    if (!acquire) return;
    char buffer[QOR_PATH_BUFFER] = {};
    const std::string current = Item<QLineEdit>(kPicturePathEdit)->text().toStdString();
    // One byte less than the buffer at most, so its zeroed last byte still ends the string.
    std::memcpy(buffer, current.data(), std::min(current.size(), sizeof(buffer) - 1));
    // This dialog keeps no transparency values, hence the two null pointers. Without success the
    // edit keeps its text.
    if (SUCCEEDED(acquire->SelectImageFile(buffer, nullptr, nullptr, plat::HandleFromWidget(Dialog()), FALSE)))
        Item<QLineEdit>(kPicturePathEdit)->setText(QString::fromStdString(buffer));
}

// Unlike the image page, this scans into a file and takes only its path, so the dialog never holds
// picture bytes. The buffer starts empty because no earlier path is offered.
void CImageSettingsDlg::OnScanPicture()
{
    auto acquire = BackgroundImageAcquisition();
    if (!acquire) return;
    char buffer[QOR_PATH_BUFFER] = {};
    if (SUCCEEDED(acquire->AcquireImageToFile(buffer, nullptr, nullptr, plat::HandleFromWidget(Dialog()), FALSE)))
        Item<QLineEdit>(kPicturePathEdit)->setText(QString::fromStdString(buffer));
}

// Reads the checked fields into locals and assigns the members only after the last check, so a
// refused OK leaves them all as they were. The first bad field throws, which ends the checks and
// returns false.
bool CImageSettingsDlg::OnOK()
{
    plat::DataExchange dx(plat::HandleFromWidget(Dialog()), true);
    int adjustments[2] = {};
    double margins[4] = {};
    const std::string path = Item<QLineEdit>(kPicturePathEdit)->text().toStdString();
    try {
        for (int which = 0; which < 2; ++which) {
            auto* edit = Item<QLineEdit>(kAdjustmentEdits[which]);
            // Names the edit that a failure in the next check refers to, so it has to precede that
            // check.
            dx.PrepareCtrl(plat::HandleFromWidget(edit));
            bool ok = false;
            // Judges the text of the edit, not the spin button's position: after typing letters
            // the spin button still holds its last number. Empty text fails as well, since toInt
            // then clears ok.
            adjustments[which] = edit->text().trimmed().toInt(&ok);
            if (!ok || adjustments[which] < 0 || adjustments[which] > 100) FailIntegerRange(&dx, 0, 100);
        }
        for (int i = 0; i < 4; ++i) {
            auto* edit = Item<QLineEdit>(kBgMarginEdits[i]);
            dx.PrepareCtrl(plat::HandleFromWidget(edit));
            if (!ParseNumber(edit->text().toStdString(), &margins[i])) FailNotANumber(&dx);
        }
        // Checked for a plain colour too, because StoreInto writes the path for either kind.
        dx.PrepareCtrl(plat::HandleFromWidget(Item<QLineEdit>(kPicturePathEdit)));
        if (!PathFitsField(path, sizeof(BackgroundBlock::picturePath) - 1, Dialog())) dx.Fail();
    } catch (const plat::DataExchangeFailure&) {
        return false;
    }
    m_kind = Item<QRadioButton>(kPictureRadio)->isChecked() ? 1 : 0;
    m_colour = m_colourButton.m_color;
    m_applyTo = Item<QComboBox>(kApplyToCombo)->currentIndex();
    // The item positions are the values that StoreInto later writes into the block.
    m_shownIn = Item<QComboBox>(kShownInCombo)->currentIndex();
    m_kept = Item<QComboBox>(kKeptCombo)->currentIndex();
    m_placement = Item<QComboBox>(kPlacementCombo)->currentIndex();
    m_colourMode = Item<QComboBox>(kColourModeCombo)->currentIndex();
    m_brightness = adjustments[0];
    m_contrast = adjustments[1];
    std::copy(std::begin(margins), std::end(margins), std::begin(m_margins));
    m_path = path;
    m_print = Item<QCheckBox>(kPrintCheck)->isChecked() ? TRUE : FALSE;
    return true;
}
