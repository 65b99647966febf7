/*
 * Builds an open-file dialog with a picture preview in an extra column beside the file list. The
 * constructor sets the filters, the start folder and the preselected file, then adds the preview
 * and connects the signals. A change of the current file is stored in m_selected, and
 * RefreshPreview brings the preview into line with that path, the check box and the transparency.
 * ChosenPath reads the dialog's own selection instead, so it does not depend on the preview.
 */
#include "services/image/CSelectImageFileDialog.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "services/image/CImagePreviewButton.h"
#include "services/image/FileFilter.h"
#include "services/image/PicturaStrings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// Filters longer than this are cut, as the dialog's filter buffer holds no more.
constexpr size_t FilterBytes = 300;

} // namespace

CSelectImageFileDialog::CSelectImageFileDialog(const std::string& initialPath, bool transparent, COLORREF color,
                                               QWidget* parent)
    : QFileDialog(parent), m_transparent(transparent), m_color(color)
{
    // Our own dialog (not the desktop's), so the preview can sit beside the list.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setWindowTitle(QString::fromStdString(PicturaString(IDS_SELECT_IMAGE)));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters(NameFiltersFromClassic(PicturaString(IDS_IMAGE_FILTER).substr(0, FilterBytes)));

    const std::filesystem::path initial(initialPath);
    // Passing an error code selects the overloads that do not throw, so a folder that cannot be
    // examined just counts as missing. For "/pics/a.png" the dialog opens in /pics if that exists;
    // a bare "a.png" has no parent path and opens the current folder. The file name is selected in
    // both cases.
    std::error_code error;
    if (!initialPath.empty() && initial.has_parent_path() &&
        std::filesystem::is_directory(initial.parent_path(), error))
        setDirectory(QString::fromStdString(initial.parent_path().string()));
    else setDirectory(QString::fromStdString(std::filesystem::current_path(error).string()));
    if (!initialPath.empty()) selectFile(QString::fromStdString(initial.filename().string()));

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_transparencyCheck = new QCheckBox(tr("&Transparency"), side);
    m_transparencyCheck->setChecked(m_transparent);
    m_transparencyCheck->setEnabled(false);
    m_transparencyCheck->hide();
    m_preview = new CImagePreviewButton(side);
    m_previewCheck = new QCheckBox(tr("&Preview"), side);
    sideLayout->addWidget(m_transparencyCheck);
    sideLayout->addWidget(m_preview, 1);
    sideLayout->addWidget(m_previewCheck);
    // The side panel goes into the first column after the existing ones and spans all rows: in a
    // grid of 4 rows and 3 columns it lands in column 3 and is 4 rows high.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(side, 0, grid->columnCount(), grid->rowCount(), 1);

    // A missing image component leaves the preview empty.
    plat::ComPtr<IQorImage> image;
    plat::com::CreateInstanceByProgId(ProgId_QorImageComponent, IID_IQorImage, image.PutVoid());
    m_preview->SetImageComponent(std::move(image));
    m_preview->SetMemoryMode(false);
    m_previewCheck->setChecked(true);

    // Connected only after the preview and its check box exist, because RefreshPreview uses both.
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { OnSelectionChanged(path); });
    // The clicked signal is not sent when code calls setChecked, which is why SetPreviewChecked
    // has to refresh the preview itself.
    connect(m_previewCheck, &QCheckBox::clicked, this, [this] { RefreshPreview(); });
}

std::string CSelectImageFileDialog::ChosenPath() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? std::string() : files.front().toStdString();
}

void CSelectImageFileDialog::SetPreviewChecked(bool on)
{
    m_previewCheck->setChecked(on);
    RefreshPreview();
}

bool CSelectImageFileDialog::PreviewChecked() const { return m_previewCheck->isChecked(); }

void CSelectImageFileDialog::OnSelectionChanged(const QString& path)
{
    m_selected = path.toStdString();
    RefreshPreview();
}

void CSelectImageFileDialog::RefreshPreview()
{
    if (!m_previewCheck->isChecked()) {
        // Only the preview's path is emptied. m_selected keeps the file, so checking the box again
        // brings the same picture back.
        m_preview->SetPath({});
    } else if (m_preview->Path() == m_selected && m_preview->Transparent() == m_transparent &&
               m_preview->TransparentColor() == m_color) {
        // The preview already has this path and transparency, so neither a reload nor a repaint is
        // needed.
        return;
    } else {
        m_preview->SetPath(m_selected);
        m_preview->SetTransparency(m_transparent, m_color);
    }
    m_preview->update();
}
