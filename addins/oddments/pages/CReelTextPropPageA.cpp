/*
 * Builds the rotated-text page's controls in code and moves values between them and the page's
 * members. The members must be filled before OnInitDialog, which takes the unit, limits and
 * starting state from them. DoDataExchange then carries values both ways, driven by UpdateData.
 * Position, size and Fit Text edits save at once, while a typed angle just moves the spin box and
 * the dial and reaches m_angle at the next save. Signal blockers and m_loading keep these controls
 * from answering each other's updates.
 */
#include "addins/oddments/pages/CReelTextPropPageA.h"

#include "addins/oddments/pages/DialogLayout.h"
#include "common/DialogNumber.h"
#include "common/HelpPaths.h"
#include "common/RangeValidation.h"
#include "platform/core/ModuleState.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT kReelApplyPageMessage = 0xFCA;
constexpr UINT kReelIntegerRangePrompt = 0xF112;
constexpr UINT kReelNumberRangePrompt = 0xF113;
constexpr int kReelAngleMax = 360;
constexpr size_t kReelNumberChars = 32;

void RegisterReelPagePrompts()
{
    // The static is constructed on the first call, so calling this at the start of an exchange
    // registers the texts once.
    static const plat::ModuleStrings strings("Oddments",
                                             {{kReelIntegerRangePrompt, "Please enter an integer between %1 and %2."},
                                              {kReelNumberRangePrompt, "Please enter a number between %1 and %2."}});
}

// Dialog units of the page's font to pixels: a quarter of the average character width
// across, an eighth of the character height down.
QRect DialogRect(const QWidget* page, int x, int y, int width, int height)
{
    // Multiplying before dividing limits the rounding loss. With an average width of 6 and a
    // height of 16, the 44 by 14 angle edit becomes 66 by 28 pixels.
    const QFontMetrics metrics(page->font());
    const int cx = std::max(1, metrics.averageCharWidth());
    const int cy = std::max(1, metrics.height());
    return {x * cx / 4, y * cy / 8, width * cx / 4, height * cy / 8};
}

template <class T>
T* Place(T* widget, QWidget* page, int id, int x, int y, int width, int height)
{
    // The page becomes the widget's Qt parent and so its owner. An id of 0 or less leaves the
    // object name unset, which suits captions and the frame that are not looked up later.
    widget->setParent(page);
    if (id > 0) widget->setObjectName(ControlName(id));
    widget->setGeometry(DialogRect(page, x, y, width, height));
    return widget;
}

} // namespace

CReelTextPropPageA::CReelTextPropPageA() : CPropertyPage(kTemplateId, "Rotate Text") { m_flags |= plat::PSP_HASHELP; }

