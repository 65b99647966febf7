// IQorImageAcquire of the image component: the picture file dialog and the scanner dialog.
#include "services/image/CQorImageComponent.h"

#include "platform/core/DialogHook.h"
#include "services/image/CSelectImageFileDialog.h"
#include "services/image/CTwainDialog.h"
#include "services/image/SaneScanner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <cstring>

namespace {

// White, used when the caller passes no transparency.
constexpr COLORREF DefaultTransparentColor = 0xFFFFFF;

// The transparency a dialog starts from and gives back.
struct Transparency {
    // Both pointers belong to the caller and are read again at each call, so they must outlive
    // this object.
    long* flag;
    long* color;
    bool passed;

    // Transparency counts as passed only when the caller asks for it and gives both pointers.
    // Otherwise the dialog starts with it off, and nothing is written back.
    Transparency(long* f, long* c, BOOL with) : flag(f), color(c), passed(with && f && c) {}
    bool On() const { return passed && *flag != 0; }
    COLORREF Color() const { return passed ? static_cast<COLORREF>(*color) : DefaultTransparentColor; }
    void WriteBack(bool on, COLORREF value) const
    {
        if (!passed) return;
        *flag = on ? 1 : 0;
        // When transparency is off, the caller's colour is left as it was.
        if (on) *color = static_cast<long>(value);
    }
};

// Copies path with its terminating zero into a 260-byte buffer; false when it does not fit.
bool CopyPath(const std::string& path, char* buffer)
{
    // A path of 259 bytes still fits with its zero, one of 260 does not. The buffer is untouched
    // when this fails.
    if (path.empty() || path.size() >= static_cast<size_t>(QOR_PATH_BUFFER)) return false;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

// Passes on the result of exec unchanged, and callers compare it with plat::IDOK. SelectImageFile,
// in contrast, translates QDialog::Accepted itself.
int RunDialog(const char* kind, CTwainDialog& dialog)
{
    return plat::RunModal(kind, &dialog, [&dialog] { return dialog.exec(); });
}

} // namespace

HRESULT CQorImageComponent::SelectImageFile(char* path, long* transparent, long* color, plat::HWND, BOOL with)
{
    if (!path) return E_FAIL;
    const Transparency transparency(transparent, color, with);
    // The path is both input and output. The bounded length keeps the read inside the buffer even
    // when the caller left out the terminating zero.
    const std::string initial(path, strnlen(path, QOR_PATH_BUFFER - 1));

    // The working folder belongs to the whole process, and browsing may change it. It is put back
    // before the answer is looked at, so a cancelled dialog restores it too.
    const QString folder = QDir::currentPath();
    CSelectImageFileDialog dialog(initial, transparency.On(), transparency.Color(), QApplication::activeWindow());
    const int answer = plat::RunModal(
        "file-open", &dialog, [&dialog] { return dialog.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL; });
    QDir::setCurrent(folder);

    // A chosen path that is empty or too long counts as a failure, just like a cancel, and leaves
    // the caller's path as it was.
    if (answer != plat::IDOK || !CopyPath(dialog.ChosenPath(), path)) return E_FAIL;
    transparency.WriteBack(transparency.On(), transparency.Color());
    return S_OK;
}

plat::HGLOBAL CQorImageComponent::AcquireImageToMemory(plat::HGLOBAL initial, long* transparent, long* color,
                                                       plat::HWND, BOOL with)
{
    const Transparency transparency(transparent, color, with);
    CTwainDialog dialog(false, initial, transparency.On(), transparency.Color(), QApplication::activeWindow());
    // Without a scanner there is nothing to acquire: the caller keeps what it had.
    if (!dialog.CanImport()) return dialog.TakeMemory();
    // The answer decides only about the transparency. The memory is taken from the dialog after a
    // cancel as well.
    const int answer = RunDialog("scanner", dialog);
    if (answer == plat::IDOK) transparency.WriteBack(transparency.On(), transparency.Color());
    return dialog.TakeMemory();
}

BOOL CQorImageComponent::HasScanner() { return SaneScanner::Available() ? TRUE : FALSE; }

HRESULT CQorImageComponent::AcquireImageToFile(char* path, long* transparent, long* color, plat::HWND, BOOL with)
{
    const Transparency transparency(transparent, color, with);
    // No initial picture is handed over here, unlike in AcquireImageToMemory.
    CTwainDialog dialog(true, nullptr, transparency.On(), transparency.Color(), QApplication::activeWindow());
    if (!dialog.CanImport()) {
        // The user asked to scan: a silent return would look like nothing happened.
        plat::MessageBox(nullptr, "No scanner was found. Scanning needs a scanner that SANE can reach.",
                         QCoreApplication::applicationName().toStdString(), plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return E_FAIL;
    }
    if (RunDialog("scanner", dialog) != plat::IDOK) return E_FAIL;
    transparency.WriteBack(transparency.On(), transparency.Color());
    // Without a saved file or a path buffer the call still succeeds and leaves the path alone.
    if (!dialog.SavedPath().empty() && path) {
        if (!CopyPath(dialog.SavedPath(), path)) return E_FAIL;
    }
    return S_OK;
}
