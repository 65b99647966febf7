#include "services/image/CTwainDialog.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/core/DialogHook.h"
#include "services/image/CImagePreviewButton.h"
#include "services/image/FileFilter.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QPushButton>

#include <cstring>
#include <filesystem>

namespace {

constexpr const char* SaveFilter = "Windows Bitmap(*.bmp)|*.bmp|Jpeg file(*.jpg)|*.jpg||";
// Format, bits per pixel and quality of the two save filters.
struct SaveFormat {
    long format;
    long quality;
    const char* extension;
};
constexpr SaveFormat SaveFormats[] = {{Picture::FormatBmp, 42, ".bmp"}, {Picture::FormatJpeg, 24, ".jpg"}};

// Keeps the process's current folder across a file dialog.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : folder_(QDir::currentPath()) {}
    ~CurrentFolderGuard() { QDir::setCurrent(folder_); }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    QString folder_;
};

plat::HGLOBAL ToMemory(const QByteArray& bytes)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GMEM_MOVEABLE, static_cast<size_t>(bytes.size()));
    if (!block) return nullptr;
    std::memcpy(plat::GlobalLock(block), bytes.constData(), static_cast<size_t>(bytes.size()));
    plat::GlobalUnlock(block);
    return block;
}

std::vector<uint8_t> FromMemory(plat::HGLOBAL block)
{
    std::vector<uint8_t> bytes(plat::GlobalSize(block));
    if (bytes.empty()) return bytes;
    std::memcpy(bytes.data(), plat::GlobalLock(block), bytes.size());
    plat::GlobalUnlock(block);
    return bytes;
}

} // namespace

CTwainDialog::CTwainDialog(bool fileMode, plat::HGLOBAL initial, bool transparent, COLORREF color, QWidget* parent)
    : QDialog(parent), fileMode_(fileMode), transparent_(transparent), color_(color), memory_(initial)
{
    setWindowTitle(QStringLiteral("TWAIN"));
    auto* layout = new QGridLayout(this);
    preview_ = new CImagePreviewButton(this);
    auto* transparency = new QCheckBox(tr("&Transparency"), this);
    transparency->setChecked(transparent_);
    transparency->setEnabled(false);
    transparency->hide();
    importButton_ = new QPushButton(tr("&Import"), this);
    saveButton_ = new QPushButton(tr("&Save"), this);
    okButton_ = new QPushButton(tr("OK"), this);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    layout->addWidget(preview_, 0, 0, 5, 1);
    layout->addWidget(importButton_, 0, 1);
    layout->addWidget(saveButton_, 1, 1);
    layout->setRowStretch(2, 1);
    layout->addWidget(okButton_, 3, 1);
    layout->addWidget(cancelButton, 4, 1);
    layout->addWidget(transparency, 5, 0);

    plat::ComPtr<IQorImage> image;
    plat::com::CreateInstanceByProgId(ProgId_QorImageComponent, IID_IQorImage, image.PutVoid());
    preview_->SetImageComponent(std::move(image));
    preview_->SetMemoryMode(true);

    importButton_->setEnabled(scanner_.HasDevices());
    if (fileMode_) {
        // "&Save" takes the place of OK and ends the dialog.
        okButton_->hide();
        saveButton_->setDefault(true);
        saveButton_->setEnabled(false);
        layout->addWidget(saveButton_, 3, 1);
    } else {
        okButton_->setDefault(true);
        RefreshPreview();
        saveButton_->setEnabled(memory_ != nullptr);
    }

    connect(importButton_, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(okButton_, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });
}

CTwainDialog::~CTwainDialog()
{
    // Picture memory nobody took belongs to the dialog only in file mode.
    if (fileMode_) FreeMemory();
}

bool CTwainDialog::CanImport() const
{
    return importButton_->isEnabled();
}

bool CTwainDialog::CanSave() const
{
    return saveButton_->isEnabled();
}

plat::HGLOBAL CTwainDialog::TakeMemory()
{
    return std::exchange(memory_, nullptr);
}

void CTwainDialog::FreeMemory()
{
    if (memory_) plat::GlobalFree(memory_);
    memory_ = nullptr;
}

void CTwainDialog::RefreshPreview()
{
    preview_->SetTransparency(transparent_, color_);
    preview_->SetMemory(memory_ ? FromMemory(memory_) : std::vector<uint8_t>());
    preview_->update();
}

void CTwainDialog::OnImport()
{
    const std::vector<std::string> devices = scanner_.Devices();
    if (devices.empty()) return;
    std::string device = devices.front();
    if (devices.size() > 1) {
        // The user picks the source; a refusal changes nothing.
        QStringList names;
        for (const std::string& d : devices) names << QString::fromStdString(d);
        QInputDialog chooser(this);
        chooser.setComboBoxItems(names);
        chooser.setLabelText(tr("Select Source"));
        const int answer = plat::RunModal("scanner-source", &chooser, [&chooser] {
            return chooser.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
        });
        if (answer != plat::IDOK) return;
        device = chooser.textValue().toStdString();
    }

    picture_.Clear();
    FreeMemory();
    picture_.SetImage(scanner_.Scan(device));
    if (picture_.IsLoaded()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (picture_.Image().save(&buffer, "BMP")) memory_ = ToMemory(bytes);
        if (fileMode_) scanned_ = true;
    }
    saveButton_->setEnabled(memory_ != nullptr);
    RefreshPreview();
}

bool CTwainDialog::SaveAs(const Picture& picture, std::string* path)
{
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFiltersFromClassic(SaveFilter));
    const int answer = plat::RunModal("file-save", &dialog, [&dialog] {
        return dialog.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
    });
    if (answer != plat::IDOK || dialog.selectedFiles().isEmpty()) return false;

    const qsizetype filter = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    if (filter < 0 || filter >= static_cast<qsizetype>(std::size(SaveFormats))) return false;
    const SaveFormat& format = SaveFormats[filter];
    std::string chosen = dialog.selectedFiles().front().toStdString();
    if (!std::filesystem::path(chosen).has_extension()) chosen += format.extension;
    if (!picture.Save(chosen, format.format, 0, format.quality)) return false;
    *path = chosen;
    return true;
}

void CTwainDialog::OnSave()
{
    CurrentFolderGuard folder;
    if (fileMode_) {
        preview_->SetMemory({});
        FreeMemory();
        std::string path;
        if (scanned_ && SaveAs(picture_, &path)) {
            savedPath_ = path;
            done(plat::IDOK);
        } else {
            done(plat::IDCANCEL);
        }
        return;
    }
    if (!memory_) return;
    Picture stored;
    const std::vector<uint8_t> bytes = FromMemory(memory_);
    if (!stored.LoadMemory(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()))) return;
    std::string path;
    SaveAs(stored, &path);
}

void CTwainDialog::OnOk()
{
    preview_->SetMemory({});
    done(plat::IDOK);
}

void CTwainDialog::OnCancel()
{
    preview_->SetMemory({});
    if (fileMode_) FreeMemory();
    done(plat::IDCANCEL);
}
