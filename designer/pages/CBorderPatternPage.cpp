/*
 * Edits border, rounding, line and fill of the selected rectangles on one shared page. Fill reads
 * the first object and merges the rest, DoDataExchange carries the result to the controls and
 * back, and Apply writes it into one object at a time. Objects that differ are shown as undecided:
 * 2 for sides, corners and rounding, -1 for line and fill values, and an empty box for the radius.
 * Apply leaves undecided values as each object has them. The border picker holds its own copy of
 * sides, corners and rounding while the page is open.
 */
#include "designer/pages/CBorderPatternPage.h"

#include "common/DialogNumber.h"
#include "common/VlxObjectBase.h"
#include "designer/model/DesignerHost.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/DisplayUnits.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/RectBlocks.h"
#include "services/utility/api/QorUtility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBorderLineColor = 1098;
constexpr int kBorderPatternColor = 1099;
constexpr int kBorderFillColor = 1100;
constexpr int kBorderPattern = 1102;
constexpr int kBorderPicker = 1103;
constexpr int kBorderStyleCombo = 1122;
constexpr int kBorderWidthCombo = 1123;
constexpr int kRoundedCheck = 1193;
constexpr int kRadiusEdit = 1047;
constexpr int kRadiusUnitLabel = 1037;
constexpr UINT kBorderNoFillCaption = 40071;
// These limits are in document units; Fill converts them to the display unit before they are
// compared with the user's input.
constexpr LONG kRadiusLowest = 10;
constexpr LONG kRadiusHighest = 5000;
// Mask bits of the sides (left, top, right, bottom) and corners in the page's order.
constexpr uint32_t kSideBits[4] = {kSideLeft, kSideTop, kSideRight, kSideBottom};
// The position in this table is also the index in m_corners and in the picker's array, which are
// copied element by element. Reordering it would attach a corner's state to another corner.
constexpr uint32_t kCornerBits[4] = {kCornerTopLeft, kCornerTopRight, kCornerBottomLeft, kCornerBottomRight};

void ApplyBorderPatternPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CBorderPatternPage*>(CFormObjectAttrPage::SharedPage(kPageBorderPattern));
    if (dialog && page) page->Apply(dialog, object);
}

bool ReadRectData(CVlxObjectBase* object, RectData* data)
{
    auto style = QueryObjectInterface<IRectStyle>(object, IID_IRectStyle);
    return style && SUCCEEDED(style->GetRectData(data));
}

} // namespace

CBorderPatternPage::CBorderPatternPage()
    : CFormObjectAttrPage(kPageBorderPattern, 172, "Border", &ApplyBorderPatternPageTo)
{
}

void InitBorderPatternPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CBorderPatternPage*>(CFormObjectAttrPage::SharedPage(kPageBorderPattern));
    // Fill returns false when the first object has no rectangle data, and the page is then not
    // added to the sheet.
    if (!page || objects.empty() || !page->Fill(objects, sheet->Document())) return;
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

bool CBorderPatternPage::Fill(const VlxObjectList& objects, IFileComponent* document)
{
    RectData data;
    if (!ReadRectData(objects.front(), &data)) return false;
    m_unit = DocumentUnit(document);
    m_radiusMax = ToDisplay(document, kRadiusHighest);
    m_radiusMin = ToDisplay(document, kRadiusLowest);
    // Turns the mask bits into one 0 or 1 per side and corner, so that each can be merged and
    // changed separately.
    const auto read = [&](const RectData& d, LONG sides[4], LONG corners[4]) {
        for (int i = 0; i < 4; ++i) {
            sides[i] = (d.rect.sides & kSideBits[i]) ? 1 : 0;
            corners[i] = (d.rect.corners & kCornerBits[i]) ? 1 : 0;
        }
    };
    read(data, m_sides, m_corners);
    m_rounded = data.rect.rounding ? 1 : 0;
    m_radius = ToDisplay(document, data.rect.radiusX);
    // One object always has a radius to show; the loop below withdraws it as soon as another
    // object differs.
    m_radiusGiven = TRUE;
    // Reads the line block as a row of LONGs, so it relies on that block having the same layout as
    // the record LineValues expects.
    m_line = LineValues::FromRecord(reinterpret_cast<const LONG*>(&data.line));
    m_patternColor = static_cast<LONG>(data.fill.foreground);
    m_fillColor = data.fill.background;
    m_patternKey = data.fill.pattern;
    for (size_t i = 1; i < objects.size(); ++i) {
        // Objects without rectangle data are skipped, so they do not make a value undecided.
        if (!ReadRectData(objects[i], &data)) continue;
        LONG sides[4], corners[4];
        read(data, sides, corners);
        for (int s = 0; s < 4; ++s) {
            // Here 2 stands for differing values, because 0 and 1 are both real states of a side
            // or corner.
            MergeValue(m_sides[s], sides[s], 2);
            MergeValue(m_corners[s], corners[s], 2);
        }
        MergeValue(m_rounded, data.rect.rounding ? 1 : 0, 2);
        // Compared in display units, the same form in which the radius is shown and edited.
        if (ToDisplay(document, data.rect.radiusX) != m_radius) m_radiusGiven = FALSE;
        m_line.Merge(reinterpret_cast<const LONG*>(&data.line));
        MergeValue(m_patternColor, static_cast<LONG>(data.fill.foreground));
        MergeValue(m_fillColor, data.fill.background);
        MergeValue(m_patternKey, data.fill.pattern);
    }
    m_initialised = TRUE;
    return true;
}

void CBorderPatternPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    // The shared page may still hold values from another selection, so nothing is written unless
    // this sheet shows it.
    if (!sheet->HasPage(this)) return;
    auto style = QueryObjectInterface<IRectStyle>(object, IID_IRectStyle);
    RectData data;
    // Starts from the object's own data, so whatever the page leaves undecided is written back
    // unchanged.
    if (!style || FAILED(style->GetRectData(&data))) return;
    data.rect.frameFlag = 1;
    for (int i = 0; i < 4; ++i) {
        // A value of 2 matches neither test and leaves the bit alone. With m_sides = {1, 0, 2, 2}
        // the left bit is set, the top bit cleared, and right and bottom stay as they were.
        if (m_sides[i] == 1) data.rect.sides |= kSideBits[i];
        if (m_sides[i] == 0) data.rect.sides &= ~kSideBits[i];
        if (m_corners[i] == 1) data.rect.corners |= kCornerBits[i];
        if (m_corners[i] == 0) data.rect.corners &= ~kCornerBits[i];
    }
    if (m_rounded != 2) data.rect.rounding = m_rounded;
    // The page has a single radius, so both axes get the same converted value. With the box left
    // empty, m_radiusGiven is false and both keep their old values.
    if (m_radiusGiven) data.rect.radiusY = data.rect.radiusX = FromDisplay(sheet->Document(), m_radius);
    m_line.WriteTo(reinterpret_cast<LONG*>(&data.line));
    if (m_patternColor != -1) data.fill.foreground = static_cast<uint32_t>(m_patternColor);
    if (m_fillColor != -1) data.fill.background = m_fillColor;
    if (m_patternKey >= 0) data.fill.pattern = m_patternKey;
    style->SetRectData(&data);
}

void CBorderPatternPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    // The control spans columns 1 and 2, because the radius row needs three columns: check box,
    // edit and unit.
    auto addRow = [&](int row, const char* label, QWidget* control) {
        grid->addWidget(new QLabel(QObject::tr(label), page), row, 0);
        grid->addWidget(control, row, 1, 1, 2);
    };
    m_borderPicker.CreateButton(page, kBorderPicker);
    addRow(0, "&Border:", m_borderPicker.GetWidget());
    auto* rounded = new QCheckBox(QObject::tr("&Rounded corners"), page);
    rounded->setObjectName(QString::number(kRoundedCheck));
    grid->addWidget(rounded, 1, 0);
    auto* radius = new QLineEdit(page);
    radius->setObjectName(QString::number(kRadiusEdit));
    grid->addWidget(radius, 1, 1);
    auto* unit = new QLabel(page);
    unit->setObjectName(QString::number(kRadiusUnitLabel));
    grid->addWidget(unit, 1, 2);
    addRow(2, "Line &style:", m_styleCombo.CreateCombo(page, kBorderStyleCombo));
    addRow(3, "Line &width:", m_widthCombo.CreateCombo(page, kBorderWidthCombo));
    m_lineColorButton.CreateButton(page, kBorderLineColor);
    addRow(4, "Line &color:", m_lineColorButton.GetWidget());
    m_fillColorButton.CreateButton(page, kBorderFillColor);
    addRow(5, "&Fill color:", m_fillColorButton.GetWidget());
    m_patternButton.CreateButton(page, kBorderPattern);
    addRow(6, "&Pattern:", m_patternButton.GetWidget());
    m_patternColorButton.CreateButton(page, kBorderPatternColor);
    addRow(7, "Pattern c&olor:", m_patternColorButton.GetWidget());
    grid->setRowStretch(8, 1);
    m_styleCombo.Fill(FALSE);
    m_widthCombo.Fill();
    // Connected after the combos are filled, so the entries added above do not count as a change
    // by the user.
    ConnectStyleAndWidth(m_styleCombo, m_widthCombo, [this] { Changed(); });
    // The clicked signal comes only from the user, not from setting the state in code. Loading an
    // undecided check box therefore does not run OnRoundedClicked, which would replace the 2 with
    // 0 or 1.
    QObject::connect(rounded, &QCheckBox::clicked, page, [this] { OnRoundedClicked(); });
    QObject::connect(radius, &QLineEdit::textChanged, page, [this] { Changed(); });
}

