/*
 * A small modal dialog asks for a zoom percentage and stores it only when the text is a whole
 * number within the allowed range. DoModal runs the Qt window, whose OK button passes the text to
 * EnterPercent; a rejected entry reports the range and leaves the window open. The spin buttons
 * change only the text, so the stored percentage stays as it was until OK succeeds.
 */
#include "resources/CZoomDlg.h"

#include "common/HelpPaths.h"
#include "common/RangeValidation.h"
#include "platform/core/DialogHook.h"
#include "platform/core/ModuleState.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/ModalDialogFrame.h"
#include "platform/ui/WindowApi.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <string>

namespace {

// The range message of dialog fields, in this library's string table.
constexpr UINT kRangePromptId = 0xF112;

// The function-local static registers the strings on the first call only, so it may be called
// before every use.
void RegisterStrings()
{
    static const plat::ModuleStrings strings("Vlx", {{kRangePromptId, "Please enter an integer between %1 and %2."}});
}

// An unsigned decimal integer, spaces around it allowed.
bool ParsePercent(const std::string& text, unsigned& value)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole trimmed text must be consumed: " 150 " gives 150, while "12a", "1.5" and "-5"
    // fail, as does a number too large for the type.
    return error == std::errc() && stop == end;
}

// The spin control: steps the edit's value by one within the dialog's range.
void StepPercent(QLineEdit& edit, int step, unsigned current)
{
    unsigned value = current;
    // The result is ignored on purpose of stepping: if the text has no leading number, value keeps
    // the fallback it was given, and the step starts from there.
    ParsePercent(edit.text().toStdString(), value);
    // The sum is signed, so stepping down from 0 gives -1 and is raised to the minimum instead of
    // wrapping round to a huge value.
    const long next = std::clamp<long>(static_cast<long>(value) + step, CZoomDlg::kMinPercent, CZoomDlg::kMaxPercent);
    edit.setText(QString::number(next));
}

QToolButton* SpinButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Holding the button down repeats its clicked signal, so the value keeps stepping.
    button->setAutoRepeat(true);
    return button;
}

int RunZoomDialog(CZoomDlg& dialog, plat::HWND owner)
{
    QDialog window(plat::WidgetFromHandle(owner));
    window.setWindowTitle(QObject::tr("Zoom Magnification"));
    auto* label = new QLabel(QObject::tr("&Zoom (%):"), &window);
    auto* edit = new QLineEdit(QString::number(dialog.percent), &window);
    edit->setObjectName(QString::number(CZoomDlg::kEditId));
    label->setBuddy(edit);
    // The edit shows the stored percentage as it is, but the fallback for stepping is first
    // brought into range.
    const unsigned spinStart = std::clamp(dialog.percent, CZoomDlg::kMinPercent, CZoomDlg::kMaxPercent);
    auto* up = SpinButton(&window, Qt::UpArrow);
    auto* down = SpinButton(&window, Qt::DownArrow);
    QObject::connect(up, &QToolButton::clicked, [edit, spinStart] { StepPercent(*edit, 1, spinStart); });
    QObject::connect(down, &QToolButton::clicked, [edit, spinStart] { StepPercent(*edit, -1, spinStart); });

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &window);
    const plat::HWND windowHandle = plat::HandleFromWidget(&window);
    // The window closes only once the entry has been stored. Capturing locals by reference works
    // because exec below returns before they go out of scope.
    QObject::connect(buttons, &QDialogButtonBox::accepted, [&] {
        if (dialog.EnterPercent(edit->text().toStdString(), windowHandle)) window.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, [] { CZoomDlg::ShowHelp(); });

    auto* field = new QGridLayout;
    field->addWidget(label, 0, 0, 2, 1);
    field->addWidget(edit, 0, 1, 2, 1);
    field->addWidget(up, 0, 2);
    field->addWidget(down, 1, 2);
    auto* layout = new QVBoxLayout(&window);
    layout->addLayout(field);
    layout->addWidget(buttons);
    edit->selectAll();
    edit->setFocus();
    plat::FrameModalDialog(&window);
    // Cancelling or closing the window gives IDCANCEL, with the percentage unchanged.
    return window.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
}

} // namespace

int CZoomDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal("CZoomDlg", this, [this, owner] { return RunZoomDialog(*this, owner); });
}

bool CZoomDlg::EnterPercent(const std::string& text, plat::HWND owner)
{
    RegisterStrings();
    unsigned value = 0;
    // The range is tested only after a successful parse, and both limits are themselves accepted.
    if (ParsePercent(text, value) && value >= kMinPercent && value <= kMaxPercent) {
        percent = value;
        return true;
    }
    plat::DataExchange exchange(owner, true);
    // The range failure is signalled by an exception meant to stop a data exchange. Here it ends
    // at this function and becomes a plain false, so it does not escape into Qt's signal handling.
    try {
        FailRangeValidationInt(&exchange, kMinPercent, kMaxPercent, "%ld", kRangePromptId, owner);
    } catch (const plat::DataExchangeFailure&) {
    }
    return false;
}

void CZoomDlg::ShowHelp()
{
    // The designer's help, else the filler's, each at the dialog's own page; the filler's
    // help file stands beside its pages.
    char path[kHelpPathBufferSize] = {};
    const std::string topic = std::to_string(kHelpId);
    // The first path found wins, and if neither is found no help is shown.
    if (GetDesignerHelpPath(path)) {
        plat::ShowHelpTopic(path, topic);
    } else if (GetFillerHelpPath(path)) {
        plat::ShowHelpTopic(QFileInfo(QString::fromUtf8(path)).absolutePath().toStdString(), topic);
    }
}
