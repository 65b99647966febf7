/*
 * Runs a dialog that scans a picture, previews it and hands it on either as a memory block or as a
 * saved file. OnImport scans into m_picture and stores a BMP copy in m_memory, which feeds the
 * preview and decides whether Save is enabled. In file mode OnSave writes m_picture and ends the
 * dialog; otherwise it saves a copy of the block and the dialog stays open. After the dialog has
 * ended in memory mode, the caller collects the block with TakeMemory.
 */
#include "services/image/CTwainDialog.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WindowApi.h"
#include "services/image/CImagePreviewButton.h"
#include "services/image/FileFilter.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QPushButton>

#include <cstring>

namespace {

constexpr const char* SaveFilter = "Windows Bitmap(*.bmp)|*.bmp|Jpeg file(*.jpg)|*.jpg||";
// Format and quality of the two save filters; a bare name gets its filter's extension.
struct SaveFormat {
    long format;
    long quality;
};
// Indexed by the position of the chosen filter, so the order must match the entries of SaveFilter.
constexpr SaveFormat SaveFormats[] = {{Picture::FormatBmp, 42}, {Picture::FormatJpeg, 24}};

// Keeps the process's current folder across a file dialog.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : m_folder(QDir::currentPath()) {}
    // Running in the destructor restores the folder on every way out of the scope, early returns
    // included.
    ~CurrentFolderGuard() { QDir::setCurrent(m_folder); }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    QString m_folder;
};

// The new block belongs to the caller. Null means the allocation failed, which OnImport then
// treats as having no picture memory.
plat::HGLOBAL ToMemory(const QByteArray& bytes)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GMEM_MOVEABLE, static_cast<size_t>(bytes.size()));
    if (!block) return nullptr;
    // The handle of a moveable block is not an address: the bytes can be reached only between lock
    // and unlock.
    std::memcpy(plat::GlobalLock(block), bytes.constData(), static_cast<size_t>(bytes.size()));
    plat::GlobalUnlock(block);
    return block;
}

// Copies the bytes and leaves the block with its owner, so the result stays valid after the block
// is freed.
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
    : QDialog(parent), m_fileMode(fileMode), m_transparent(transparent), m_color(color), m_memory(initial)
{
    // Named after what scans here, so the user knows which scanners it reaches.
    setWindowTitle(QStringLiteral("SANE"));
    auto* layout = new QGridLayout(this);
    m_preview = new CImagePreviewButton(this);
    auto* transparency = new QCheckBox(tr("&Transparency"), this);
    transparency->setChecked(m_transparent);
    transparency->setEnabled(false);
    transparency->hide();
    m_importButton = new QPushButton(tr("&Import"), this);
    m_saveButton = new QPushButton(tr("&Save"), this);
    m_okButton = new QPushButton(tr("OK"), this);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    layout->addWidget(m_preview, 0, 0, 5, 1);
    layout->addWidget(m_importButton, 0, 1);
    layout->addWidget(m_saveButton, 1, 1);
    layout->setRowStretch(2, 1);
    layout->addWidget(m_okButton, 3, 1);
    layout->addWidget(cancelButton, 4, 1);
    layout->addWidget(transparency, 5, 0);

    plat::ComPtr<IQorImage> image;
    plat::com::CreateInstanceByProgId(ProgId_QorImageComponent, IID_IQorImage, image.PutVoid());
    m_preview->SetImageComponent(std::move(image));
    m_preview->SetMemoryMode(true);

    // Checked just once, here: a scanner connected while the dialog is open does not enable the
    // button.
    m_importButton->setEnabled(m_scanner.HasDevices());
    if (m_fileMode) {
        // "&Save" takes the place of OK and ends the dialog.
        m_okButton->hide();
        m_saveButton->setDefault(true);
        // File mode starts with nothing to save; OnImport enables the button once a scan has
        // produced picture memory.
        m_saveButton->setEnabled(false);
        // The grid already holds this button in row 1; adding it again moves it to row 3, where OK
        // was hidden.
        layout->addWidget(m_saveButton, 3, 1);
    } else {
        m_okButton->setDefault(true);
        RefreshPreview();
        m_saveButton->setEnabled(m_memory != nullptr);
    }

    connect(m_importButton, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });
}

CTwainDialog::~CTwainDialog()
{
    // Picture memory nobody took belongs to the dialog only in file mode.
    if (m_fileMode) FreeMemory();
}

bool CTwainDialog::CanImport() const { return m_importButton->isEnabled(); }

bool CTwainDialog::CanSave() const { return m_saveButton->isEnabled(); }

