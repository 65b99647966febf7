/*
 * Edits the settings of a bar code on a property page. The page works on its own copy of the
 * record, its texts and its display sizes; the handlers update these as the user works, and the
 * sheet is told of them only in OnApply. The chosen symbology governs the rest: it decides the
 * checksum items and which controls are enabled, so a change of it goes through
 * UpdateEnableStates. OnKillActive is the gate that validates the sizes and tries out the
 * encoding. In the record, -1 stands for a value that is left blank in its control.
 */
#include "addins/oddments/pages/CBarCodePage.h"

#include "addins/oddments/barcode/BarCodeEncoding.h"
#include "addins/oddments/pages/BarCodePageLists.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "common/DialogNumber.h"
#include "common/HelpPaths.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/PropertySheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The page's copy of the record starts with raw sizes 2 and 50, as before any object was shown.
BarCodeParams InitialPageRecord()
{
    BarCodeParams record;
    record.barWidth = 2;
    record.barHeight = 50;
    return record;
}

std::optional<double> PositiveNumber(const QString& text)
{
    // Unreadable text, zero and negative numbers all give no value, so callers have a single
    // failure to test for.
    const std::optional<double> value = ReadDialogNumber(text.toStdString());
    return value && *value > 0 ? value : std::nullopt;
}

// A size as its edit shows it.
QString SizeText(double display) { return DialogNumberFixed(display, 2); }

} // namespace

CBarCodePage::CBarCodePage() : CPropertyPage(kTemplateId, "Bar Code"), m_record(InitialPageRecord())
{
    // Makes the property sheet offer Help for this page, which OnHelp answers.
    m_flags |= plat::PSP_HASHELP;
}

QWidget* CBarCodePage::Control(int id) const { return ControlById<QWidget>(GetWidget(), id); }

BOOL CBarCodePage::OnInitDialog()
{
    // Has to run first: the lines below look the controls up by id and use several of them without
    // a null test.
    BuildControls();
    // Without a document the unit stays 0 and the labels read cm; only unit 1 gives inch.
    int16_t unit = 0;
    if (m_document) m_document->GetUnit(&unit);
    for (int id : {kWidthUnit, kHeightUnit})
        if (auto* label = ControlById<QLabel>(GetWidget(), id)) label->setText(unit == 1 ? "inch" : "cm");
    FillList(kType, SymbologyItems(), m_record.symbology);
    FillList(kRotation, RotationItems(), m_record.rotation);
    FillList(kTextPosition, TextPositionItems(), m_record.textPosition);
    FillList(kSupplement, SupplementItems(), m_record.supplement);
    FillList(kRatio, RatioItems(), m_record.ratio);
    FillList(kPdfSecurity, PdfSecurityItems(), m_record.pdfSecurity);
    auto* width = ControlById<QLineEdit>(GetWidget(), kWidth);
    auto* height = ControlById<QLineEdit>(GetWidget(), kHeight);
    // The raw size only decides whether the edit is blank; the number shown is the separate
    // display size, rounded to two decimals.
    width->setText(m_record.barWidth == -1 ? QString() : SizeText(m_widthDisplay));
    height->setText(m_record.barHeight == -1 ? QString() : SizeText(m_heightDisplay));
    ControlById<QLineEdit>(GetWidget(), kData)->setText(QString::fromStdString(m_data));
    ControlById<QLineEdit>(GetWidget(), kHumanReadable)->setText(QString::fromStdString(m_humanReadable));
    auto* check = ControlById<QCheckBox>(GetWidget(), kFillInField);
    check->setTristate(m_record.fillInField == 2);
    check->setCheckState(m_record.fillInField == 2   ? Qt::PartiallyChecked
                         : m_record.fillInField != 0 ? Qt::Checked
                                                     : Qt::Unchecked);
    // The fill-in state is kept apart from the record until OnApply. It must be set before
    // UpdateEnableStates, which reads it to decide whether the text edits are enabled.
    m_checkValue = m_record.fillInField;
    UpdateEnableStates();
    // Comes last, so that a page just filled from its values starts out unmodified.
    SetModified(FALSE);
    return TRUE;
}

