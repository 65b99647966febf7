/*
 * Moves the text and number formats of the selected objects into one property page and back.
 * InitDataFormatPage folds the readable formats into the page's members and adds the page to the
 * sheet, DoDataExchange carries the members to the controls and back, and Apply writes them into
 * one object at a time. A switch of 2 or an empty text stands for objects that differ, and Apply
 * then leaves the object's own setting alone. The page instance is a shared one, so
 * InitDataFormatPage has to fill it before a sheet shows or applies it.
 */
#include "designer/pages/CDataFormatPage.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/CSpinButton.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "document/api/PictureMask.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"
#include "platform/core/CodePage.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cstring>

namespace {

// BuildControls turns each id into the object name of its control, and Item is asked for controls
// by the same number. An id used twice would make that lookup ambiguous.
constexpr int kPrefixCheck = 1083;
constexpr int kPrefixEdit = 1055;
constexpr int kPrefixLabel = 1042;
constexpr int kSuffixCheck = 1084;
constexpr int kSuffixEdit = 1056;
constexpr int kSuffixLabel = 1043;
constexpr int kNumberCheck = 1085;
constexpr int kThousandsCheck = 1086;
constexpr int kDecimalsEdit = 1057;
constexpr int kDecimalsSpin = 1134;
constexpr int kDecimalsLabel = 1044;
constexpr int kDecimalsCheck = 1087;
constexpr int kMaskCheck = 1088;
constexpr int kValueMaskEdit = 1058;
constexpr int kDisplayMaskEdit = 1059;
constexpr int kValueMaskLabel = 1045;
constexpr int kDisplayMaskLabel = 1046;
constexpr int kAdditionLimit = 20;
constexpr int kMaskLimit = 128;
constexpr int kMostDecimals = 17;

// The constructor hands this function to the base class. A sheet of another type, or a shared page
// that is missing, makes the call do nothing.
void ApplyDataFormatPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CDataFormatPage*>(CFormObjectAttrPage::SharedPage(kPageDataFormat));
    if (dialog && page) page->Apply(dialog, object);
}

// False when the object has no ITextObject interface or its format cannot be read; the format must
// not be used then.
bool ReadNumberFormat(CVlxObjectBase* object, TextFormat* format)
{
    auto text = QueryObjectInterface<ITextObject>(object, IID_ITextObject);
    return text && SUCCEEDED(text->GetTextFormat(format));
}

// Any nonzero flag counts as 1. Once the value is 2 it equals neither 0 nor 1, so it stays 2: the
// flags 1, 0, 1 give 1, then 2, then 2.
void MergeSwitch(int& value, int32_t next)
{
    if (value != (next ? 1 : 0)) value = 2;
}

// An emptied value stays empty whatever follows: the texts "$", "EUR", "$" give "$", then "", then
// "".
void MergeText(std::string& value, const char* next)
{
    if (value != next) value.clear();
}

// Copies text into a zero-terminated field of N bytes; a cut never splits a character.
template <size_t N>
void StoreText(char (&field)[N], const std::string& text)
{
    // One byte is kept back for the closing zero, and clearing the whole field first leaves no
    // rest of a longer old text. With N = 4 the limit is 3 bytes, so two characters of 2 bytes
    // each are cut to the first one.
    const std::string cut = plat::TruncateUtf8(text, N - 1);
    std::memset(field, 0, N);
    std::memcpy(field, cut.data(), cut.size());
}

} // namespace

CDataFormatPage::CDataFormatPage() : CFormObjectAttrPage(kPageDataFormat, 173, "Data Format", &ApplyDataFormatPageTo) {}

void InitDataFormatPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CDataFormatPage*>(CFormObjectAttrPage::SharedPage(kPageDataFormat));
    TextFormat format;
    // The first object sets the starting values, so without its format there is nothing to merge
    // into and the page is not added.
    if (!page || objects.empty() || !ReadNumberFormat(objects.front(), &format)) return;
    const NumberFormat& first = format.number;
    page->m_prefixOn = first.prefixFlag ? 1 : 0;
    page->m_suffixOn = first.suffixFlag ? 1 : 0;
    page->m_numberOn = first.numericFlag ? 1 : 0;
    page->m_thousandsOn = first.thousandsFlag ? 1 : 0;
    page->m_maskOn = first.pictureFlag ? 1 : 0;
    page->m_prefix = first.prefix;
    page->m_suffix = first.suffix;
    page->m_valueMask = first.inputPicture;
    page->m_displayMask = first.outputPicture;
    page->m_decimals = first.decimals;
    page->m_decimalsGiven = first.fixedDecimalsFlag ? 1 : 0;
    for (size_t i = 1; i < objects.size(); ++i) {
        // A later object without a readable format has no say in the merge, and Apply passes over
        // it in the same way.
        if (!ReadNumberFormat(objects[i], &format)) continue;
        const NumberFormat& next = format.number;
        MergeSwitch(page->m_prefixOn, next.prefixFlag);
        MergeSwitch(page->m_suffixOn, next.suffixFlag);
        MergeSwitch(page->m_numberOn, next.numericFlag);
        MergeSwitch(page->m_thousandsOn, next.thousandsFlag);
        MergeSwitch(page->m_maskOn, next.pictureFlag);
        MergeText(page->m_prefix, next.prefix);
        MergeText(page->m_suffix, next.suffix);
        MergeText(page->m_valueMask, next.inputPicture);
        MergeText(page->m_displayMask, next.outputPicture);
        MergeSwitch(page->m_decimalsGiven, next.fixedDecimalsFlag);
        // A differing count alone makes the switch 2, even if the given words agree: 2 and 3
        // decimals, both given, end as 2. The comparison is with the first object's count, which
        // m_decimals keeps throughout.
        if (next.decimals != page->m_decimals) page->m_decimalsGiven = 2;
    }
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CDataFormatPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    // A sheet without this page must not write the values that the shared instance still holds
    // from another selection.
    if (!sheet->HasPage(this)) return;
    auto text = QueryObjectInterface<ITextObject>(object, IID_ITextObject);
    TextFormat format;
    // The current format is read first because SetTextFormat below takes the whole structure;
    // whatever this page does not edit goes back as it was read.
    if (!text || FAILED(text->GetTextFormat(&format))) return;
    NumberFormat& number = format.number;
    const std::pair<int, int32_t*> switches[] = {{m_prefixOn, &number.prefixFlag},
                                                 {m_suffixOn, &number.suffixFlag},
                                                 {m_numberOn, &number.numericFlag},
                                                 {m_thousandsOn, &number.thousandsFlag},
                                                 {m_maskOn, &number.pictureFlag}};
    for (const auto& [value, field] : switches)
        if (value != 2) *field = value;
    // Empty also covers a text the user has cleared, so the stored text survives; turning the
    // addition or mask off is the work of its switch.
    if (!m_prefix.empty()) StoreText(number.prefix, m_prefix);
    if (!m_suffix.empty()) StoreText(number.suffix, m_suffix);
    if (!m_valueMask.empty()) StoreText(number.inputPicture, m_valueMask);
    if (!m_displayMask.empty()) StoreText(number.outputPicture, m_displayMask);
    // Decimals that differ between the objects leave each object's own decimals and their
    // given word, so those fields keep formatting as they did.
    if (m_decimalsGiven == 1) number.decimals = m_decimals;
    if (m_decimalsGiven != 2) number.fixedDecimalsFlag = m_decimalsGiven;
    text->SetTextFormat(&format);
}

void CDataFormatPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto addCheck = [&](int id, const char* label, int row, int column = 0, int span = 3) {
        auto* box = new QCheckBox(QObject::tr(label), page);
        box->setObjectName(QString::number(id));
        grid->addWidget(box, row, column, 1, span);
        // The clicked signal comes from the user only, not from setCheckState, so filling the page
        // or unchecking the rival format does not run this handler again.
        QObject::connect(box, &QCheckBox::clicked, page, [this, id] {
            UpdateFormatControls(id);
            Changed();
        });
    };
    auto addEdit = [&](int id, int labelId, const char* label, int limit, int row) {
        auto* caption = new QLabel(QObject::tr(label), page);
        caption->setObjectName(QString::number(labelId));
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::number(id));
        // This limit counts characters, while the stored fields count bytes; StoreText makes the
        // final cut.
        edit->setMaxLength(limit);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 1);
        grid->addWidget(edit, row, 2);
        QObject::connect(edit, &QLineEdit::textEdited, page, [this] { Changed(); });
        return edit;
    };
    addCheck(kPrefixCheck, "Text &before the value", 0);
    addEdit(kPrefixEdit, kPrefixLabel, "Text:", kAdditionLimit, 1);
    addCheck(kSuffixCheck, "Text a&fter the value", 2);
    addEdit(kSuffixEdit, kSuffixLabel, "Text:", kAdditionLimit, 3);
    addCheck(kNumberCheck, "&Number format", 4);
    addCheck(kThousandsCheck, "&Thousands separator", 5, 1, 2);
    addCheck(kDecimalsCheck, "D&ecimals", 6, 1, 2);
    QLineEdit* decimals = addEdit(kDecimalsEdit, kDecimalsLabel, "&Decimals:", 3, 7);
    // Typing a count means the field formats with it.
    QObject::connect(decimals, &QLineEdit::textEdited, page, [this](const QString& text) {
        // Emptying the edit leaves the check as it is; DoDataExchange decides what an empty count
        // means.
        if (!text.isEmpty()) Item<QCheckBox>(kDecimalsCheck)->setCheckState(Qt::Checked);
    });
    m_spin = new CSpinButton(page, kDecimalsSpin);
    m_spin->SetBuddy(decimals);
    m_spin->m_onChanged = [this](int) {
        Item<QCheckBox>(kDecimalsCheck)->setCheckState(Qt::Checked);
        Changed();
    };
    grid->addWidget(m_spin, 7, 3);
    addCheck(kMaskCheck, "&Mask format", 8);
    addEdit(kValueMaskEdit, kValueMaskLabel, "&Value mask:", kMaskLimit, 9);
    addEdit(kDisplayMaskEdit, kDisplayMaskLabel, "Dis&play mask:", kMaskLimit, 10);
    // The narrow first column indents the dependent controls below their check box, and the
    // stretching row 11 takes the spare height so that the rows stay together at the top.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(11, 1);
}

void CDataFormatPage::DoDataExchange(plat::DataExchange* dx)
{
    ExchangeCheck(dx, Item<QCheckBox>(kPrefixCheck), m_prefixOn);
    ExchangeCheck(dx, Item<QCheckBox>(kSuffixCheck), m_suffixOn);
    ExchangeCheck(dx, Item<QCheckBox>(kNumberCheck), m_numberOn);
    ExchangeCheck(dx, Item<QCheckBox>(kThousandsCheck), m_thousandsOn);
    ExchangeCheck(dx, Item<QCheckBox>(kMaskCheck), m_maskOn);
    ExchangeText(dx, Item<QLineEdit>(kPrefixEdit), m_prefix);
    ExchangeText(dx, Item<QLineEdit>(kSuffixEdit), m_suffix);
    ExchangeText(dx, Item<QLineEdit>(kValueMaskEdit), m_valueMask);
    ExchangeText(dx, Item<QLineEdit>(kDisplayMaskEdit), m_displayMask);
    // This has to follow the exchange of the switch and both masks, since it judges the members.
    // Masks of objects that differ in the switch (2) are not compared.
    if (dx->m_bSaveAndValidate && m_maskOn == 1) ValidateMasks(dx);
    QLineEdit* edit = Item<QLineEdit>(kDecimalsEdit);
    if (!dx->m_bSaveAndValidate) {
        ExchangeCheck(dx, Item<QCheckBox>(kDecimalsCheck), m_decimalsGiven);
        // An empty edit shows that there is no common count.
        edit->setText(m_decimalsGiven != 2 ? QString::number(m_decimals) : QString());
        return;
    }
    ExchangeCheck(dx, Item<QCheckBox>(kDecimalsCheck), m_decimalsGiven);
    // Without the check the count is not used, so it is not checked either.
    if (m_decimalsGiven != 1) return;
    dx->PrepareCtrl(plat::HandleFromWidget(edit));
    const QString text = edit->text().trimmed();
    // Empty text and text that is no number both leave ok false, but they are told apart below:
    // "abc" or "18" is refused, while an empty count is refused for a single object only.
    bool ok = !text.isEmpty();
    const int decimals = ok ? text.toInt(&ok) : 0;
    // Compared unsigned, so negative decimals are refused as well.
    const bool inRange = ok && static_cast<unsigned>(decimals) <= kMostDecimals;
    if (!text.isEmpty() && !inRange) FailIntegerRange(dx, 0, kMostDecimals);
    if (text.isEmpty() && m_single) FailIntegerRange(dx, 0, kMostDecimals);
    // Several objects with an empty count keep their own.
    if (text.isEmpty()) m_decimalsGiven = 2;
    else m_decimals = decimals;
}