void CReelTextPropPageA::BuildControls()
{
    QWidget* page = GetWidget();
    page->setMinimumSize(DialogRect(page, 0, 0, 220, 146).size());
    auto label = [&](const char* text, int x, int y, int w, int h, bool right) {
        auto* caption = Place(new QLabel(QString::fromUtf8(text)), page, -1, x, y, w, h);
        if (right) caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A face wider than the template's lets the caption grow away from its control.
        const int need = caption->sizeHint().width();
        if (need > caption->width()) {
            // A right-aligned caption keeps its right edge and grows leftwards: at left 100 and
            // width 20, a need of 30 moves left to 90.
            QRect area = caption->geometry();
            if (right) area.setLeft(area.right() + 1 - need);
            else area.setWidth(need);
            caption->setGeometry(area);
        }
        return caption;
    };
    QLabel* angleLabel = label("A&ngle:", 8, 8, 21, 8, false);
    auto* angle = Place(new QLineEdit, page, kAngleEdit, 36, 5, 44, 14);
    // Without bounds this validator admits any integer; the 0 to 360 range is checked in
    // DoDataExchange.
    angle->setValidator(new QIntValidator(angle));
    angleLabel->setBuddy(angle);
    auto* spin = Place(new QSpinBox, page, kSpin, 82, 5, 11, 13);
    spin->setRange(0, kReelAngleMax);
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Hides the spin box's own number, since the edit beside it shows the angle.
    spin->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    QWidget* dial = m_dial.Create(page, kDial, [this] { OnDialAngle(m_dial.m_dialAngle); });
    dial->setGeometry(DialogRect(page, 6, 23, 99, 100));
    Place(new QCheckBox(QStringLiteral("&Fit Text")), page, kFitText, 6, 125, 67, 10);
    // The frame is a sibling of the fields drawn inside it, not their parent, so it is sent to the
    // bottom of the stacking order.
    Place(new QGroupBox(QStringLiteral("Size and Position")), page, -1, 110, 19, 103, 95)->lower();
    const struct {
        const char* caption;
        int edit;
        int unit;
        int y;
    } rows[] = {{"&Left:", kLeft, kLeftUnit, 37},
                {"&Top:", kTop, kTopUnit, 56},
                {"&Width:", kWidth, kWidthUnit, 75},
                {"&Height:", kHeight, kHeightUnit, 94}};
    for (const auto& row : rows) {
        QLabel* caption = label(row.caption, 118, row.y, 24, 11, true);
        auto* edit = Place(new QLineEdit, page, row.edit, 148, row.y - 2, 32, 14);
        caption->setBuddy(edit);
        Place(new QLabel(QStringLiteral("Static")), page, row.unit, 185, row.y + 1, 19, 10);
        // textChanged also fires when UpdateData(FALSE) fills the fields, and saving then would
        // read controls that are only partly loaded.
        QObject::connect(edit, &QLineEdit::textChanged, page, [this] {
            if (m_loading) return;
            SaveNow();
            SetModified(TRUE);
        });
    }
    // Text that doesn't start with a number counts as 0 here. Blocking the spin box stops its
    // handler from rewriting the text while the user types. During a load the spin box and dial
    // still follow, but the page isn't marked modified.
    QObject::connect(angle, &QLineEdit::textChanged, page, [this, spin](const QString& text) {
        const int value = std::atoi(text.toStdString().c_str());
        const QSignalBlocker quiet(spin);
        spin->setValue(value);
        m_dial.m_dialAngle = value;
        m_dial.Repaint();
        if (!m_loading) SetModified(TRUE);
    });
    // Unlike the edit's handler, this one stores m_angle directly. The edit is blocked, so the
    // dial has to be updated here.
    QObject::connect(spin, &QSpinBox::valueChanged, page, [this, angle](int value) {
        m_angle = value;
        m_dial.m_dialAngle = value;
        m_dial.Repaint();
        const QSignalBlocker quiet(angle);
        angle->setText(QString::number(value));
        SetModified(TRUE);
    });
    // clicked comes from user action and not from setCheckState, so this handler needs no
    // m_loading test.
    QObject::connect(ControlById<QCheckBox>(page, kFitText), &QCheckBox::clicked, page, [this] {
        SaveNow();
        SetModified(TRUE);
    });
}

BOOL CReelTextPropPageA::OnInitDialog()
{
    BuildControls();
    QWidget* page = GetWidget();
    if (QWidget* dial = m_dial.Widget()) {
        // Makes the dial square on its shorter side; 148 by 200 pixels becomes 148 by 148.
        const int side = std::min(dial->width(), dial->height());
        dial->resize(side, side);
    }
    auto* spin = ControlById<QSpinBox>(page, kSpin);
    {
        const QSignalBlocker quiet(spin);
        spin->setValue(m_angle);
    }
    // Unit 1 is inches and 0 centimetres; another value leaves the captions and limits as they
    // were. The inch limits are the centimetre ones divided by 2.54: -64 gives -25.197 and 128
    // gives 50.394.
    if (m_unit == 0 || m_unit == 1) {
        for (int id : {kLeftUnit, kTopUnit, kWidthUnit, kHeightUnit})
            ControlById<QLabel>(page, id)->setText(m_unit == 1 ? QStringLiteral("inch") : QStringLiteral("cm"));
        m_posMin = m_unit == 1 ? -25.197 : -64.0;
        m_posMax = m_unit == 1 ? 50.394 : 128.0;
    }
    // The third state is offered when the objects differ, so that the user can go back to it after
    // a click.
    if (m_fitText == 2) ControlById<QCheckBox>(page, kFitText)->setTristate(true);
    UpdateData(FALSE);
    m_dial.m_dialAngle = m_angle;
    if (!m_angleKnown) {
        // This must follow UpdateData(FALSE), whose text change sets the dial to m_angle through
        // the edit's handler and would overwrite the -1.
        m_dial.m_dialAngle = -1;
        ControlById<QLineEdit>(page, kAngleEdit)->setEnabled(false);
    }
    SetModified(FALSE);
    return TRUE;
}

// A failed range check leaves the exchange by exception and becomes FALSE. Fields read before the
// failing one have already been stored, and later ones keep their old values: a bad angle stops
// Fit Text and all four lengths from being read.
BOOL CReelTextPropPageA::UpdateData(BOOL saveAndValidate)
{
    plat::DataExchange dx(GetSafeHwnd(), saveAndValidate != FALSE);
    m_loading = !saveAndValidate;
    try {
        DoDataExchange(&dx);
    } catch (const plat::DataExchangeFailure&) {
        m_loading = false;
        return FALSE;
    }
    m_loading = false;
    return TRUE;
}

