/*
 * Edits the fit, source and transparent colour of image objects. For a single image the
 * initialiser loads everything into the shared page; for several it settles only a common fit, and
 * the controls for the source are disabled. The browse and scan buttons open the image component's
 * dialogs, whose results go into the members and the path edit. Apply then merges the members into
 * the block read from each object. Scanned bytes wait in m_picture from the acquisition until that
 * apply.
 */
#include "designer/pages/CImagePage.h"

#include "common/ComponentCreation.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "designer/pages/PathLimit.h"
#include "objects/api/IImageObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/WindowApi.h"
#include "services/image/api/IQorImage.h"
#include "services/image/api/IQorImageAcquire.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>

namespace {

constexpr int kImageStyleRadios[3] = {1140, 1141, 1142};
constexpr int kImagePathEdit = 1071;
constexpr int kImageBrowseButton = 1105;
constexpr int kImageAcquireButton = 1106;
constexpr int kImageInMemoryCheck = 1214;

void ApplyImagePageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CImagePage*>(CFormObjectAttrPage::SharedPage(kPageImage));
    if (dialog && page) page->Apply(dialog, object);
}

// The image component's picture dialogs; null without the component or the interface.
plat::ComPtr<IQorImageAcquire> ImageAcquisition()
{
    plat::ComPtr<IQorImage> image;
    plat::ComPtr<IQorImageAcquire> acquire;
    if (FAILED(CreateImageComponent(image.Put())) || !image) return acquire;
    // A component that lacks this interface leaves acquire null, which both button handlers test
    // before use.
    image->QueryInterface(IID_IQorImageAcquire, acquire.PutVoid());
    return acquire;
}

// The word of the image block that says the picture came from memory, not from the path.
// It is a word of its own: the print-in-fill-out word beside it decides what reaches the
// paper, and a scanned form background is exactly what must not print over the paper form.
int32_t& InMemoryWord(ImageBlock& block) { return block.pictureInMemory; }

// Copies as many bytes as GlobalSize reports and leaves the handle for the caller to free. A null
// handle or a failed lock gives an empty vector.
std::vector<uint8_t> BytesOf(plat::HGLOBAL memory)
{
    std::vector<uint8_t> bytes;
    if (!memory) return bytes;
    if (const auto* data = static_cast<const uint8_t*>(plat::GlobalLock(memory))) {
        bytes.assign(data, data + plat::GlobalSize(memory));
        plat::GlobalUnlock(memory);
    }
    return bytes;
}

// Gives a new movable block that passes to whoever receives the handle. No bytes give a null
// handle, so an acquisition without a held picture starts from nothing.
plat::HGLOBAL MemoryOf(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty()) return nullptr;
    plat::HGLOBAL memory = plat::GlobalAlloc(plat::GMEM_MOVEABLE, bytes.size());
    if (void* data = memory ? plat::GlobalLock(memory) : nullptr) {
        std::memcpy(data, bytes.data(), bytes.size());
        plat::GlobalUnlock(memory);
    }
    return memory;
}

} // namespace

CImagePage::CImagePage() : CFormObjectAttrPage(kPageImage, 175, "Image", &ApplyImagePageTo) {}