void CBorderPatternPage::DoDataExchange(plat::DataExchange* dx)
{
    ExchangeComboIndex(dx, m_styleCombo.Combo(), m_line.style);
    ExchangeComboIndex(dx, m_widthCombo.Combo(), m_line.widthIndex);
    CColorButton* buttons[3] = {&m_lineColorButton, &m_patternColorButton, &m_fillColorButton};
    LONG* values[3] = {&m_line.color, &m_patternColor, &m_fillColor};
    auto* rounded = Item<QCheckBox>(kRoundedCheck);
    auto* radius = Item<QLineEdit>(kRadiusEdit);
    // Loading ends with its own return, so the code after this block runs only when the controls
    // are being saved.
    if (!dx->m_bSaveAndValidate) {
        for (int i = 0; i < 3; ++i) buttons[i]->m_color = *values[i];
        m_patternButton.m_key = m_patternKey;
        std::copy(std::begin(m_sides), std::end(m_sides), std::begin(m_borderPicker.m_sides));
        std::copy(std::begin(m_corners), std::end(m_corners), std::begin(m_borderPicker.m_corners));
        m_borderPicker.m_rounded = m_rounded;
        m_borderPicker.m_severalObjects = m_single ? 0 : 1;
        // ExchangeCheck works on an int, while m_rounded is a LONG, so a local copy is passed.
        int check = static_cast<int>(m_rounded);
        ExchangeCheck(dx, rounded, check);
        radius->setText(m_radiusGiven ? DialogNumberText(m_radius) : QString());
        return;
    }
    for (int i = 0; i < 3; ++i) *values[i] = buttons[i]->m_color;
    m_patternKey = m_patternButton.m_key;
    // The picker's copies are the ones the user edits, so saving takes sides and corners from
    // there.
    std::copy(std::begin(m_borderPicker.m_sides), std::end(m_borderPicker.m_sides), std::begin(m_sides));
    std::copy(std::begin(m_borderPicker.m_corners), std::end(m_borderPicker.m_corners), std::begin(m_corners));
    // The picker keeps the rounded value, 2 until the user clicks the check box.
    m_rounded = m_borderPicker.m_rounded;
    const std::string text = radius->text().left(32).toStdString();
    double value = 0;
    // Text that is not a number is refused rather than read as a radius of 0.
    if (!text.empty() && !ParseNumber(text, &value)) FailNotANumber(dx);
    // An empty box means that no radius is given, which is how Apply knows to keep the radius of
    // each object.
    m_radiusGiven = text.empty() ? FALSE : TRUE;
    m_radius = value;
    // With several objects an empty box leaves value at 0 and skips the range check, so differing
    // radii can stay as they are. With one object the check always runs.
    if (m_single || value != 0) ValidateLength(dx, value, m_radiusMin, m_radiusMax, m_unit);
}

void CBorderPatternPage::OnShowPage()
{
    Item<QLabel>(kRadiusUnitLabel)->setText(QString::fromStdString(UnitLabel(m_unit)));
    const QFont font = GetWidget()->font();
    m_patternButton.m_font = font;
    m_fillColorButton.m_font = font;
    m_fillColorButton.m_caption = DesignerString(kBorderNoFillCaption);
    // Only several objects can disagree about rounding, so the third state is offered only then.
    if (!m_single) Item<QCheckBox>(kRoundedCheck)->setTristate(true);
    m_borderPicker.m_onModified = [this] { Changed(); };
    // The picker gets the utility component only if there is a designer host; otherwise its member
    // is left as it is.
    if (const DesignerHost* host = GetDesignerHost()) m_borderPicker.m_utility = host->UtilityComponent();
    // The radius can be edited only while the box is fully checked; the undecided state keeps it
    // disabled.
    Item<QLineEdit>(kRadiusEdit)->setEnabled(Item<QCheckBox>(kRoundedCheck)->checkState() == Qt::Checked);
}

void CBorderPatternPage::OnRoundedClicked()
{
    const Qt::CheckState state = Item<QCheckBox>(kRoundedCheck)->checkState();
    Item<QLineEdit>(kRadiusEdit)->setEnabled(state == Qt::Checked);
    m_borderPicker.m_rounded = state == Qt::Unchecked ? 0 : 1;
    // Rounding with every corner off would change nothing, so all four are switched on: {0, 0, 0,
    // 0} becomes {1, 1, 1, 1}. One corner at 1 or 2 is enough to leave the user's choice alone.
    if (state == Qt::Checked &&
        std::all_of(std::begin(m_corners), std::end(m_corners), [](LONG c) { return c == 0; })) {
        std::fill(std::begin(m_corners), std::end(m_corners), 1);
        // The picker's copy has to change as well, because saving copies it back over m_corners.
        std::fill(std::begin(m_borderPicker.m_corners), std::end(m_borderPicker.m_corners), 1);
    }
    // The picker's members were set directly, so it is asked to repaint with the new state.
    m_borderPicker.Invalidate();
    Changed();
}

plat::LRESULT CBorderPatternPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == PKN_CHANGED) {
        // Choosing the plain pattern disables the pattern colour button, and choosing another one
        // enables it again.
        if (plat::LOWORD(wParam) == kBorderPattern)
            m_patternColorButton.GetWidget()->setEnabled(m_patternButton.m_key != kPlainPattern);
        Changed();
        return 0;
    }
    // Messages other than a picker's change notification keep the base page's handling.
    return CFormObjectAttrPage::WindowProc(message, wParam, lParam);
}