// Clearing the member as the handle is passed out keeps the dialog from freeing a block the caller
// now owns.
plat::HGLOBAL CTwainDialog::TakeMemory() { return std::exchange(m_memory, nullptr); }

void CTwainDialog::FreeMemory()
{
    if (m_memory) plat::GlobalFree(m_memory);
    // Without this reset a second call, such as the destructor's after OnCancel, would free the
    // same block twice.
    m_memory = nullptr;
}

void CTwainDialog::RefreshPreview()
{
    m_preview->SetTransparency(m_transparent, m_color);
    m_preview->SetMemory(m_memory ? FromMemory(m_memory) : std::vector<uint8_t>());
    m_preview->update();
}

void CTwainDialog::OnImport()
{
    const std::vector<std::string> devices = m_scanner.Devices();
    if (devices.empty()) return;
    // A single scanner is used without asking.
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

    // From here on the previous picture is gone, even if the scan fails. That is why the refusal
    // above has to return before this point.
    m_picture.Clear();
    FreeMemory();
    m_picture.SetImage(m_scanner.Scan(device));
    if (m_picture.IsLoaded()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The block gets a complete BMP file image, header included, so OnSave can load it again
        // like any picture. If writing or allocating fails, m_memory stays null and Save is
        // disabled below.
        if (m_picture.Image().save(&buffer, "BMP")) m_memory = ToMemory(bytes);
        if (m_fileMode) m_scanned = true;
    } else {
        plat::MessageBox(nullptr, "The scanner gave no picture: the scan failed or was stopped.",
                         QCoreApplication::applicationName().toStdString(), plat::MB_OK | plat::MB_ICONEXCLAMATION);
    }
    m_saveButton->setEnabled(m_memory != nullptr);
    RefreshPreview();
}

// Repeats the dialog until the user cancels or settles on a name that may be written. The caller's
// path is set only after the file has been saved.
bool CTwainDialog::SaveAs(const Picture& picture, std::string* path)
{
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFiltersFromClassic(SaveFilter));
    // Asked below, about the name with its format's extension that the file really gets.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    std::string chosen;
    qsizetype filter = -1;
    do {
        const int answer = plat::RunModal("file-save", &dialog, [&dialog] {
            return dialog.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
        });
        if (answer != plat::IDOK || dialog.selectedFiles().isEmpty()) return false;
        // The filter's position selects the format. Choosing the JPEG entry gives 1, so
        // SaveFormats[1] is used, while CompletedName counts from one and receives 2.
        filter = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
        if (filter < 0 || filter >= static_cast<qsizetype>(std::size(SaveFormats))) return false;
        chosen = plat::FileDialog::CompletedName(dialog.selectedFiles().front().toStdString(), SaveFilter,
                                                 static_cast<int>(filter) + 1, "");
        // No: the dialog again, showing the completed name.
        dialog.selectFile(QString::fromStdString(chosen));
    } while (!plat::FileDialog::ConfirmReplace(plat::HandleFromWidget(this), chosen, ""));

    const SaveFormat& format = SaveFormats[filter];
    if (!picture.Save(chosen, format.format, 0, format.quality)) return false;
    *path = chosen;
    return true;
}

void CTwainDialog::OnSave()
{
    // Lives until the function returns, so it covers the save dialog in both modes.
    CurrentFolderGuard folder;
    if (m_fileMode) {
        m_preview->SetMemory({});
        // The block can go before saving because m_picture still holds the scan itself.
        FreeMemory();
        std::string path;
        if (m_scanned && SaveAs(m_picture, &path)) {
            m_savedPath = path;
            done(plat::IDOK);
        } else {
            // Cancelling the save dialog, or a failed write, ends this dialog as cancelled too; it
            // does not return to the scan.
            done(plat::IDCANCEL);
        }
        return;
    }
    if (!m_memory) return;
    Picture stored;
    const std::vector<uint8_t> bytes = FromMemory(m_memory);
    // Decoded from the block, not taken from m_picture, because the block may be the initial one,
    // which never passed through m_picture.
    if (!stored.LoadMemory(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()))) return;
    std::string path;
    SaveAs(stored, &path);
}

// Leaves m_memory alone so that the caller can fetch it with TakeMemory.
void CTwainDialog::OnOk()
{
    m_preview->SetMemory({});
    done(plat::IDOK);
}

void CTwainDialog::OnCancel()
{
    m_preview->SetMemory({});
    // In memory mode the block survives a cancel, whether it is the initial one or a new scan, and
    // the caller can still take it.
    if (m_fileMode) FreeMemory();
    // Must not call reject here: the class overrides it to call OnCancel, which would recurse
    // without end.
    done(plat::IDCANCEL);
}
