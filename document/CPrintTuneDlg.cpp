/*
 * Runs the print tuner as a modal Qt dialog and takes its texts into the CPrintTuneDlg it is
 * called on. DoModal hands RunPrintTuneDialog to the dialog hook; that builds the window from the
 * object's current values and, on OK, sends the field texts to SaveFields. SaveFields checks x, y
 * and zoom in that order and writes the members once all have passed, so a refused or cancelled
 * dialog leaves them as they were. The caller sets the offset limits before DoModal, because they
 * start as 0 to 0 and would then accept no offset but 0.
 */
#include "document/CPrintTuneDlg.h"

#include "common/DialogNumber.h"
#include "common/HelpPaths.h"
#include "common/RangeValidation.h"
#include "document/CPerMilleButton.h"
#include "platform/core/DialogHook.h"
#include "platform/core/ModuleState.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/ModalDialogFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <charconv>
#include <optional>

namespace {

// The class library's field messages, in this library's string table.
constexpr UINT kNumberPromptId = 0xF111;
constexpr UINT kIntegerRangePromptId = 0xF112;
constexpr UINT kNumberRangePromptId = 0xF113;

void RegisterStrings()
{
    // The static object is built at the first call and kept, so repeated calls to SaveFields
    // register the texts once.
    static const plat::ModuleStrings strings("Binderly",
                                             {{kNumberPromptId, "Please enter a number."},
                                              {kIntegerRangePromptId, "Please enter an integer between %1 and %2."},
                                              {kNumberRangePromptId, "Please enter a number between %1 and %2."}});
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // A character that is not blank exists here, so the second search cannot fail. Two spaces,
    // 1000 and a tab give first 2 and last 5, so 5 - 2 + 1 = 4 characters are kept.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The whole trimmed text has to be the number. "1000x" and "1000.5" read as long stop before the
// end and give nullopt, as does a value too large for T. from_chars ignores the locale and takes
// no leading "+".
template <class T>
std::optional<T> Parse(const std::string& text)
{
    const std::string trimmed = Trimmed(text);
    T value{};
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void ShowMessage(UINT id, plat::HWND owner)
{
    std::string caption = QCoreApplication::applicationName().toStdString();
    if (caption.empty()) caption = "Vellumix";
    plat::MessageBox(owner ? owner : plat::GetActiveWindow(), plat::LoadString(id), caption,
                     plat::MB_OK | plat::MB_ICONWARNING);
}

// An offset within the limits, else its message (a failed exchange).
std::optional<double> OffsetField(const std::string& text, const CPrintTuneDlg& dialog, plat::HWND owner)
{
    const std::optional<double> value = ReadDialogNumber(text);
    if (!value) {
        ShowMessage(kNumberPromptId, owner);
        return std::nullopt;
    }
    if (*value >= dialog.minOffset && *value <= dialog.maxOffset) return value;
    // The unit follows the number without a space, so a limit of 2.5 reads "2.500cm".
    const std::string format = std::string("%.3f") + dialog.UnitName();
    plat::DataExchange exchange(owner, true);
    // The exception is how a failed exchange is reported. It ends here because SaveFields learns
    // of the failure from the empty result.
    try {
        FailRangeValidation(&exchange, dialog.minOffset, dialog.maxOffset, format.c_str(), kNumberRangePromptId, owner);
    } catch (const plat::DataExchangeFailure&) {
    }
    return std::nullopt;
}

QLineEdit* Field(QWidget* parent, int id, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    // The control id as a decimal text, such as "2038", is the name by which the widget can be
    // found among the window's children.
    edit->setObjectName(QString::number(id));
    return edit;
}

// A label whose mnemonic moves the focus to its field (a label without one shows the "&").
QLabel* Caption(const QString& text, QWidget* field)
{
    // The label goes to the field's parent, so the field must have its parent before this call.
    auto* label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    return label;
}

// The window and its widgets live until exec returns, so the lambdas below can hold these locals
// by reference.
int RunPrintTuneDialog(CPrintTuneDlg& dialog, plat::HWND owner)
{
    QDialog window(plat::WidgetFromHandle(owner));
    window.setWindowTitle(QObject::tr("Print Tuning"));
    const QString unitName = QString::fromLatin1(dialog.UnitName());
    // OK reads these texts back, so the stored offset is what the text says and not the double it
    // was made from.
    auto* xEdit = Field(&window, CPrintTuneDlg::kXOffsetEditId, DialogNumberFixed(dialog.xOffset, 3));
    auto* yEdit = Field(&window, CPrintTuneDlg::kYOffsetEditId, DialogNumberFixed(dialog.yOffset, 3));
    auto* zoomSpin = new QSpinBox(&window);
    zoomSpin->setObjectName(QString::number(CPrintTuneDlg::kZoomEditId));
    // The spin box steps within the range; SaveFields still checks what OK takes.
    zoomSpin->setRange(static_cast<int>(CPrintTuneDlg::kMinZoom), static_cast<int>(CPrintTuneDlg::kMaxZoom));
    // The range has to be set first: a new spin box ends at 99 and would cut 1000 down to that. A
    // zoom outside 900 to 1100 is moved to the nearer limit here.
    zoomSpin->setValue(static_cast<int>(dialog.zoom));
    auto* shrink = new QCheckBox(QObject::tr("&Shrink to fit"), &window);
    shrink->setObjectName(QString::number(CPrintTuneDlg::kShrinkToFitId));
    shrink->setChecked(dialog.shrinkToFit);

    auto* grid = new QGridLayout;
    grid->addWidget(Caption(QObject::tr("&X offset:"), xEdit), 0, 0);
    grid->addWidget(xEdit, 0, 1);
    grid->addWidget(new QLabel(unitName, &window), 0, 2);
    grid->addWidget(Caption(QObject::tr("&Y offset:"), yEdit), 1, 0);
    grid->addWidget(yEdit, 1, 1);
    grid->addWidget(new QLabel(unitName, &window), 1, 2);
    grid->addWidget(Caption(QObject::tr("&Zoom:"), zoomSpin), 2, 0);
    grid->addWidget(zoomSpin, 2, 1);
    grid->addWidget(new CPerMilleButton(&window), 2, 2);
    grid->addWidget(shrink, 3, 0, 1, 3);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &window);
    const plat::HWND windowHandle = plat::HandleFromWidget(&window);
    // accept runs when SaveFields has taken the values. After a refusal the window stays open with
    // the texts as typed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, [&] {
        if (dialog.SaveFields(xEdit->text().toStdString(), yEdit->text().toStdString(),
                              zoomSpin->cleanText().toStdString(), shrink->isChecked() ? TRUE : FALSE, windowHandle))
            window.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, [] { CPrintTuneDlg::ShowHelp(); });
    auto* layout = new QVBoxLayout(&window);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    plat::FrameModalDialog(&window);
    return window.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
}

} // namespace

int CPrintTuneDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal("CPrintTuneDlg", this, [this, owner] { return RunPrintTuneDialog(*this, owner); });
}

bool CPrintTuneDlg::SaveFields(const std::string& xText, const std::string& yText, const std::string& zoomText,
                               BOOL shrink, plat::HWND owner)
{
    // Done here and not in DoModal, because a hook can call SaveFields without the window, and the
    // messages below need their texts by then.
    RegisterStrings();
    const auto x = OffsetField(xText, *this, owner);
    if (!x) return false;
    const auto y = OffsetField(yText, *this, owner);
    if (!y) return false;
    const auto newZoom = Parse<long>(zoomText);
    // Text that is no integer gets the same message as one out of range. 900 and 1100 pass; 899,
    // 1101 and an empty field do not.
    if (!newZoom || *newZoom < kMinZoom || *newZoom > kMaxZoom) {
        plat::DataExchange exchange(owner, true);
        try {
            FailRangeValidationInt(&exchange, kMinZoom, kMaxZoom, "%ld", kIntegerRangePromptId, owner);
        } catch (const plat::DataExchangeFailure&) {
        }
        return false;
    }
    // The members change from here on, when nothing can fail any more. Storing x right after its
    // own check would leave a half-changed object when y or zoom is refused.
    xOffset = *x;
    yOffset = *y;
    zoom = *newZoom;
    shrinkToFit = shrink;
    return true;
}

void CPrintTuneDlg::ShowHelp() { ShowDialogHelp(203); }