void InitImagePage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CImagePage*>(CFormObjectAttrPage::SharedPage(kPageImage));
    if (!page || objects.empty()) return;
    auto image = QueryObjectInterface<IImageObject>(objects.front(), IID_IImageObject);
    ImageBlock block;
    if (!image || FAILED(image->GetImageInfo(&block))) return;
    int style = static_cast<int16_t>(block.fit & 0xFFFF);
    for (size_t i = 1; i < objects.size(); ++i) {
        auto next = QueryObjectInterface<IImageObject>(objects[i], IID_IImageObject);
        int16_t fit = 0;
        // Images that cannot report a style are left out of the comparison. One that differs sets
        // -1, and later ones cannot bring a real style back.
        if (next && SUCCEEDED(next->GetImageStyle(&fit)) && fit != style) style = -1;
    }
    page->m_style = style;
    // The page is shared, so bytes left from an earlier image are dropped before they could reach
    // this one.
    page->m_picture.clear();
    // For several images these members keep whatever they held, since Apply then writes nothing
    // but the style.
    if (objects.size() == 1) {
        // strnlen stops at the end of the array, so a path that fills it without a terminating
        // zero is still read within bounds.
        page->m_path.assign(block.path, strnlen(block.path, sizeof(block.path)));
        page->m_transparent = block.transparent;
        page->m_transparentColor = static_cast<LONG>(block.transparentColour);
        page->m_pictureInMemory = InMemoryWord(block) ? TRUE : FALSE;
        void* bytes = nullptr;
        LONG size = 0;
        if (page->m_pictureInMemory && SUCCEEDED(image->GetImageBytes(&bytes, &size)) && bytes && size > 0)
            page->m_picture.assign(static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + size);
        // The buffer belongs to this caller, and m_picture has its own copy by now. Standing
        // outside the condition, the call also frees a buffer that came back with a size of 0.
        plat::TaskMemFree(bytes);
    }
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CImagePage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    if (!sheet->HasPage(this)) return;
    auto image = QueryObjectInterface<IImageObject>(object, IID_IImageObject);
    ImageBlock block;
    if (!image || FAILED(image->GetImageInfo(&block))) return;
    // With several images only the style goes out, by its own call, so every image keeps its path,
    // picture and colour.
    if (!sheet->IsSingle()) {
        if (m_style != -1) image->SetImageStyle(static_cast<int16_t>(m_style));
        return;
    }
    // The upper half of the word is kept: 0x00010000 with style 2 becomes 0x00010002. A style of
    // -1 leaves the whole word alone.
    if (m_style != -1)
        block.fit =
            static_cast<int32_t>((static_cast<uint32_t>(block.fit) & 0xFFFF0000u) | static_cast<uint16_t>(m_style));
    // A value of 2 means that the image keeps its own setting.
    if (m_transparent != 2) block.transparent = m_transparent;
    block.transparentColour = static_cast<uint32_t>(m_transparentColor);
    // Clearing first removes the tail of a longer old path, and as the copy stops one byte short,
    // the last byte stays zero and ends the string.
    std::memset(block.path, 0, sizeof(block.path));
    std::memcpy(block.path, m_path.data(), std::min(m_path.size(), sizeof(block.path) - 1));
    void* held = nullptr;
    LONG heldSize = 0;
    // Only whether the image holds bytes matters here, so they are freed at once.
    const bool objectHasPicture = SUCCEEDED(image->GetImageBytes(&held, &heldSize)) && held;
    plat::TaskMemFree(held);
    // Picture bytes come from this page's acquisition or stay the image's own (a second
    // apply); with neither, the flag is not written.
    const bool fromMemory = m_pictureInMemory && (!m_picture.empty() || objectHasPicture);
    InMemoryWord(block) = fromMemory ? 1 : 0;
    // FALSE goes with a block whose picture remains the one the image already holds. TRUE goes
    // with a picture from the path or with new bytes, which follow the block directly.
    if (fromMemory && m_picture.empty()) {
        image->SetImageInfo(&block, FALSE);
    } else {
        image->SetImageInfo(&block, TRUE);
        if (fromMemory) image->SetImageBytes(m_picture.data(), static_cast<LONG>(m_picture.size()));
    }
    // Emptied once handed over, so a second apply finds no new bytes and takes the branch that
    // keeps the image's own.
    m_picture.clear();
}

void CImagePage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* styles = new QButtonGroup(page);
    const char* names[3] = {"&Natural size", "&Stretched", "&Fitted"};
    for (int style = 0; style < 3; ++style) {
        auto* radio = new QRadioButton(QObject::tr(names[style]), page);
        radio->setObjectName(QString::number(kImageStyleRadios[style]));
        styles->addButton(radio, style);
        grid->addWidget(radio, style, 0, 1, 3);
    }
    // The style is stored at the click, which is why the exchange never reads these buttons back.
    // Without a click a style of -1 stays and Apply leaves the fits alone.
    QObject::connect(styles, &QButtonGroup::idClicked, page, [this](int style) {
        m_style = style;
        Changed();
    });
    auto* path = new QLineEdit(page);
    path->setObjectName(QString::number(kImagePathEdit));
    // Counts characters, while the exchange checks the UTF-8 length: 200 two-byte letters fit here
    // but make 400 bytes there.
    path->setMaxLength(255);
    auto* pathCaption = new QLabel(QObject::tr("&Picture file:"), page);
    pathCaption->setBuddy(path);
    grid->addWidget(pathCaption, 3, 0);
    grid->addWidget(path, 3, 1);
    QObject::connect(path, &QLineEdit::textEdited, page, [this] { Changed(); });
    auto* browse = new QPushButton(QObject::tr("&Browse..."), page);
    browse->setObjectName(QString::number(kImageBrowseButton));
    grid->addWidget(browse, 3, 2);
    QObject::connect(browse, &QPushButton::clicked, page, [this] { OnBrowse(); });
    auto* inMemory = new QCheckBox(QObject::tr("Scanned picture &held in the form"), page);
    inMemory->setObjectName(QString::number(kImageInMemoryCheck));
    grid->addWidget(inMemory, 4, 0, 1, 2);
    QObject::connect(inMemory, &QCheckBox::clicked, page, [this] { OnPictureInMemory(); });
    auto* acquire = new QPushButton(QObject::tr("S&can..."), page);
    acquire->setObjectName(QString::number(kImageAcquireButton));
    grid->addWidget(acquire, 4, 2);
    QObject::connect(acquire, &QPushButton::clicked, page, [this] { OnAcquire(); });
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
}