void CBarCodePage::BuildControls()
{
    QWidget* page = GetWidget();
    auto* grid = new QGridLayout(page);
    auto addList = [&](const char* label, int id, int row, int column) {
        auto* list = new QComboBox;
        list->setObjectName(ControlName(id));
        auto* caption = new QLabel(QString::fromUtf8(label));
        caption->setBuddy(list);
        grid->addWidget(caption, row, column);
        grid->addWidget(list, row, column + 1);
        const int controlId = id;
        // Works with the code stored as item data, not the position, so the order of a list can
        // change without affecting the record. The symbology takes its own path because changing
        // it resets other settings.
        QObject::connect(list, &QComboBox::activated, page, [this, list, controlId](int index) {
            const int code = list->itemData(index).toInt();
            if (controlId == kType) OnSymbologyChosen(code);
            else OnListChosen(controlId, code);
        });
    };
    auto addEdit = [&](const char* label, int id, int row, int column, int span) {
        auto* edit = new QLineEdit;
        edit->setObjectName(ControlName(id));
        auto* caption = new QLabel(QString::fromUtf8(label));
        caption->setBuddy(edit);
        grid->addWidget(caption, row, column);
        grid->addWidget(edit, row, column + 1, 1, span);
        QObject::connect(edit, &QLineEdit::textEdited, page, [this] { SetModified(TRUE); });
        return edit;
    };
    addList("T&ype:", kType, 0, 0);
    addList("Ro&tation:", kRotation, 0, 2);
    addList("HR &Where:", kTextPosition, 1, 0);
    addList("&Supplement:", kSupplement, 1, 2);
    addList("&Ratio:", kRatio, 2, 0);
    addList("&Checksum:", kChecksum, 2, 2);
    addList("&PDF Security:", kPdfSecurity, 3, 0);
    QLineEdit* height = addEdit("&Height:", kHeight, 4, 0, 1);
    QLineEdit* width = addEdit("W&idth:", kWidth, 5, 0, 1);
    for (const auto& [id, row] : {std::pair{kHeightUnit, 4}, {kWidthUnit, 5}}) {
        auto* unit = new QLabel(QStringLiteral("cm"));
        unit->setObjectName(ControlName(id));
        grid->addWidget(unit, row, 2);
    }
    QLineEdit* data = addEdit("&Data:", kData, 6, 0, 3);
    QLineEdit* text = addEdit("HR Te&xt:", kHumanReadable, 7, 0, 3);
    // The texts and sizes are taken when an edit is finished, by Enter or by losing the focus, and
    // not at each keystroke; typing only marks the page as modified.
    QObject::connect(height, &QLineEdit::editingFinished, page, [this] { TakeSize(kHeight, &m_heightDisplay); });
    QObject::connect(width, &QLineEdit::editingFinished, page, [this] { TakeSize(kWidth, &m_widthDisplay); });
    QObject::connect(data, &QLineEdit::editingFinished, page,
                     [this, data] { m_data = data->text().trimmed().toStdString(); });
    QObject::connect(text, &QLineEdit::editingFinished, page,
                     [this, text] { m_humanReadable = text->text().trimmed().toStdString(); });
    auto* maxicode = new QPushButton(QStringLiteral("&Maxicode Data"));
    maxicode->setObjectName(ControlName(kMaxicodeData));
    grid->addWidget(maxicode, 8, 0);
    QObject::connect(maxicode, &QPushButton::clicked, page, [this] { OnMaxicodeData(); });
    auto* check = new QCheckBox(QStringLiteral("Fill-in &Field"));
    check->setObjectName(ControlName(kFillInField));
    grid->addWidget(check, 8, 2, 1, 2);
    QObject::connect(check, &QCheckBox::clicked, page, [this, check] {
        // A click leaves the mixed state for a plain two-state box.
        check->setTristate(false);
        // The new value is stored before the enable states are worked out, since ticking the box
        // has to disable the data and text edits at once.
        m_checkValue = check->isChecked() ? 1 : 0;
        UpdateEnableStates();
        SetModified(TRUE);
    });
}

// Replaces a list's items and selects the one with the given code. A value of -1 leaves the list
// blank, a code that is not among the items shows the first item, and an empty list selects
// nothing. Only the display is affected; the record is not written here.
void CBarCodePage::FillList(int id, std::span<const BarCodeListItem> items, int value)
{
    auto* list = ControlById<QComboBox>(GetWidget(), id);
    if (!list) return;
    // Keeps clearing and refilling from emitting signals as if the selection had changed.
    const QSignalBlocker block(list);
    list->clear();
    for (const BarCodeListItem& item : items) list->addItem(QString::fromUtf8(item.text), item.code);
    if (value == -1) {
        list->setCurrentIndex(-1);
        return;
    }
    const int found = list->findData(value);
    list->setCurrentIndex(found >= 0 ? found : (list->count() > 0 ? 0 : -1));
}

