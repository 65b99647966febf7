/*
 * Keeps the extension in the file dialog's name edit in step with the chosen filter.
 */
#include "designer/pages/CQorFileDialog.h"

#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>

std::string NameForFileType(const std::string& name, int filterIndex)
{
    if (name.empty() || (filterIndex != 1 && filterIndex != 2)) return name;
    std::filesystem::path path(name);
    // Only the last extension is replaced: with filter 1, "a.b.vlt" becomes "a.b.vlx" and "a"
    // becomes "a.vlx".
    path.replace_extension(filterIndex == 1 ? ".vlx" : ".vlt");
    return path.string();
}

CQorFileDialog::CQorFileDialog(Mode mode) : plat::FileDialog(mode)
{
    prepare = [](QFileDialog& box) {
        box.setOption(QFileDialog::DontUseNativeDialog);
        QObject::connect(&box, &QFileDialog::filterSelected, &box, [&box](const QString& filter) {
            auto* name = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) return;
            // Filters count from 1 here; a filter not in the list gives -1 + 1 = 0, which leaves
            // the name alone.
            const int index = static_cast<int>(box.nameFilters().indexOf(filter)) + 1;
            name->setText(QString::fromStdString(NameForFileType(name->text().toStdString(), index)));
        });
    };
}