void CImagePage::DoDataExchange(plat::DataExchange* dx)
{
    auto* path = Item<QLineEdit>(kImagePathEdit);
    if (!dx->m_bSaveAndValidate) {
        for (int style = 0; style < 3; ++style)
            Item<QRadioButton>(kImageStyleRadios[style])->setChecked(style == m_style);
        path->setText(QString::fromStdString(m_path));
        return;
    }
    // With several images the path edit is disabled and its text is not taken.
    if (!m_single) return;
    dx->PrepareCtrl(plat::HandleFromWidget(path));
    const std::string text = path->text().toStdString();
    // Fail leaves by an exception, so m_path is replaced only by a text that fits the block.
    if (!PathFitsField(text, sizeof(ImageBlock::path) - 1, GetWidget())) dx->Fail();
    m_path = text;
}

void CImagePage::OnShowPage()
{
    // The exchange does not cover this check box, so it is set here. setChecked does not emit
    // clicked, so OnPictureInMemory does not run.
    Item<QCheckBox>(kImageInMemoryCheck)->setChecked(m_pictureInMemory);
    if (!m_single) {
        for (int id : {kImagePathEdit, kImageBrowseButton, kImageAcquireButton, kImageInMemoryCheck})
            Item<QWidget>(id)->setEnabled(false);
        return;
    }
    EnablePictureSource();
}

void CImagePage::OnBrowse()
{
    auto acquire = ImageAcquisition();
    if (!acquire) return;
    char buffer[QOR_PATH_BUFFER] = {};
    // Starts from the text in the edit rather than m_path, so that a path typed but not yet saved
    // is what the dialog opens with.
    const std::string current = Item<QLineEdit>(kImagePathEdit)->text().toStdString();
    std::memcpy(buffer, current.data(), std::min(current.size(), sizeof(buffer) - 1));
    // The dialog works on copies, so when it fails the return below leaves the members unchanged.
    long transparent = m_transparent;
    long colour = m_transparentColor;
    if (FAILED(acquire->SelectImageFile(buffer, &transparent, &colour, GetSafeHwnd(), TRUE))) return;
    m_transparent = transparent;
    m_transparentColor = colour;
    Item<QLineEdit>(kImagePathEdit)->setText(QString::fromStdString(buffer));
    // The file is now the source. Scanned bytes may still lie in m_picture, but Apply does not
    // send them while this is FALSE.
    m_pictureInMemory = FALSE;
}

void CImagePage::OnAcquire()
{
    auto acquire = ImageAcquisition();
    if (!acquire) return;
    long transparent = m_transparent;
    long colour = m_transparentColor;
    // The dialog takes over the memory it starts from and hands back what it holds then.
    plat::HGLOBAL result =
        acquire->AcquireImageToMemory(MemoryOf(m_picture), &transparent, &colour, GetSafeHwnd(), TRUE);
    m_transparent = transparent;
    m_transparentColor = colour;
    // Must come before the handle is freed, as the bytes are copied out of it. A null result
    // leaves m_picture empty, and Apply then relies on the bytes the image itself holds.
    m_picture = BytesOf(result);
    plat::GlobalFree(result);
    m_pictureInMemory = TRUE;
}

void CImagePage::OnPictureInMemory()
{
    // Saves the path typed so far into m_path before the edit may be disabled.
    UpdateData(true);
    m_pictureInMemory = Item<QCheckBox>(kImageInMemoryCheck)->isChecked() ? TRUE : FALSE;
    EnablePictureSource();
}

// Keeps just one source usable: scanning while the picture is held in memory, otherwise the path
// edit and browsing. The check box itself stays enabled so the user can switch back.
void CImagePage::EnablePictureSource()
{
    Item<QWidget>(kImageAcquireButton)->setEnabled(m_pictureInMemory);
    Item<QWidget>(kImageBrowseButton)->setEnabled(!m_pictureInMemory);
    Item<QWidget>(kImagePathEdit)->setEnabled(!m_pictureInMemory);
}