// Brings the lists and enabled controls in line with the symbology in the record, so the record
// must be up to date before the call. The checksum list is rebuilt because its items depend on the
// symbology, and is disabled when there are none. Supplement and ratio are refilled to show the
// values that OnSymbologyChosen resets.
void CBarCodePage::UpdateEnableStates()
{
    auto* checksum = ControlById<QComboBox>(GetWidget(), kChecksum);
    const auto checksums = ChecksumItems(m_record.symbology);
    FillList(kChecksum, checksums, m_record.checksum);
    if (checksum) checksum->setEnabled(!checksums.empty());
    FillList(kSupplement, SupplementItems(), m_record.supplement);
    FillList(kRatio, RatioItems(), m_record.ratio);
    const BarCodeControlStates states = ControlStatesFor(m_record.symbology);
    auto enable = [&](int id, bool on) {
        if (QWidget* control = Control(id)) control->setEnabled(on);
    };
    enable(kHumanReadable, states.humanReadable);
    enable(kHeight, states.height);
    enable(kWidth, states.width);
    enable(kTextPosition, states.textPosition);
    enable(kSupplement, states.supplement);
    enable(kPdfSecurity, states.pdfSecurity);
    // A negative ratio state means no decision, and the list keeps whatever state it had.
    if (states.ratio >= 0) enable(kRatio, states.ratio == 1);
    enable(kData, states.data);
    enable(kMaxicodeData, states.maxicode);
    // Must follow the symbology's own rules, since it overrides them: a ticked fill-in box
    // disables both edits even where the symbology allows them. The mixed value 2 does not.
    if (m_checkValue == 1) {
        enable(kData, false);
        enable(kHumanReadable, false);
    }
}

void CBarCodePage::OnSymbologyChosen(int code)
{
    // Choosing the current symbology again must not reset the checksum, supplement and ratio
    // below.
    if (code == m_record.symbology) return;
    std::string data;
    // Maxicode data is composed by its own dialog object from the values it holds, without showing
    // the dialog. Any other symbology keeps what is typed in the data edit, including an empty
    // text.
    if (code == kBarCodeMaxicode) m_maxicodeDialog.BuildData(&data);
    else data = ControlById<QLineEdit>(GetWidget(), kData)->text().trimmed().toStdString();
    // A failed build leaves the page's data text as it was.
    if (!data.empty() || code != kBarCodeMaxicode) m_data = data;
    ControlById<QLineEdit>(GetWidget(), kData)->setText(QString::fromStdString(m_data));
    // The record changes before UpdateEnableStates reads it. The dependent settings return to 0,
    // because a choice made for the previous symbology, such as a checksum code, need not exist
    // for the new one.
    m_record.symbology = code;
    m_record.checksum = 0;
    m_record.supplement = 0;
    m_record.ratio = 0;
    UpdateEnableStates();
    SetModified(TRUE);
}

void CBarCodePage::OnListChosen(int id, int code)
{
    // Of the lists BuildControls connects here, PDF security is the only one not named, so it is
    // the final case.
    int32_t* field = id == kTextPosition ? &m_record.textPosition
                     : id == kRatio      ? &m_record.ratio
                     : id == kRotation   ? &m_record.rotation
                     : id == kSupplement ? &m_record.supplement
                     : id == kChecksum   ? &m_record.checksum
                                         : &m_record.pdfSecurity;
    if (*field != code) {
        *field = code;
        if (QWidget* page = GetWidget()) page->update();
    }
    SetModified(TRUE);
}

void CBarCodePage::OnMaxicodeData()
{
    if (m_maxicodeDialog.DoModal(GetSafeHwnd()) != plat::IDOK) return;
    std::string data;
    // A nonzero result means the build failed. The message can be empty even so, and then the
    // failure passes without a message box.
    const long result = m_maxicodeDialog.BuildData(&data);
    if (const std::string message = MaxicodeShippingError(result); !message.empty())
        plat::MessageBox(GetSafeHwnd(), message, "Bar Code", plat::MB_OK);
    if (result != 0 || data == m_data) return; // a failed build keeps the page's text
    m_data = data;
    ControlById<QLineEdit>(GetWidget(), kData)->setText(QString::fromStdString(m_data));
    SetModified(TRUE);
}

