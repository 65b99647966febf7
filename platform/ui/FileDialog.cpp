#include "platform/ui/FileDialog.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialogLayout.h"
#include "platform/ui/FileDialogNameBox.h"
#include "platform/ui/WindowApi.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <filesystem>

namespace plat {
namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

struct FilterEntry {
    std::string description;
    std::vector<std::string> patterns;
};

// The entries of a classic filter, which ends at its first empty description ("||").
std::vector<FilterEntry> FilterEntries(const std::string& filter)
{
    const std::vector<std::string> parts = Split(filter, '|');
    std::vector<FilterEntry> entries;
    for (size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        FilterEntry& entry = entries.emplace_back(FilterEntry{parts[i], {}});
        for (const std::string& pattern : Split(parts[i + 1], ';'))
            if (std::string trimmed = Trimmed(pattern); !trimmed.empty()) entry.patterns.push_back(std::move(trimmed));
    }
    return entries;
}

// The extension a filter entry's first pattern names ("*.htm" gives "htm"); empty for a
// pattern that names none ("*.*", "*").
std::string ExtensionOf(const FilterEntry& entry)
{
    if (entry.patterns.empty() || entry.patterns.front().rfind("*.", 0) != 0) return {};
    const std::string extension = entry.patterns.front().substr(2);
    return extension.find_first_of("*?[.") == std::string::npos ? extension : std::string();
}

int ChosenFilter(const QFileDialog& box)
{
    return std::max(1, static_cast<int>(box.nameFilters().indexOf(box.selectedNameFilter())) + 1);
}

// Qt's dialog, asking before a save replaces a file about the name the file will really get
// (Qt's own question would name the typed one). A name the user lets it replace is kept in
// confirmed, so that DoModal does not ask again.
class SaveBox : public QFileDialog {
public:
    SaveBox(const FileDialog& dialog, std::string& confirmed)
        : QFileDialog(WidgetFromHandle(dialog.owner), QString::fromStdString(dialog.title)),
          m_dialog(dialog),
          m_confirmed(confirmed)
    {
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        // A native dialog has closed already: DoModal asks once it returns.
        const bool ownWidgets = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) != nullptr;
        if (acceptMode() == AcceptSave && (m_dialog.flags & OFN_OVERWRITEPROMPT) && !chosen.isEmpty() && ownWidgets) {
            const std::string name = FileDialog::CompletedName(chosen.front().toStdString(), m_dialog.filter,
                                                               ChosenFilter(*this), m_dialog.defaultExtension);
            if (!FileDialog::ConfirmReplace(HandleFromWidget(this), name, m_dialog.title)) return;
            m_confirmed = name;
        }
        QFileDialog::accept();
    }

private:
    const FileDialog& m_dialog;
    std::string& m_confirmed;
};