void CDataFormatPage::ValidateMasks(plat::DataExchange* dx)
{
    // A zero letter means that the pair of masks can be read.
    const char letter = UnreadablePictureLetter(m_valueMask, m_displayMask);
    if (!letter) return;
    // The formatter would send one group's characters over another's: say why instead.
    dx->PrepareCtrl(plat::HandleFromWidget(Item<QLineEdit>(kValueMaskEdit)));
    const QString text = QObject::tr(
                             "The mask letter \"%1\" stands in more than one group, so the value "
                             "cannot be placed. Give each group its own letter, for example the value "
                             "mask mmddyyyy with the display mask mm/dd/yyyy.")
                             .arg(QString::fromLatin1(&letter, 1));
    plat::MessageBox(plat::GetActiveWindow(), text.toStdString(), QCoreApplication::applicationName().toStdString(),
                     plat::MB_OK | plat::MB_ICONWARNING);
    dx->Fail();
}

void CDataFormatPage::OnShowPage()
{
    // With several objects the user needs the third state to go back to "leave each object as it
    // is".
    if (!m_single)
        for (int id : {kPrefixCheck, kSuffixCheck, kNumberCheck, kThousandsCheck, kMaskCheck, kDecimalsCheck})
            Item<QCheckBox>(id)->setTristate(true);
    m_spin->SetRange(0, kMostDecimals);
    if (m_decimalsGiven != 2) m_spin->SetPos(m_decimals);
    else Item<QLineEdit>(kDecimalsEdit)->clear();
    // With 0 no check counts as clicked, so only the enabling is brought up to date and neither
    // format is unchecked.
    UpdateFormatControls(0);
    // The rules above count as a change, as they always have: the page is modified once shown.
    Changed();
}

// The partly checked state counts as on, which keeps the dependent controls usable when only some
// of the objects have the setting.
bool CDataFormatPage::IsOn(int id) const { return Item<QCheckBox>(id)->checkState() != Qt::Unchecked; }

void CDataFormatPage::UpdateFormatControls(int clicked)
{
    auto enable = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids) Item<QWidget>(id)->setEnabled(on);
    };
    // Only a full check pushes out the other format. Unchecking one does not check the other, so
    // both may be off, and a partly checked box leaves its rival alone.
    if (clicked == kNumberCheck && Item<QCheckBox>(kNumberCheck)->checkState() == Qt::Checked)
        Item<QCheckBox>(kMaskCheck)->setCheckState(Qt::Unchecked);
    if (clicked == kMaskCheck && Item<QCheckBox>(kMaskCheck)->checkState() == Qt::Checked)
        Item<QCheckBox>(kNumberCheck)->setCheckState(Qt::Unchecked);
    enable({kPrefixLabel, kPrefixEdit}, IsOn(kPrefixCheck));
    enable({kSuffixLabel, kSuffixEdit}, IsOn(kSuffixCheck));
    // The thousands and decimals controls depend on the number check alone; the decimals edit
    // stays enabled while the decimals check is off, so that typing a count can set that check.
    enable({kThousandsCheck, kDecimalsCheck, kDecimalsEdit, kDecimalsSpin, kDecimalsLabel}, IsOn(kNumberCheck));
    enable({kValueMaskEdit, kDisplayMaskEdit, kValueMaskLabel, kDisplayMaskLabel}, IsOn(kMaskCheck));
}