// Takes a size from its edit into the display value. A value of 1.23456 shows as 1.23: leaving
// that text alone keeps 1.23456, while typing 1.24 stores 1.24. Text that is not a positive number
// changes nothing, and OnKillActive deals with reporting it.
void CBarCodePage::TakeSize(int id, double* value)
{
    const auto* edit = ControlById<QLineEdit>(GetWidget(), id);
    // A size left as shown keeps its finer value: the edit shows two decimals.
    if (!edit || edit->text() == SizeText(*value)) return;
    if (const auto number = PositiveNumber(edit->text())) *value = *number;
}

bool CBarCodePage::SizeEditAcceptable(int id) const
{
    const auto* edit = ControlById<QLineEdit>(GetWidget(), id);
    // A disabled edit passes whatever it contains, because the user has no way to correct it.
    if (!edit || !edit->isEnabled()) return true;
    // An edit left empty for a mixed selection keeps every object's size.
    const int32_t raw = id == kWidth ? m_record.barWidth : m_record.barHeight;
    if (raw == -1 && edit->text().trimmed().isEmpty()) return true;
    return PositiveNumber(edit->text()).has_value();
}

// Refuses to leave the page while a size is unusable or the data cannot be encoded. Each refusal
// shows a message, puts the focus on the edit concerned and returns FALSE, which keeps the page
// active.
BOOL CBarCodePage::OnKillActive()
{
    if (!GetWidget()) return TRUE;
    // Height is tested before width, so with both wrong the user is sent to the height first and
    // sees one message at a time.
    for (int id : {kHeight, kWidth}) {
        if (SizeEditAcceptable(id)) continue;
        plat::MessageBox(GetSafeHwnd(), "Please enter a number.", "Bar Code", plat::MB_OK | plat::MB_ICONEXCLAMATION);
        Control(id)->setFocus();
        return FALSE;
    }
    // Reached once both sizes are acceptable. The edits are read again here, so the result does
    // not depend on an edit having lost the focus beforehand.
    for (int id : {kHeight, kWidth}) TakeSize(id, id == kHeight ? &m_heightDisplay : &m_widthDisplay);
    // A disabled edit is not read, so the stored text stays for a fill-in field or for a symbology
    // that does not use it.
    if (auto* data = ControlById<QLineEdit>(GetWidget(), kData); data && data->isEnabled())
        m_data = data->text().trimmed().toStdString();
    if (auto* text = ControlById<QLineEdit>(GetWidget(), kHumanReadable); text && text->isEnabled())
        m_humanReadable = text->text().trimmed().toStdString();
    // Data the symbology cannot encode is refused with the encoder's reason.
    if (m_record.symbology >= 1 && !m_data.empty()) {
        // A trial run with the page's current settings; only its success and the reason for a
        // failure are used. Empty data or a symbology below 1, such as the blank -1, skips it.
        BarCodeEncodeInput input{m_record.symbology,  m_record.checksum,    m_record.ratio,
                                 m_record.supplement, m_record.pdfSecurity, m_data};
        std::string reason;
        if (!EncodeBarCode(input, &reason)) {
            plat::MessageBox(GetSafeHwnd(), reason, "Bar Code", plat::MB_OK | plat::MB_ICONEXCLAMATION);
            if (QWidget* data = Control(kData)) data->setFocus();
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CBarCodePage::OnApply()
{
    // The check value enters the record before the sheet is notified, so that whoever receives
    // this page finds the record complete.
    m_record.fillInField = m_checkValue;
    // The page passes itself as the message's last parameter. Without a sheet nothing is sent, and
    // the base class still decides the result.
    if (plat::CPropertySheet* sheet = GetSheet())
        sheet->SendMessage(kApplyPageMessage, 0, reinterpret_cast<plat::LPARAM>(this));
    return CPropertyPage::OnApply();
}

void CBarCodePage::OnHelp()
{
    char folder[kHelpPathBufferSize] = {};
    // Help opens only when the help folder is found; otherwise the request does nothing.
    if (GetDesignerHelpPath(folder)) plat::ShowHelpTopic(folder, std::to_string(kHelpTopic));
}
