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
    : QFileDialog(parent), transparent_(transparent), color_(color)
{
    // Our own dialog (not the desktop's), so the preview can sit beside the list.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setWindowTitle(QString::fromStdString(PicturaString(IDS_SELECT_IMAGE)));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters(NameFiltersFromClassic(PicturaString(IDS_IMAGE_FILTER).substr(0, FilterBytes)));

    const std::filesystem::path initial(initialPath);
    std::error_code error;
    if (!initialPath.empty() && initial.has_parent_path() && std::filesystem::is_directory(initial.parent_path(), error))
        setDirectory(QString::fromStdString(initial.parent_path().string()));
    else
        setDirectory(QString::fromStdString(std::filesystem::current_path(error).string()));
    if (!initialPath.empty()) selectFile(QString::fromStdString(initial.filename().string()));

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    transparencyCheck_ = new QCheckBox(tr("&Transparency"), side);
    transparencyCheck_->setChecked(transparent_);
    transparencyCheck_->setEnabled(false);
    transparencyCheck_->hide();
    preview_ = new CImagePreviewButton(side);
    previewCheck_ = new QCheckBox(tr("&Preview"), side);
    sideLayout->addWidget(transparencyCheck_);
    sideLayout->addWidget(preview_, 1);
    sideLayout->addWidget(previewCheck_);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(side, 0, grid->columnCount(), grid->rowCount(), 1);

    // A missing image component leaves the preview empty.
    plat::ComPtr<IQorImage> image;
    plat::com::CreateInstanceByProgId(ProgId_QorImageComponent, IID_IQorImage, image.PutVoid());
    preview_->SetImageComponent(std::move(image));
    preview_->SetMemoryMode(false);
    previewCheck_->setChecked(true);

    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { OnSelectionChanged(path); });
    connect(previewCheck_, &QCheckBox::clicked, this, [this] { RefreshPreview(); });
}

std::string CSelectImageFileDialog::ChosenPath() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? std::string() : files.front().toStdString();
}

void CSelectImageFileDialog::SetPreviewChecked(bool on)
{
    previewCheck_->setChecked(on);
    RefreshPreview();
}

bool CSelectImageFileDialog::PreviewChecked() const
{
    return previewCheck_->isChecked();
}

void CSelectImageFileDialog::OnSelectionChanged(const QString& path)
{
    selected_ = path.toStdString();
    RefreshPreview();
}

void CSelectImageFileDialog::RefreshPreview()
{
    if (!previewCheck_->isChecked()) {
        preview_->SetPath({});
    } else if (preview_->Path() == selected_ && preview_->Transparent() == transparent_ &&
               preview_->TransparentColor() == color_) {
        return;
    } else {
        preview_->SetPath(selected_);
        preview_->SetTransparency(transparent_, color_);
    }
    preview_->update();
}