int RunQtDialog(FileDialog& dialog, std::string& confirmed)
{
    SaveBox box(dialog, confirmed);
    box.setAcceptMode(dialog.mode == FileDialog::Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (dialog.mode == FileDialog::Mode::Open) {
        box.setFileMode((dialog.flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    } else {
        box.setFileMode(QFileDialog::AnyFile);
        // Asked by SaveBox and DoModal, about the completed name.
        box.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    QStringList filters;
    for (const std::string& name : FileDialog::NameFilters(dialog.filter)) filters << QString::fromStdString(name);
    if (!filters.isEmpty()) {
        box.setNameFilters(filters);
        const int index = std::clamp(dialog.filterIndex, 1, static_cast<int>(filters.size())) - 1;
        box.selectNameFilter(filters[index]);
    }
    if (!dialog.initialFolder.empty()) box.setDirectory(QString::fromStdString(dialog.initialFolder));
    if (!dialog.path.empty()) box.selectFile(QString::fromStdString(dialog.path));
    if (dialog.prepare) dialog.prepare(box);
    KeepTypedName(box);
    LayOutFileDialog(box);
    // Placed over its owner's window explicitly: a window manager may otherwise put a
    // dialog the program has not moved at the screen's corner.
    if (QWidget* owner = WidgetFromHandle(dialog.owner)) {
        box.adjustSize();
        QRect frame(QPoint(), box.size());
        frame.moveCenter(owner->window()->frameGeometry().center());
        box.move(frame.topLeft());
    }
    if (box.exec() != QDialog::Accepted) return IDCANCEL;
    dialog.paths.clear();
    for (const QString& file : box.selectedFiles()) dialog.paths.push_back(file.toStdString());
    dialog.path = dialog.paths.empty() ? std::string() : dialog.paths.front();
    dialog.filterIndex = ChosenFilter(box);
    return dialog.path.empty() ? IDCANCEL : IDOK;
}

} // namespace

int FileDialog::DoModal() { return DoModal(this, {}); }

int FileDialog::DoModal(void* request, const std::function<void()>& read)
{
    const char* kind = mode == Mode::Save ? "file-save" : "file-open";
    for (;;) {
        bool shown = false;
        std::string confirmed; // what the shown dialog's own question let the save replace
        const int result = RunModal(
            kind, request,
            [this, &shown, &confirmed] {
                shown = true;
                return RunQtDialog(*this, confirmed);
            },
            owner);
        if (result != IDOK) return IDCANCEL;
        if (!shown && read) read();
        if (path.empty() && !paths.empty()) path = paths.front();
        if (path.empty()) return IDCANCEL;
        if (mode == Mode::Open) {
            if (paths.empty()) paths.push_back(path);
            return IDOK;
        }
        path = CompletedName(path, filter, filterIndex, defaultExtension);
        paths = {path};
        // No: back to the dialog, which shows the completed name.
        if (!(flags & OFN_OVERWRITEPROMPT) || path == confirmed || ConfirmReplace(owner, path, title)) return IDOK;
    }
}

std::vector<std::string> FileDialog::NameFilters(const std::string& filter)
{
    std::vector<std::string> filters;
    for (const FilterEntry& entry : FilterEntries(filter)) {
        std::string patterns;
        for (const std::string& pattern : entry.patterns) {
            if (!patterns.empty()) patterns += ' ';
            // The classic "*.*" means every file, with or without an extension.
            patterns += pattern == "*.*" ? std::string("*") : pattern;
        }
        std::string description = entry.description;
        // Descriptions often show their patterns already ("PDF Files (*.pdf)"); Qt reads
        // the patterns from that group, so it is replaced by the real ones.
        const size_t open = description.rfind('(');
        if (open != std::string::npos && description.back() == ')') {
            description.erase(open);
            while (!description.empty() && description.back() == ' ') description.pop_back();
        }
        filters.push_back(description + " (" + patterns + ")");
    }
    return filters;
}

std::string FileDialog::CompletedName(const std::string& path, const std::string& filter, int filterIndex,
                                      const std::string& defaultExtension)
{
    const std::string file = std::filesystem::path(path).filename().string();
    std::error_code error;
    if (file.empty() || file.find('.') != std::string::npos || std::filesystem::is_directory(path, error)) return path;
    const std::vector<FilterEntry> entries = FilterEntries(filter);
    std::string extension;
    if (filterIndex >= 1 && filterIndex <= static_cast<int>(entries.size()))
        extension = ExtensionOf(entries[static_cast<size_t>(filterIndex - 1)]);
    if (extension.empty()) extension = defaultExtension;
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    return extension.empty() ? path : path + "." + extension;
}

bool FileDialog::ConfirmReplace(HWND owner, const std::string& path, const std::string& title)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error) || std::filesystem::is_directory(path, error)) return true;
    const std::string text =
        std::filesystem::path(path).filename().string() + " already exists.\nDo you want to replace it?";
    // Without a title of its own a save dialog is "Save As". Yes is the default button, as in
    // the classic save dialog's own question.
    return MessageBox(owner, text, title.empty() ? "Save As" : title, MB_YESNO | MB_ICONWARNING) == IDYES;
}

} // namespace plat
