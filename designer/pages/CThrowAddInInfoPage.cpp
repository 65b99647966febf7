/*
 * Lists the selected external objects whose add-in cannot be obtained, with the library each one
 * names. InitThrowAddInInfoPage has Fill collect titles and library names into two parallel
 * vectors, then adds the shared page to the sheet. OnShowPage copies the vectors into the tree
 * list and sets up a ColumnSplitter, which redivides the two columns whenever the list's viewport
 * is resized. The page registers no apply function and exchanges no data.
 */
#include "designer/pages/CThrowAddInInfoPage.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/SystemInfo.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QEvent>
#include <QTreeWidget>

namespace {

constexpr int kHeading = 1195;
constexpr int kObjectList = 1030;
constexpr int kWarningIcon = 1196;
constexpr UINT kTitleColumnName = 40079;
constexpr UINT kLibraryColumnName = 40080;

// Splits the list's columns whenever its viewport is sized: the page is shown before it is
// laid out, so the width at that moment is not the list's.
class ColumnSplitter : public QObject {
public:
    // The list is also the parent, so the splitter is destroyed with it and m_list does not
    // outlive its target.
    explicit ColumnSplitter(QTreeWidget* list) : QObject(list), m_list(list) {}

    void Split()
    {
        const auto [titleWidth, libraryWidth] =
            MissingAddInColumnWidths(m_list->viewport()->width(), plat::GetSystemMetrics(plat::SM_CXVSCROLL));
        m_list->setColumnWidth(0, titleWidth);
        m_list->setColumnWidth(1, libraryWidth);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) Split();
        // The base filter returns false, so the viewport still handles its own resize event.
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeWidget* m_list;
};

} // namespace

std::pair<int, int> MissingAddInColumnWidths(int listWidth, int scrollWidth)
{
    // Room for the scroll bar is set aside whether or not it is showing. With a list 400 wide and
    // a bar of 17, 383 is usable: 383 / 5 gives 76, the title column gets 152 and the library
    // column the remaining 231. Taking the second width by subtraction puts the rounding loss
    // there, so the two add up exactly.
    const int usable = listWidth - scrollWidth;
    const int first = usable / 5 * 2;
    return {first, usable - first};
}

CThrowAddInInfoPage::CThrowAddInInfoPage() : CFormObjectAttrPage(kPageAddInInfo, 190, "Add-in Objects") {}

void InitThrowAddInInfoPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CThrowAddInInfoPage*>(CFormObjectAttrPage::SharedPage(kPageAddInInfo));
    if (!page) return;
    page->Fill(objects);
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CThrowAddInInfoPage::Fill(const VlxObjectList& objects)
{
    // The page is shared, so entries from an earlier selection have to go first.
    m_titles.clear();
    m_libraries.clear();
    for (CVlxObjectBase* object : objects) {
        if (!object->IsExternalType()) continue;
        auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
        // An object is listed when GetAddIn fails or yields null. One that does not offer
        // IExternalObject is left out, as there is no library name to ask for.
        IUnknown* addIn = nullptr;
        // The host lends its add-in without a reference.
        if (!external || (SUCCEEDED(external->GetAddIn(&addIn)) && addIn)) continue;
        const char* title = object->Core()->GetTitle();
        const char* library = external->GetLibraryName();
        // Both vectors grow together, since OnShowPage pairs title and library by index. A null
        // string becomes an empty one because std::string cannot be built from null.
        m_titles.emplace_back(title ? title : "");
        m_libraries.emplace_back(library ? library : "");
    }
}

void CThrowAddInInfoPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* icon = new QLabel(page);
    icon->setObjectName(QString::number(kWarningIcon));
    grid->addWidget(icon, 0, 0);
    auto* heading = new QLabel(QObject::tr("These objects need add-in libraries that are not installed:"), page);
    heading->setObjectName(QString::number(kHeading));
    heading->setWordWrap(true);
    grid->addWidget(heading, 0, 1);
    auto* list = new QTreeWidget(page);
    list->setObjectName(QString::number(kObjectList));
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->addWidget(list, 1, 0, 1, 2);
}

void CThrowAddInInfoPage::OnShowPage()
{
    auto* icon = Item<QLabel>(kWarningIcon);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* heading = Item<QLabel>(kHeading);
    // The bold font is made once from the heading's font and kept for later showings.
    if (!m_boldFont) {
        m_boldFont = std::make_unique<QFont>(heading->font());
        m_boldFont->setWeight(QFont::Bold);
    }
    heading->setFont(*m_boldFont);
    auto* list = Item<QTreeWidget>(kObjectList);
    // Setting two labels also gives the tree its second column, which Split needs below; a new
    // QTreeWidget has one.
    list->setHeaderLabels({QString::fromStdString(DesignerString(kTitleColumnName)),
                           QString::fromStdString(DesignerString(kLibraryColumnName))});
    // One splitter per list, found again by its name on later showings.
    auto* splitter = static_cast<ColumnSplitter*>(
        list->findChild<QObject*>(QStringLiteral("columnSplitter"), Qt::FindDirectChildrenOnly));
    if (!splitter) {
        // ColumnSplitter has no Q_OBJECT macro, so it is looked up as a plain QObject by name and
        // cast statically. Any other direct child of the list with this name would break that
        // cast.
        splitter = new ColumnSplitter(list);
        splitter->setObjectName(QStringLiteral("columnSplitter"));
        list->viewport()->installEventFilter(splitter);
    }
    // The resize filter covers later changes; this call divides the width the list has now.
    splitter->Split();
    // The page can be shown again, and without clearing, the rows would be added a second time.
    list->clear();
    for (size_t i = 0; i < m_titles.size(); ++i)
        list->addTopLevelItem(
            new QTreeWidgetItem({QString::fromStdString(m_titles[i]), QString::fromStdString(m_libraries[i])}));
}