void CReelTextPropPageA::DoDataExchange(plat::DataExchange* dx)
{
    QWidget* page = GetWidget();
    if (!page) return;
    RegisterReelPagePrompts();
    auto* angle = ControlById<QLineEdit>(page, kAngleEdit);
    // Unlocks the edit that OnInitDialog disabled, once OnDialAngle has made the angle known.
    if (m_angleKnown) angle->setEnabled(true);
    dx->PrepareCtrl(plat::HandleFromWidget(angle));
    if (dx->m_bSaveAndValidate) {
        bool ok = false;
        const int value = angle->text().trimmed().toInt(&ok);
        // Empty or non-numeric text fails in the same way as a number out of range.
        if (!ok || value < 0 || value > kReelAngleMax) {
            FailRangeValidationInt(dx, 0, kReelAngleMax, "%ld", kReelIntegerRangePrompt);
        }
        m_angle = value;
    } else {
        angle->setText(QString::number(m_angle));
    }
    auto* fit = ControlById<QCheckBox>(page, kFitText);
    if (dx->m_bSaveAndValidate) m_fitText = fit->checkState() == Qt::PartiallyChecked ? 2 : fit->isChecked() ? 1 : 0;
    else fit->setCheckState(m_fitText == 2 ? Qt::PartiallyChecked : m_fitText ? Qt::Checked : Qt::Unchecked);
    ExchangeLength(dx, kLeft, m_left, kDifferentPosition, m_posMin, m_posMax);
    ExchangeLength(dx, kTop, m_top, kDifferentPosition, m_posMin, m_posMax);
    ExchangeLength(dx, kWidth, m_width, kDifferentSize, m_sizeMin, m_sizeMax);
    ExchangeLength(dx, kHeight, m_height, kDifferentSize, m_sizeMin, m_sizeMax);
}

// The differ argument is both the mark for a blank field and the test for position or size. When
// loading, a left of -5 is shown but -100 is blank, and any negative width is blank.
void CReelTextPropPageA::ExchangeLength(plat::DataExchange* dx, int id, double& value, double differ, double min,
                                        double max)
{
    auto* edit = ControlById<QLineEdit>(GetWidget(), id);
    dx->PrepareCtrl(plat::HandleFromWidget(edit));
    const bool position = differ == kDifferentPosition;
    if (!dx->m_bSaveAndValidate) {
        const bool shown = position ? value > kDifferentPosition : value >= 0;
        edit->setText(shown ? DialogNumberText(value) : QString());
        return;
    }
    const std::string text = edit->text().toStdString().substr(0, kReelNumberChars);
    // A blank field returns before the range check, because the marks -100 and -1 lie below the
    // permitted minimums.
    if (text.empty()) {
        value = differ;
        return;
    }
    value = LeadingDialogNumber(text);
    if (value < min || value > max) {
        FailRangeValidation(dx, min, max, m_unit == 1 ? "%.3finch" : "%.3fcm", kReelNumberRangePrompt);
    }
}

void CReelTextPropPageA::SaveNow() { UpdateData(TRUE); }

void CReelTextPropPageA::OnDialAngle(int angle)
{
    // Must be set before UpdateData(FALSE), which enables the edit only when the angle is known.
    m_angleKnown = TRUE;
    m_angle = angle;
    UpdateData(FALSE);
    if (auto* spin = ControlById<QSpinBox>(GetWidget(), kSpin)) {
        const QSignalBlocker quiet(spin);
        spin->setValue(angle);
    }
    // Needed here because the edit's handler doesn't mark the page while m_loading is set.
    SetModified(TRUE);
}

BOOL CReelTextPropPageA::OnKillActive() { return UpdateData(TRUE); }

BOOL CReelTextPropPageA::OnApply()
{
    // The members have to be current before the message goes out, since SendMessage returns only
    // after the sheet has handled it and its receiver gets this page's pointer.
    UpdateData(TRUE);
    if (plat::CPropertySheet* sheet = GetSheet())
        sheet->SendMessage(kReelApplyPageMessage, 0, reinterpret_cast<plat::LPARAM>(this));
    return CPropertyPage::OnApply();
}

void CReelTextPropPageA::OnHelp()
{
    char folder[kHelpPathBufferSize] = {};
    // Without a help folder the request does nothing.
    if (GetDesignerHelpPath(folder)) plat::ShowHelpTopic(folder, std::to_string(kHelpTopic));
}
