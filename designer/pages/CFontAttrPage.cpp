/*
 * Shows and changes the text font of one or more objects through a shared property page. Fill
 * merges the formats of the selection into the page's members, with a special value wherever the
 * objects differ, and DoDataExchange moves these members to and from the controls. Apply then runs
 * per object: it rereads that object's own format, replaces only the determined values and passes
 * a mask of the parts to apply. Sizes are held in half points throughout and turned into points
 * only for display and input.
 */
#include "designer/pages/CFontAttrPage.h"

#include "common/DialogNumber.h"
#include "common/RoundingAndAngles.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"
#include "services/utility/api/QorUtility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cstring>

namespace {

constexpr int kFaceList = 1118;
constexpr int kTextColorButton = 1101;
constexpr int kSizeBox = 1207;
constexpr int kBoldCheck = 1089;
constexpr int kItalicCheck = 1090;
constexpr int kUnderlineCheck = 1091;
constexpr int kStrikeOutCheck = 1092;
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr LONG kNormalWeight = 400;
constexpr LONG kBoldWeight = 700;

void ApplyFontAttrPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CFontAttrPage*>(CFormObjectAttrPage::SharedPage(kPageFontAttr));
    if (dialog && page) page->Apply(dialog, object);
}

// False means that the object offers no text interface or its format could not be read; callers
// use this to skip objects without text. The line spacing is preset before the call that fills the
// format.
bool ReadFormat(CVlxObjectBase* object, TextFormat* format)
{
    auto text = QueryObjectInterface<ITextObject>(object, IID_ITextObject);
    format->lineSpacing = 240;
    return text && SUCCEEDED(text->GetTextFormat(format));
}

// Gives a check state: 0 for weight 400, 2 for a stored weight of 2, which stands for
// undetermined, and 1 for other weights such as 700.
int BoldOf(const TextFormat& format)
{
    return format.font.lfWeight == 2 ? 2 : format.font.lfWeight != kNormalWeight ? 1 : 0;
}

// Once a value is 2 it stays 2, as a later 0 or 1 differs from it again. The states 1, 0, 1
// therefore merge to 2.
void MergeCheck(int& value, int next)
{
    if (value != next) value = 2;
}

// Stores a determined check value in field; true when it changed.
bool StoreFlag(int value, uint8_t& field)
{
    if (value == 2 || field == static_cast<uint8_t>(value)) return false;
    field = static_cast<uint8_t>(value);
    return true;
}

} // namespace

// Dividing by 2.0 keeps half sizes: 21 half points are 10.5 points, where an integer division
// would give 10.
std::string HalfPointText(LONG halfPoints)
{
    return DialogNumberText(halfPoints / 2.0).toStdString();
}

CFontAttrPage::CFontAttrPage() : CFormObjectAttrPage(kPageFontAttr, 170, "Font", &ApplyFontAttrPageTo) {}

// The first object decides whether the page appears at all. Fill relies on this check, because it
// reads that object again without testing the result.
void InitFontAttrPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CFontAttrPage*>(CFormObjectAttrPage::SharedPage(kPageFontAttr));
    TextFormat format;
    if (!page || objects.empty() || !ReadFormat(objects.front(), &format)) return;
    page->Fill(objects);
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CFontAttrPage::Fill(const VlxObjectList& objects)
{
    TextFormat first;
    ReadFormat(objects.front(), &first);
    m_font = {first.font, first.fontType};
    m_size = first.font.lfHeight;
    // A height of 0 counts as no common size and leaves the size box empty.
    m_sizeGiven = m_size != 0;
    m_color = static_cast<LONG>(first.textColour);
    m_bold = BoldOf(first);
    m_italic = first.font.lfItalic ? 1 : 0;
    m_underline = first.font.lfUnderline ? 1 : 0;
    m_strikeOut = first.font.lfStrikeOut ? 1 : 0;
    // Later objects are compared with the first one. A difference empties the face name, clears
    // m_sizeGiven, sets the colour to -1 or a check state to 2, and objects without a readable
    // format have no influence.
    for (size_t i = 1; i < objects.size(); ++i) {
        TextFormat next;
        if (!ReadFormat(objects[i], &next)) continue;
        if (m_font.font.lfFaceName[0] &&
            (std::strcmp(next.font.lfFaceName, m_font.font.lfFaceName) != 0 || next.fontType != m_font.fontType))
            m_font.font.lfFaceName[0] = '\0';
        if (next.font.lfHeight != m_size) m_sizeGiven = FALSE;
        if (static_cast<LONG>(next.textColour) != m_color) m_color = -1;
        MergeCheck(m_bold, BoldOf(next));
        MergeCheck(m_italic, next.font.lfItalic ? 1 : 0);
        MergeCheck(m_underline, next.font.lfUnderline ? 1 : 0);
        MergeCheck(m_strikeOut, next.font.lfStrikeOut ? 1 : 0);
    }
}

void CFontAttrPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    if (!sheet->HasPage(this)) return;
    auto text = QueryObjectInterface<ITextObject>(object, IID_ITextObject);
    TextFormat format;
    if (!text || !ReadFormat(object, &format)) return;
    LONG mask = 0;
    // An empty face name means that the selection was mixed and no face was chosen. Otherwise the
    // fields describing the face are copied one by one, since copying the whole font would also
    // overwrite this object's height, weight and style flags.
    if (m_font.font.lfFaceName[0]) {
        plat::LogFont& target = format.font;
        const plat::LogFont& source = m_font.font;
        target.lfEscapement = source.lfEscapement;
        target.lfOrientation = source.lfOrientation;
        target.lfCharSet = source.lfCharSet;
        target.lfOutPrecision = source.lfOutPrecision;
        target.lfClipPrecision = source.lfClipPrecision;
        target.lfQuality = source.lfQuality;
        target.lfPitchAndFamily = source.lfPitchAndFamily;
        std::memcpy(target.lfFaceName, source.lfFaceName, sizeof target.lfFaceName);
        format.fontType = m_font.fontType;
        mask |= kApplyFace;
    }
    // The size and colour are flagged only if they really differ, whereas a determined face is
    // flagged even when it is the same.
    if (m_sizeGiven && format.font.lfHeight != m_size) {
        format.font.lfHeight = m_size;
        mask |= kApplySize;
    }
    if (m_color != -1 && static_cast<LONG>(format.textColour) != m_color) {
        format.textColour = static_cast<uint32_t>(m_color);
        mask |= kApplyColour;
    }
    if (m_bold != 2) {
        // The check box knows only two weights, so an object of weight 600 with the box checked is
        // stored as 700 and flagged as changed.
        const LONG weight = m_bold ? kBoldWeight : kNormalWeight;
        if (format.font.lfWeight != weight) mask |= kApplyBold;
        format.font.lfWeight = weight;
    }
    if (StoreFlag(m_italic, format.font.lfItalic)) mask |= kApplyItalic;
    if (StoreFlag(m_underline, format.font.lfUnderline)) mask |= kApplyUnderline;
    if (StoreFlag(m_strikeOut, format.font.lfStrikeOut)) mask |= kApplyStrikeout;
    // The complete format is set first; the mask then tells ApplyFormat which parts of it to carry
    // out.
    text->SetTextFormat(&format);
    text->ApplyFormat(mask);
}

void CFontAttrPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QObject::tr("&Font:"), page), 0, 0);
    QListWidget* faces = m_faceList.CreateList(page, kFaceList);
    grid->addWidget(faces, 1, 0, 6, 1);
    grid->addWidget(new QLabel(QObject::tr("&Size:"), page), 0, 1);
    auto* sizes = new QComboBox(page);
    sizes->setObjectName(QString::number(kSizeBox));
    sizes->setEditable(true);
    sizes->lineEdit()->setMaxLength(6);
    for (int size : kSizes) sizes->addItem(QString::number(size));
    grid->addWidget(sizes, 1, 1);
    const std::pair<int, const char*> checks[] = {{kBoldCheck, "&Bold"},
                                                  {kItalicCheck, "&Italic"},
                                                  {kUnderlineCheck, "&Underline"},
                                                  {kStrikeOutCheck, "S&trikeout"}};
    int row = 2;
    for (const auto& [id, label] : checks) {
        auto* box = new QCheckBox(QObject::tr(label), page);
        box->setObjectName(QString::number(id));
        grid->addWidget(box, row++, 1);
        QObject::connect(box, &QCheckBox::clicked, page, [this] { Changed(); });
    }
    m_colorButton.CreateButton(page, kTextColorButton);
    grid->addWidget(new QLabel(QObject::tr("&Color:"), page), row, 0);
    grid->addWidget(m_colorButton.GetWidget(), row, 1);
    // The faces and sizes are filled before their signals are connected, so building the page does
    // not report a change.
    m_faceList.Fill();
    QObject::connect(faces, &QListWidget::currentRowChanged, page, [this] { Changed(); });
    QObject::connect(sizes, &QComboBox::currentIndexChanged, page, [this] { Changed(); });
    QObject::connect(sizes, &QComboBox::editTextChanged, page, [this] { Changed(); });
}

void CFontAttrPage::DoDataExchange(plat::DataExchange* dx)
{
    auto* sizes = Item<QComboBox>(kSizeBox);
    const std::pair<int, int*> checks[] = {{kBoldCheck, &m_bold},
                                           {kItalicCheck, &m_italic},
                                           {kUnderlineCheck, &m_underline},
                                           {kStrikeOutCheck, &m_strikeOut}};
    for (const auto& [id, value] : checks) ExchangeCheck(dx, Item<QCheckBox>(id), *value);
    if (!dx->m_bSaveAndValidate) {
        m_colorButton.m_color = m_color;
        const QString text = m_sizeGiven ? QString::fromStdString(HalfPointText(m_size)) : QString();
        // Setting the index also changes the edit text, so the exact text is set afterwards. The
        // prefix search can hit a longer entry: for 1 point it finds \"10\", and setEditText puts
        // \"1\" back.
        sizes->setCurrentIndex(text.isEmpty() ? -1 : sizes->findText(text, Qt::MatchStartsWith));
        sizes->setEditText(text);
        m_faceList.SetCurSel(m_faceList.Find(m_font));
        return;
    }
    const std::string text = sizes->currentText().left(6).toStdString();
    double points = 0;
    if (!text.empty() && !ParseNumber(text, &points)) FailNotANumber(dx);
    // An empty box means that each object keeps its own size, so Apply skips the height.
    m_sizeGiven = text.empty() ? FALSE : TRUE;
    // Input is rounded to the nearest half point: 10.3 points give 20.6 and are stored as 21. The
    // limits of 2 and 256 half points are the 1 to 128 points named in the message.
    m_size = m_sizeGiven ? static_cast<LONG>(RoundTo(points * 2, 0)) : 0;
    if (m_sizeGiven && (m_size < 2 || m_size > 256)) FailIntegerRange(dx, 1, 128);
    // With no face selected m_font keeps its value, so a mixed selection still has an empty face
    // name and Apply leaves the faces alone.
    if (m_faceList.GetCount() > 0 && m_faceList.GetCurSel() >= 0) m_font = m_faceList.Record(m_faceList.GetCurSel());
    m_color = m_colorButton.m_color;
}

void CFontAttrPage::OnShowPage()
{
    // For a single object the boxes keep two states. Otherwise the third state lets the user
    // return a box to undetermined, which Apply does not write.
    if (m_single) return;
    for (int id : {kBoldCheck, kItalicCheck, kUnderlineCheck, kStrikeOutCheck}) Item<QCheckBox>(id)->setTristate(true);
}

plat::LRESULT CFontAttrPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // The notification code alone is tested, so a PKN_CHANGED from any control on the page marks
    // it as changed.
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == PKN_CHANGED) {
        Changed();
        return 0;
    }
    return CFormObjectAttrPage::WindowProc(message, wParam, lParam);
}
