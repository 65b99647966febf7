#include "platform/ui/FileDialog.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialogLayout.h"
#include "platform/ui/FileDialogNameBox.h"
#include "platform/ui/WindowApi.h"

#include <QFileDialog>
#include <QFileInfo>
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

void AddDefaultExtension(FileDialog& dialog)
{
    if (dialog.mode != FileDialog::Mode::Save || dialog.defaultExtension.empty() || dialog.path.empty()) return;
    if (std::filesystem::path(dialog.path).has_extension()) return;
    std::string extension = dialog.defaultExtension;
    if (extension.front() == '.') extension.erase(0, 1);
    dialog.path += "." + extension;
}

int RunQtDialog(FileDialog& dialog)
{
    QFileDialog box(WidgetFromHandle(dialog.owner), QString::fromStdString(dialog.title));
    box.setAcceptMode(dialog.mode == FileDialog::Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (dialog.mode == FileDialog::Mode::Open) {
        box.setFileMode((dialog.flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    } else {
        box.setFileMode(QFileDialog::AnyFile);
        box.setOption(QFileDialog::DontConfirmOverwrite, !(dialog.flags & OFN_OVERWRITEPROMPT));
    }
    QStringList filters;
    for (const std::string& name : FileDialog::NameFilters(dialog.filter)) filters << QString::fromStdString(name);
    if (!filters.isEmpty()) {
        box.setNameFilters(filters);
        const int index = std::clamp(dialog.filterIndex, 1, static_cast<int>(filters.size())) - 1;
        box.selectNameFilter(filters[index]);
    }
    if (!dialog.defaultExtension.empty()) box.setDefaultSuffix(QString::fromStdString(dialog.defaultExtension));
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
    dialog.filterIndex = std::max(1, static_cast<int>(filters.indexOf(box.selectedNameFilter())) + 1);
    return dialog.path.empty() ? IDCANCEL : IDOK;
}

} // namespace

int FileDialog::DoModal()
{
    const char* kind = mode == Mode::Save ? "file-save" : "file-open";
    const int result = RunModal(
        kind, this, [this] { return RunQtDialog(*this); }, owner);
    if (result != IDOK) return IDCANCEL;
    if (path.empty() && !paths.empty()) path = paths.front();
    if (path.empty()) return IDCANCEL;
    AddDefaultExtension(*this);
    if (paths.empty()) paths.push_back(path);
    return IDOK;
}

std::vector<std::string> FileDialog::NameFilters(const std::string& filter)
{
    std::vector<std::string> parts = Split(filter, '|');
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
    std::vector<std::string> filters;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (const std::string& pattern : Split(parts[i + 1], ';')) {
            if (pattern.empty()) continue;
            if (!patterns.empty()) patterns += ' ';
            // The classic "*.*" means every file, with or without an extension.
            patterns += pattern == "*.*" ? std::string("*") : pattern;
        }
        std::string description = parts[i];
        // Descriptions often show their patterns already ("PDF Files (*.pdf)"); Qt reads
        // the patterns from that group, so it is replaced by the real ones.
        const size_t open = description.rfind('(');
        if (open != std::string::npos && !description.empty() && description.back() == ')') {
            description.erase(open);
            while (!description.empty() && description.back() == ' ') description.pop_back();
        }
        filters.push_back(description + " (" + patterns + ")");
    }
    return filters;
}

} // namespace plat
