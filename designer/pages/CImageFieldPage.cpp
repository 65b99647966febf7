/*
 * Edits two words, style and option, of the four-word block each image field holds. The
 * initialiser reads the selected fields into the shared page, turns differing values into -1 and
 * adds the page to the sheet. The data exchange moves the values between the members and the radio
 * buttons, and Apply writes them to one object at a time. Apply reads each object's block afresh,
 * so the words the page does not edit survive.
 */
#include "designer/pages/CImageFieldPage.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/IImageFieldObject.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kFieldStyleRadios[3] = {1140, 1141, 1142};
constexpr int kFieldOptionRadios[2] = {1219, 1220};
// Words of the image field block the page edits.
constexpr int kFieldStyleWord = 0;
constexpr int kFieldOptionWord = 3;

void ApplyImageFieldPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CImageFieldPage*>(CFormObjectAttrPage::SharedPage(kPageImageField));
    if (dialog && page) page->Apply(dialog, object);
}

bool ReadImageField(CVlxObjectBase* object, LONG block[4])
{
    auto field = QueryObjectInterface<IImageFieldObject>(object, IID_IImageFieldObject);
    return field && SUCCEEDED(field->GetImageFieldData(block));
}

// Only the low 16 bits are the style: a word of 0x00030002 gives 2.
int StyleOf(const LONG block[4]) { return static_cast<int16_t>(block[kFieldStyleWord] & 0xFFFF); }
int OptionOf(const LONG block[4]) { return block[kFieldOptionWord] ? 1 : 0; }

} // namespace

CImageFieldPage::CImageFieldPage() : CFormObjectAttrPage(kPageImageField, 194, "Image Field", &ApplyImageFieldPageTo) {}

void InitImageFieldPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CImageFieldPage*>(CFormObjectAttrPage::SharedPage(kPageImageField));
    LONG block[4] = {};
    // If the first field cannot be read the page is not added at all, while later unreadable
    // fields are merely skipped.
    if (!page || objects.empty() || !ReadImageField(objects.front(), block)) return;
    page->m_style = StyleOf(block);
    page->m_option = OptionOf(block);
    for (size_t i = 1; i < objects.size(); ++i) {
        if (!ReadImageField(objects[i], block)) continue;
        // Once -1, the value stays so: with styles 0, 2, 0 the second sets -1, and the third
        // differs from -1 and sets it again.
        if (StyleOf(block) != page->m_style) page->m_style = -1;
        if (OptionOf(block) != page->m_option) page->m_option = -1;
    }
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CImageFieldPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    // The page object is shared, so its members may belong to another selection; a sheet that does
    // not hold the page must not write them.
    if (!sheet->HasPage(this)) return;
    auto field = QueryObjectInterface<IImageFieldObject>(object, IID_IImageFieldObject);
    LONG block[4] = {};
    if (!field || FAILED(field->GetImageFieldData(block))) return;
    // Replaces the low half only: 0x00030001 with style 2 becomes 0x00030002.
    if (m_style != -1)
        block[kFieldStyleWord] = static_cast<LONG>((static_cast<uint32_t>(block[kFieldStyleWord]) & 0xFFFF0000u) |
                                                   static_cast<uint16_t>(m_style));
    // Any nonzero word was read as 1, so a word of 5 is written back as 1.
    if (m_option != -1) block[kFieldOptionWord] = m_option ? 1 : 0;
    field->SetImageFieldData(block);
}

void CImageFieldPage::BuildControls(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto addGroup = [&](const char* title, const int* ids, std::initializer_list<const char*> names) {
        auto* box = new QGroupBox(QObject::tr(title), page);
        auto* inner = new QVBoxLayout(box);
        auto* group = new QButtonGroup(box);
        int index = 0;
        for (const char* name : names) {
            auto* radio = new QRadioButton(QObject::tr(name), box);
            radio->setObjectName(QString::number(ids[index]));
            // The group id is the position that becomes the value; the object name is the control
            // number by which the exchange finds the button.
            group->addButton(radio, index++);
            inner->addWidget(radio);
        }
        // idClicked follows user clicks only, so filling the buttons from the members does not
        // mark the page as changed.
        QObject::connect(group, &QButtonGroup::idClicked, page, [this] { Changed(); });
        layout->addWidget(box);
    };
    addGroup("Picture fit", kFieldStyleRadios, {"&Natural size", "&Stretched", "&Fitted"});
    addGroup("Picture", kFieldOptionRadios, {"&Linked to its file", "&Kept in the form"});
    layout->addStretch(1);
}

void CImageFieldPage::DoDataExchange(plat::DataExchange* dx)
{
    auto exchange = [dx, this](const int* ids, int count, int& value) {
        if (dx->m_bSaveAndValidate) {
            // With no button checked the value is left alone, which lets -1 pass through to Apply.
            for (int i = 0; i < count; ++i)
                if (Item<QRadioButton>(ids[i])->isChecked()) value = i;
            return;
        }
        for (int i = 0; i < count; ++i) Item<QRadioButton>(ids[i])->setChecked(i == value);
    };
    exchange(kFieldStyleRadios, 3, m_style);
    exchange(kFieldOptionRadios, 2, m_option);
}
