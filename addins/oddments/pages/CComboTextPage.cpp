/*
 * Edits the cells of one comb through a working copy, m_model, and shows the values of the
 * selected cells in the controls. Fill must run before the dialog opens, as it supplies the
 * document, the cells, the unit and the radius limits; OnInitDialog then builds and loads the
 * controls. User edits go straight into m_model, while m_values holds what was last collected from
 * it, plus the picker buttons' choices. A new selection in the preview collects and loads again.
 * OnApply notifies the sheet, which is where the working cells leave the page.
 */
#include "addins/oddments/pages/CComboTextPage.h"

#include "addins/oddments/AddInIcons.h"
#include "addins/oddments/AddInStrings.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/comb/CCombKind.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "common/DialogNumber.h"
#include "common/HelpPaths.h"
#include "common/RangeValidation.h"
#include "document/api/IFileComponent.h"
#include "platform/core/ModuleState.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"
#include "services/utility/api/QorUtility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

#include <utility>
#include <vector>

namespace {

constexpr UINT kCombRangePrompt = 0xF113;
// Both radius limits are in the document's internal units; Fill converts them to display units
// before they are compared with typed text.
constexpr LONG kCombRoundMaxUnits = 5000;
constexpr LONG kCombRoundMinUnits = 10;
constexpr int kCombToolBarId = 10000;
constexpr uint32_t kCombToolBitmap = 411; // append, insert, delete
constexpr int kCombPreviewId = 1;
constexpr double kCombDialogFontPoints = 7;

const plat::ModuleStrings kCombPageStrings("Oddments",
                                           {{kCombRangePrompt, "Please enter a number between %1 and %2."}});

// Dialog units of the page's font to pixels.
QRect CombDialogRect(int x, int y, int width, int height)
{
    // Multiplying before dividing keeps the fraction in integer arithmetic: 212 by 26 dialog units
    // become 318 by 42 pixels, while 3 / 2 worked out first would be 1.
    return QRect(x * 3 / 2, y * 13 / 8, width * 3 / 2, height * 13 / 8);
}

template <class Widget>
Widget* CombPlace(QWidget* page, Widget* widget, int id, int x, int y, int width, int height)
{
    // Sets parent, name and position together. The object name is what ControlById searches for,
    // so a widget placed with id -1, such as a label, can't be looked up later.
    widget->setParent(page);
    if (id != -1) widget->setObjectName(ControlName(id));
    widget->setGeometry(CombDialogRect(x, y, width, height));
    return widget;
}

// A label whose mnemonic goes to the control buddyId (placed later).
QLabel* CombPlaceLabel(QWidget* page, const char* text, int x, int y, int width, int height, bool right = false)
{
    auto* label = CombPlace(page, new QLabel(QString::fromUtf8(text)), -1, x, y, width, height);
    if (right) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void SetCombCheck(QCheckBox* box, int state)
{
    // States are 0 for off, 1 for on and 2 for mixed. Signals are blocked so that loading a value
    // isn't taken for a change, and the third state exists just while the value is mixed, so a
    // click can't bring it about otherwise.
    const QSignalBlocker block(box);
    box->setTristate(state == 2);
    box->setCheckState(state == 2 ? Qt::PartiallyChecked : state ? Qt::Checked : Qt::Unchecked);
}

int CombCheckOf(const QCheckBox* box)
{
    // The reverse of SetCombCheck, with the same 0, 1 and 2.
    return box->checkState() == Qt::PartiallyChecked ? 2 : box->checkState() == Qt::Checked ? 1 : 0;
}

} // namespace

// m_preview keeps references to m_model and m_textFormat. Both are declared before it in the
// class, so they are constructed first and destroyed after it; keep that order.
CComboTextPage::CComboTextPage() : CPropertyPage(kTemplateId, AddInString(kStrComb)), m_preview(m_model, m_textFormat)
{
    m_flags |= plat::PSP_HASHELP;
}

CComboTextPage::~CComboTextPage() = default;

// Prepares the page from the selection and fails with E_FAIL unless it is exactly one comb that
// has a document. The page's fields are written after these checks, so a refused selection leaves
// the page as it was.
HRESULT CComboTextPage::Fill(plat::CPropertyPage& base, const VlxPtrList& selection)
{
    auto& page = static_cast<CComboTextPage&>(base);
    if (selection.size() != 1 || !selection.front()) return E_FAIL;
    plat::ComPtr<IComboTextAddIn> comb;
    // The list holds untyped pointers, which are taken as IUnknown. The reference from
    // QueryInterface belongs to comb and is released on return.
    static_cast<IUnknown*>(selection.front())->QueryInterface(IID_IComboTextAddIn, comb.PutVoid());
    if (!comb) return E_FAIL;
    // Only this server implements the comb interface.
    IFileComponent* document = static_cast<CCombKind*>(comb.Get())->Document();
    if (!document) return E_FAIL;
    // The pointer is kept without a reference, so the document must stay alive as long as the page
    // uses it.
    page.m_document = document;
    page.m_model.Reset(static_cast<CCombKind*>(comb.Get())->Cells());
    document->GetUnit(&page.m_unit);
    document->ToDisplayUnits(kCombRoundMaxUnits, &page.m_roundMax, 3);
    document->ToDisplayUnits(kCombRoundMinUnits, &page.m_roundMin, 3);
    std::string text;
    page.m_textFormat = TextFormat{};
    // Null is passed for the style parts the page doesn't need. The format is filled in place,
    // which the preview sees through its reference; the text is dropped.
    comb->GetCombStyle(nullptr, nullptr, nullptr, reinterpret_cast<uint8_t*>(&page.m_textFormat), &text, nullptr);
    // The controls don't exist yet, so this gathers the values without loading them; OnInitDialog
    // does that later.
    page.Collect(true);
    page.m_utility = document->GetImageComponent();
    page.m_preview.m_changed = false;
    return S_OK;
}

QWidget* CComboTextPage::Control(int id) const { return ControlById<QWidget>(GetWidget(), id); }

// Reads the selected cells' common values from the model into m_values, and after the initial call
// also refreshes the controls.
void CComboTextPage::Collect(bool initial)
{
    m_values = m_model.Collect();
    if (!initial) LoadControls();
}

// The controls must be built first, since the later steps look them up or fill them. The values
// were gathered by Fill and are only loaded here.
BOOL CComboTextPage::OnInitDialog()
{
    BuildControls();
    if (auto* unit = ControlById<QLabel>(GetWidget(), kUnitLabel)) unit->setText(m_unit == 1 ? "inch" : "cm");
    m_lineStyle.Fill(FALSE);
    m_lineWeight.Fill();
    m_fillColor.m_caption = AddInString(kStrNoFill);
    m_borderButton.SetOwnerPage(GetSafeHwnd());
    m_borderButton.m_utility = m_utility;
    for (CDropDownButton* button :
         std::initializer_list<CDropDownButton*>{&m_lineColor, &m_patternColor, &m_fillColor, &m_pattern})
        button->SetOwner(GetSafeHwnd());
    m_preview.m_onSelectionChanged = [this] { AfterSelectionChange(); };
    LoadControls();
    UpdateScrollBar();
    m_model.m_firstVisible = 0;
    // Comes last so that the page opens unmodified, whatever marks the setup above has left.
    SetModified(FALSE);
    return TRUE;
}

void CComboTextPage::BuildControls()
{
    QWidget* page = GetWidget();
    // The whole page is 220 by 218 dialog units, which makes 330 by 354 pixels.
    page->setMinimumSize(CombDialogRect(0, 0, 220, 218).size());
    // The template's positions are made for a small dialog font.
    QFont font = page->font();
    font.setPointSizeF(kCombDialogFontPoints);
    page->setFont(font);
    // A label is made before the control its mnemonic leads to, so the pairs are collected here
    // and joined once the controls exist.
    std::vector<std::pair<QLabel*, int>> buddies;
    auto label = [&](const char* text, int buddy, int x, int y, int width, int height, bool right = false) {
        buddies.emplace_back(CombPlaceLabel(page, text, x, y, width, height, right), buddy);
    };
    label("&Elements:", kPreviewFrame, 4, 4, 46, 9);
    auto* toolFrame = CombPlace(page, new QLabel, kToolBarFrame, 163, 2, 50, 15);
    toolFrame->setFrameStyle(QFrame::Box);
    // The order must match the pictures in the bitmap, since a button's position in this table
    // also picks its image cell.
    const std::pair<int, const char*> tools[] = {
        {ID_COMB_APPEND, "Append"}, {ID_COMB_INSERT, "Insert"}, {ID_COMB_DELETE, "Delete"}};
    const QImage& toolImages = AddInIconBitmap(kCombToolBitmap);
    for (size_t i = 0; i < std::size(tools); ++i) {
        auto* button = new QToolButton(toolFrame);
        button->setObjectName(ControlName(tools[i].first));
        button->setToolTip(QString::fromUtf8(tools[i].second));
        const int cell = static_cast<int>(i) * kIconCellWidth;
        button->setIcon(QPixmap::fromImage(toolImages.copy(cell, 0, kIconCellWidth, kIconCellHeight)));
        button->setIconSize(QSize(kIconCellWidth, kIconCellHeight));
        button->setGeometry(static_cast<int>(i) * 24, 0, 24, toolFrame->height());
        // Copied so that the click handler holds the id by value; the table is gone when the
        // handler runs.
        const int id = tools[i].first;
        QObject::connect(button, &QToolButton::clicked, page, [this, id] { OnToolBar(id); });
    }
    auto* previewFrame = CombPlace(page, new QWidget, kPreviewFrame, 4, 19, 212, 26);
    // The preview is a platform window placed inside a plain Qt widget and fills it, 318 by 42
    // pixels.
    m_preview.Create("", plat::WS_CHILD | plat::WS_VISIBLE,
                     plat::Rect{0, 0, previewFrame->width(), previewFrame->height()},
                     plat::HandleFromWidget(previewFrame), kCombPreviewId);
    auto* scroll = CombPlace(page, new QScrollBar(Qt::Horizontal), kScrollBar, 4, 44, 212, 9);
    // Scrolling changes just the first visible cell, not the selection, so a repaint is enough and
    // the page isn't marked as modified.
    QObject::connect(scroll, &QScrollBar::valueChanged, page, [this](int value) {
        m_model.m_firstVisible = value;
        m_preview.Invalidate(false);
    });
    // Group boxes are siblings of the controls within their outline, not parents. Lowering them
    // keeps them behind those controls.
    CombPlace(page, new QGroupBox("Line"), -1, 5, 56, 93, 69)->lower();
    label("&Style:", kLineStyle, 13, 70, 26, 8, true);
    CombPlace(page, m_lineStyle.CreateCombo(page, kLineStyle), kLineStyle, 46, 69, 44, 12);
    label("&Color:", kLineColor, 13, 88, 26, 8, true);
    m_lineColor.CreateButton(page, kLineColor);
    CombPlace(page, m_lineColor.GetWidget(), kLineColor, 46, 86, 44, 13);
    label("&Weight:", kLineWeight, 13, 107, 26, 8, true);
    CombPlace(page, m_lineWeight.CreateCombo(page, kLineWeight), kLineWeight, 46, 104, 44, 12);
    CombPlace(page, new QGroupBox("Pattern"), -1, 101, 56, 113, 69)->lower();
    label("&Pattern:", kPattern, 106, 70, 26, 8, true);
    m_pattern.CreateButton(page, kPattern);
    CombPlace(page, m_pattern.GetWidget(), kPattern, 139, 69, 69, 13);
    label("Patter&n Color:", kPatternColor, 106, 88, 44, 8, true);
    m_patternColor.CreateButton(page, kPatternColor);
    CombPlace(page, m_patternColor.GetWidget(), kPatternColor, 163, 86, 45, 13);
    label("&Fill Color:", kFillColor, 106, 107, 44, 8, true);
    m_fillColor.CreateButton(page, kFillColor);
    CombPlace(page, m_fillColor.GetWidget(), kFillColor, 163, 104, 45, 13);
    CombPlace(page, new QGroupBox("&Border"), -1, 5, 126, 210, 55)->lower();
    m_borderButton.CreateButton(page, kBorder);
    CombPlace(page, m_borderButton.GetWidget(), kBorder, 14, 140, 58, 34);
    auto* rounded = CombPlace(page, new QCheckBox("R&ounded"), kRounded, 81, 141, 45, 10);
    auto* radius = CombPlace(page, new QLineEdit, kRadius, 146, 139, 33, 13);
    // The text is a placeholder; OnInitDialog replaces it with "inch" or "cm".
    CombPlace(page, new QLabel("Static"), kUnitLabel, 185, 141, 18, 8);
    label("&Height:", kToothHeight, 82, 163, 26, 8);
    auto* tooth = CombPlace(page, new QComboBox, kToothHeight, 113, 161, 39, 12);
    // The model stores the index, so the order is part of the data: index 2 is "3/8", and the
    // preview shows (2 + 1) * 0.125 of the slot's height.
    tooth->addItems({"1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8", "FULL"});
    CombPlace(page, new QGroupBox("Text"), -1, 5, 182, 210, 33)->lower();
    auto* prefill = CombPlace(page, new QCheckBox("P&refill"), kPrefill, 15, 195, 32, 10);
    auto* prefillText = CombPlace(page, new QLineEdit, kPrefillText, 54, 194, 78, 13);
    prefillText->setMaxLength(kCombPrefillTextLimit);
    label("&Length:", kLength, 141, 196, 26, 8);
    auto* length = CombPlace(page, new QLineEdit, kLength, 172, 194, 35, 13);
    for (const auto& [caption, id] : buddies) caption->setBuddy(Control(id));

    // The activated signal comes from a user's choice and not from SetCurSel, so loading doesn't
    // run this. A style past the first entry puts the weight back to its first entry, and the
    // weight handler does the reverse; choosing entry 0 leaves the other list alone.
    QObject::connect(m_lineStyle.Combo(), &QComboBox::activated, page, [this](int index) {
        if (index > 0) m_lineWeight.SetCurSel(0);
        m_model.SetLineStyle(index);
        Edited();
    });
    QObject::connect(m_lineWeight.Combo(), &QComboBox::activated, page, [this](int index) {
        if (index > 0) m_lineStyle.SetCurSel(0);
        m_model.SetLineWeight(index);
        Edited();
    });
    QObject::connect(tooth, &QComboBox::activated, page, [this](int index) {
        m_model.SetToothHeight(index);
        Edited();
    });
    QObject::connect(rounded, &QCheckBox::clicked, page, [this] { OnRoundedClicked(); });
    QObject::connect(prefill, &QCheckBox::clicked, page, [this] { OnPrefillClicked(); });
    QObject::connect(prefillText, &QLineEdit::textEdited, page, [this](const QString& text) {
        m_model.SetPrefillText(text.toStdString());
        Edited();
    });
    QObject::connect(length, &QLineEdit::textEdited, page, [this](const QString& text) {
        // The model decides whether the text is a usable length; refused text stays in the field
        // but doesn't mark the page as changed.
        if (m_model.SetLength(text.trimmed().toStdString())) Edited(false);
    });
    QObject::connect(radius, &QLineEdit::textEdited, page, [this] { OnRadiusEdited(); });
}

// Copies m_values into the controls. It returns at once when the window or its controls haven't
// been built, so it may be called early.
void CComboTextPage::LoadControls()
{
    if (!GetWidget() || !Control(kLength)) return;
    m_lineStyle.SetCurSel(m_values.lineStyle);
    m_lineWeight.SetCurSel(m_values.lineWeight);
    if (auto* tooth = ControlById<QComboBox>(GetWidget(), kToothHeight)) {
        const QSignalBlocker block(tooth);
        tooth->setCurrentIndex(m_values.toothHeight);
    }
    // The picker buttons take their values as plain member writes, which is why they are
    // invalidated together at the end.
    m_lineColor.m_color = m_values.lineColor;
    m_patternColor.m_color = m_values.patternColor;
    m_fillColor.m_color = m_values.fillColor;
    m_pattern.m_key = m_values.pattern;
    m_borderButton.m_sides[CBorderPickerButton::kLeft] = m_values.sideLeft;
    m_borderButton.m_sides[CBorderPickerButton::kTop] = m_values.sideTop;
    m_borderButton.m_sides[CBorderPickerButton::kRight] = m_values.sideRight;
    m_borderButton.m_sides[CBorderPickerButton::kBottom] = m_values.sideBottom;
    m_borderButton.m_rounded = m_values.rounded;
    std::copy(std::begin(m_values.corners), std::end(m_values.corners), std::begin(m_borderButton.m_corners));
    SetCombCheck(ControlById<QCheckBox>(GetWidget(), kRounded), m_values.rounded);
    SetCombCheck(ControlById<QCheckBox>(GetWidget(), kPrefill), m_values.prefill);
    auto setText = [&](int id, const std::string& text) {
        auto* edit = ControlById<QLineEdit>(GetWidget(), id);
        const QSignalBlocker block(edit);
        edit->setText(QString::fromStdString(text));
    };
    setText(kRadius, RadiusText());
    setText(kPrefillText, m_values.prefillText);
    // When the length isn't known the field stays empty, so no number is shown that the cells may
    // not share.
    setText(kLength, m_values.lengthKnown ? std::to_string(m_values.length) : std::string());
    UpdateEnables();
    for (plat::Window* window :
         std::initializer_list<plat::Window*>{&m_lineColor, &m_patternColor, &m_fillColor, &m_pattern, &m_borderButton})
        window->Invalidate(false);
}

// Gives the corner radius in display units, or an empty text when it isn't known. OnRadiusEdited
// and OnKillActive both pass over an empty field, so an unknown radius isn't written back or
// refused.
std::string CComboTextPage::RadiusText() const
{
    if (!m_values.roundKnown) return {};
    double display = 0;
    if (m_document) m_document->ToDisplayUnits(m_values.roundHeight, &display, 3);
    return DialogNumberText(display).toStdString();
}

// Prefill decides between two fields: 1 enables the text, 0 enables the length, and the mixed
// state 2 disables both. The pattern colour has no use with the plain pattern.
void CComboTextPage::UpdateEnables()
{
    if (QWidget* colour = m_patternColor.GetWidget()) colour->setEnabled(m_values.pattern != kPlainPattern);
    if (QWidget* fill = m_fillColor.GetWidget()) fill->setEnabled(true);
    if (QWidget* text = Control(kPrefillText)) text->setEnabled(m_values.prefill == 1);
    if (QWidget* length = Control(kLength)) length->setEnabled(m_values.prefill == 0);
}

void CComboTextPage::UpdateScrollBar()
{
    auto* scroll = ControlById<QScrollBar>(GetWidget(), kScrollBar);
    if (!scroll) return;
    // Narrowing the range can move the bar's value and emit valueChanged, whose handler would
    // overwrite m_firstVisible before it is shown below.
    const QSignalBlocker block(scroll);
    scroll->setRange(0, m_model.ScrollMax());
    scroll->setEnabled(m_model.ScrollEnabled());
    if (m_model.ScrollEnabled()) scroll->setValue(m_model.m_firstVisible);
}

// Takes the picker buttons' choices back into m_values, as OnCommand needs before it passes them
// to the model. The rounded state isn't copied, because ApplyBorder reads it from the check box.
void CComboTextPage::SaveButtons()
{
    m_values.lineColor = m_lineColor.m_color;
    m_values.patternColor = m_patternColor.m_color;
    m_values.fillColor = m_fillColor.m_color;
    m_values.pattern = m_pattern.m_key;
    m_values.sideLeft = m_borderButton.m_sides[CBorderPickerButton::kLeft];
    m_values.sideTop = m_borderButton.m_sides[CBorderPickerButton::kTop];
    m_values.sideRight = m_borderButton.m_sides[CBorderPickerButton::kRight];
    m_values.sideBottom = m_borderButton.m_sides[CBorderPickerButton::kBottom];
    std::copy(std::begin(m_borderButton.m_corners), std::end(m_borderButton.m_corners), std::begin(m_values.corners));
}

// Marks an edit in two places: the sheet's modified state, and m_changed, from which
// AfterSelectionChange restores that state. Pass false for edits that don't show in the strip.
void CComboTextPage::Edited(bool repaint)
{
    SetModified(TRUE);
    m_preview.m_changed = true;
    if (repaint) m_preview.Invalidate(false);
}

void CComboTextPage::AfterSelectionChange()
{
    Collect(false);
    const bool several = m_model.m_selection.size() >= 2;
    for (int id : {kPrefill, kRounded}) {
        auto* box = ControlById<QCheckBox>(GetWidget(), id);
        const int state = id == kPrefill ? m_values.prefill : m_values.rounded;
        // With fewer than two cells selected there is nothing to be mixed, so state 2 is shown as
        // unchecked.
        if (box) SetCombCheck(box, several ? state : (state == 2 ? 0 : state));
    }
    // Selecting cells is no edit in itself; the modified mark follows whether anything was changed
    // since the last apply.
    SetModified(m_preview.m_changed ? TRUE : FALSE);
}

// Sends the whole border to the selected cells: rounding from the check box, sides and corners
// from m_values, which must be current. A mixed box counts as rounded, since its state 2 isn't 0.
// The sides go in the order left, top, right, bottom.
void CComboTextPage::ApplyBorder()
{
    const int sides[4] = {m_values.sideLeft, m_values.sideTop, m_values.sideRight, m_values.sideBottom};
    auto* rounded = ControlById<QCheckBox>(GetWidget(), kRounded);
    m_model.ApplyBorder(rounded && CombCheckOf(rounded) != 0, sides, m_values.corners);
}

void CComboTextPage::OnRoundedClicked()
{
    auto* box = ControlById<QCheckBox>(GetWidget(), kRounded);
    // The click has settled the value, so the third state is dropped and later clicks just switch
    // between on and off.
    box->setTristate(false);
    const int state = CombCheckOf(box);
    if (QWidget* radius = Control(kRadius)) radius->setEnabled(state == 1);
    m_borderButton.m_rounded = state != 0;
    if (state == 1) {
        // Switching rounding on rounds every corner. Both copies are set: ApplyBorder reads
        // m_values, and the button keeps its own for display. Switching it off leaves the corner
        // flags as they were.
        std::fill(std::begin(m_values.corners), std::end(m_values.corners), 1);
        std::fill(std::begin(m_borderButton.m_corners), std::end(m_borderButton.m_corners), 1);
    }
    m_borderButton.Invalidate(false);
    ApplyBorder();
    Edited();
}

void CComboTextPage::OnPrefillClicked()
{
    auto* box = ControlById<QCheckBox>(GetWidget(), kPrefill);
    box->setTristate(false);
    // Must be stored before UpdateEnables, which reads it to choose between the text and length
    // fields.
    m_values.prefill = CombCheckOf(box);
    UpdateEnables();
    m_model.SetPrefill(m_values.prefill);
    Edited();
}

// Runs at each change the user types. The value is clamped before it goes to the model, but the
// field keeps what was typed; OnKillActive later checks that text against the same limits. An
// empty field changes nothing.
void CComboTextPage::OnRadiusEdited()
{
    const QString text = ControlById<QLineEdit>(GetWidget(), kRadius)->text().left(32).trimmed();
    if (text.isEmpty()) return;
    const double value = std::clamp(LeadingDialogNumber(text.toStdString()), m_roundMin, m_roundMax);
    LONG units = 0;
    if (m_document && SUCCEEDED(m_document->FromDisplayUnits(value, &units))) m_model.SetRoundHeight(units);
    Edited();
}

// Runs one cell operation; an id other than append or insert deletes. If the model refuses,
// nothing is marked or redrawn.
void CComboTextPage::OnToolBar(int id)
{
    const bool done = id == ID_COMB_APPEND   ? m_model.Append()
                      : id == ID_COMB_INSERT ? m_model.Insert()
                                             : m_model.Delete();
    if (!done) return;
    m_preview.m_changed = true;
    // The operation can change both the selection and the number of cells, so values, strip and
    // scroll range are all refreshed.
    Collect(false);
    m_preview.Invalidate(false);
    UpdateScrollBar();
    SetModified(TRUE);
}

// Handles tool bar commands and the picker buttons' notifications. The buttons' values are saved
// into m_values first, as the model's setters are fed from there.
void CComboTextPage::OnCommand(int id, int notification)
{
    if (id >= ID_COMB_APPEND && id <= ID_COMB_DELETE) {
        OnToolBar(id);
        return;
    }
    if (notification == static_cast<int>(PKN_BORDERCHANGED) && id == kBorder) {
        SaveButtons();
        ApplyBorder();
        Edited();
        return;
    }
    if (notification != static_cast<int>(PKN_CHANGED)) return;
    SaveButtons();
    switch (id) {
    case kLineColor:
        m_model.SetLineColor(m_values.lineColor);
        Edited();
        break;
    case kPatternColor:
        m_model.SetPatternColor(m_values.patternColor);
        Edited();
        break;
    case kFillColor:
        m_model.SetFillColor(m_values.fillColor);
        // The strip draws neither fill colours nor patterns, so these two edits ask for no
        // repaint.
        Edited(false);
        break;
    case kPattern:
        UpdateEnables();
        m_model.SetPattern(m_values.pattern);
        Edited(false);
        break;
    default: break;
    }
}

plat::LRESULT CComboTextPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_COMMAND) {
        // The low word of wParam is the control's id and the high word its notification code.
        // Commands end here and don't reach the base class.
        OnCommand(plat::LOWORD(wParam), plat::HIWORD(wParam));
        return 0;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

// Checks the radius as typed when the page is about to lose its place; FALSE keeps it active. An
// empty field, a missing one and the value 0 pass.
BOOL CComboTextPage::OnKillActive()
{
    auto* radius = ControlById<QLineEdit>(GetWidget(), kRadius);
    if (!radius) return TRUE;
    const QString text = radius->text().left(32).trimmed();
    if (text.isEmpty()) return TRUE;
    const double value = LeadingDialogNumber(text.toStdString());
    if (value != 0 && (value < m_roundMin || value > m_roundMax)) {
        plat::DataExchange dx(GetSafeHwnd(), true);
        dx.PrepareCtrl(plat::HandleFromWidget(radius));
        try {
            // Reports the limits in the page's unit. The failure arrives as an exception, which is
            // turned into the refusal here and must not leave this method.
            FailRangeValidation(&dx, m_roundMin, m_roundMax, m_unit == 1 ? "%.3finch" : "%.3fcm", kCombRangePrompt,
                                GetSafeHwnd());
        } catch (const plat::DataExchangeFailure&) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CComboTextPage::OnApply()
{
    if (plat::CPropertySheet* sheet = GetSheet())
        sheet->SendMessage(kApplyPageMessage, 0, reinterpret_cast<plat::LPARAM>(this));
    m_preview.Invalidate(false);
    m_preview.m_changed = false;
    return CPropertyPage::OnApply();
}

void CComboTextPage::OnHelp()
{
    char folder[kHelpPathBufferSize] = {};
    // Help opens only if a help folder is found; the topic number is passed as text.
    if (GetDesignerHelpPath(folder)) plat::ShowHelpTopic(folder, std::to_string(kHelpTopic));
}
