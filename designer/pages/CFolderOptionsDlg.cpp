/*
 * Builds three rows of caption, path label and browse button from one table and lets each row edit
 * its own folder string. A click on either the label or the button leads to Browse, which runs the
 * folder browser on a copy and stores the result in the dialog's member and label only when a
 * folder was chosen.
 */
#include "designer/pages/CFolderOptionsDlg.h"

#include "designer/pages/CPathLabel.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/FolderBrowse.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr UINT kFolderBrowseTitle = 40083;

} // namespace

CFolderOptionsDlg::CFolderOptionsDlg(plat::HWND parent) : CQorDialog(191, parent, "CFolderOptionsDlg") {}

void CFolderOptionsDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Folders"));
    auto* layout = new QVBoxLayout(dialog);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    QFont bold = dialog->font();
    bold.setWeight(QFont::Bold);
    // One entry per folder. A caption id of 0 leaves that caption without an object name.
    const struct {
        int caption, label, button;
        const char* text;
        const char* browse; // each button its own mnemonic
        std::string* folder;
    } rows[] = {{kDocumentCaption, kDocumentLabel, kDocumentBrowse, "Documents", "&Browse...", &m_documentFolder},
                {kTemplateCaption, kTemplateLabel, kTemplateBrowse, "Templates", "B&rowse...", &m_templateFolder},
                {0, kScrapbookLabel, kScrapbookBrowse, "Scrapbooks", "Br&owse...", &m_scrapbookFolder}};
    int row = 0;
    for (const auto& entry : rows) {
        auto* caption = new QLabel(QObject::tr(entry.text), dialog);
        if (entry.caption) caption->setObjectName(QString::number(entry.caption));
        caption->setFont(bold);
        // Each entry uses two grid rows: captions land on rows 0, 2 and 4, labels and buttons on
        // 1, 3 and 5.
        grid->addWidget(caption, row++, 0, 1, 2);
        auto* label = new CPathLabel(dialog);
        label->setObjectName(QString::number(entry.label));
        label->SetPath(QString::fromStdString(*entry.folder));
        auto* button = new QPushButton(QObject::tr(entry.browse), dialog);
        button->setObjectName(QString::number(entry.button));
        // Keeps Enter from triggering a browse button that has the focus, which Qt's auto-default
        // would otherwise do in a dialog.
        button->setAutoDefault(false);
        grid->addWidget(label, row, 0);
        grid->addWidget(button, row++, 1);
        // The handlers outlive the local table, so they capture copies of the pointer and the id.
        // The pointer refers to a member string and stays valid as long as the dialog object.
        std::string* folder = entry.folder;
        const int labelId = entry.label;
        label->m_onClick = [this, folder, labelId] { Browse(*folder, labelId); };
        QObject::connect(button, &QPushButton::clicked, dialog, [this, folder, labelId] { Browse(*folder, labelId); });
    }
    grid->setColumnStretch(0, 1);
    AddStandardButtons(dialog);
}

void CFolderOptionsDlg::Browse(std::string& folder, int labelId)
{
    FolderBrowseRequest request;
    request.owner = plat::HandleFromWidget(Dialog());
    request.title = DesignerString(kFolderBrowseTitle);
    request.folder = folder;
    // Cancelling or an empty result leaves both the stored folder and its label as they were.
    if (BrowseForFolder(request) != plat::IDOK || request.folder.empty()) return;
    folder = request.folder;
    if (auto* label = static_cast<CPathLabel*>(Item<QWidget>(labelId))) label->SetPath(QString::fromStdString(folder));
}
