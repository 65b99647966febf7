// The type window's buttons: creation of its two tool bars, the rebuild for a library, the
// button images, the layout and the pick of a type.
#include "designer/shell/CExternalObjWnd.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/MenuBuilder.h"
#include "designer/model/PanelryLibrary.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/print/DesignerResources.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLayout>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kTypeButtonWidth = 23;
constexpr int kTypeButtonHeight = 21;
// A button with a drop-down arrow is this much wider.
constexpr int kTypeArrowWidth = 12;
constexpr int kTypeIconWidth = 16;
constexpr int kTypeIconHeight = 15;
// CreateBars looks this tool bar up in the designer's resources; when it is absent, the window's
// creation fails.
constexpr unsigned kMoreToolBar = 110;

// The newer common controls give flat bars and drop-down arrows.
bool NewerCommonControls()
{
    const CGlobal* global = GetGlobal();
    // Without a global object the newer look is assumed.
    return !global || global->FlatToolBars();
}

void PrepareBar(QToolBar* bar)
{
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(kTypeIconWidth, kTypeIconHeight));
    // With no margins or spacing, the bar is exactly as wide as the sum of its buttons, which is
    // the width Layout calculates.
    bar->layout()->setContentsMargins(0, 0, 0, 0);
    bar->layout()->setSpacing(0);
    bar->setStyleSheet(NewerCommonControls() ? QStringLiteral("QToolBar { border: 0; padding: 0; spacing: 0; }")
                                             : QStringLiteral("QToolBar { border: 0; padding: 0; spacing: 0; }"
                                                              "QToolButton { border: 1px outset #a0a0a0; }"));
}

} // namespace

CExternalObjWnd::CExternalObjWnd() = default;
CExternalObjWnd::~CExternalObjWnd() = default;

// A component set with SetAnnexlib wins over the application's. The result can still be null, so
// callers test it before use.
IAnnexlib* CExternalObjWnd::Annex() const
{
    if (m_annex) return m_annex;
    return GetApp() ? GetApp()->AddInLibrary() : nullptr;
}

plat::LRESULT CExternalObjWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: return CreateBars() ? 0 : -1;
    case plat::WM_SIZE: Layout(); return 0;
    case plat::WM_COMMAND: {
        const unsigned command = plat::LOWORD(wParam);
        // Button clicks and variant choices both arrive here as posted commands. The offset from
        // the first command is the type index, so the first command plus 3 picks type 3.
        if (command >= kFirstTypeCommand && command <= kLastTypeCommand) {
            PickType(static_cast<int>(command - kFirstTypeCommand));
            return 0;
        }
        if (command == kMoreCommand) {
            OnMore();
            return 0;
        }
        break;
    }
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CExternalObjWnd::OnPaint(QPainter& painter, const plat::Rect& update)
{
    painter.fillRect(QRect(update.left, update.top, update.Width(), update.Height()),
                     QApplication::palette().color(QPalette::Button));
}

bool CExternalObjWnd::CreateBars()
{
    const PanelryLibrary& panelry = DesignerResources();
    const PanelryToolBar* more = panelry.ToolBar(kMoreToolBar);
    QWidget* parent = GetWidget();
    // Checked before anything is created, so a failure leaves both bar pointers null, which
    // Rebuild and Layout test for.
    if (!more || !parent) return false;
    m_typeBar = new QToolBar(parent);
    m_typeBar->setObjectName(QString::number(kTypeBarId));
    PrepareBar(m_typeBar);
    m_moreBar = new QToolBar(parent);
    m_moreBar->setObjectName(QString::number(kMoreBarId));
    PrepareBar(m_moreBar);
    m_moreBar->setIconSize(QSize(8, kTypeIconHeight));
    FillToolBar(m_moreBar, *more, panelry, [this](unsigned command) {
        auto* action = new QAction(m_moreBar);
        // Posting lets the button's signal return before OnMore starts the menu's own event loop.
        QObject::connect(action, &QAction::triggered, m_moreBar,
                         [this, command] { PostMessage(plat::WM_COMMAND, command); });
        return action;
    });
    for (QAction* action : m_moreBar->actions())
        if (QWidget* button = m_moreBar->widgetForAction(action)) button->setFixedSize(kMoreWidth, kTypeButtonHeight);
    // Both bars stay hidden until Layout knows how many types fit.
    m_typeBar->hide();
    m_moreBar->hide();
    return true;
}

void CExternalObjWnd::ShowLibrary(const GUID& library)
{
    // Stored first, because TypeId and the name lookups take the library from this record. A
    // negative count from the component becomes 0.
    m_toolRecord.library = library;
    IAnnexlib* annex = Annex();
    m_typeCount = annex ? std::max<LONG>(0, annex->GetObjectTypeCount(library)) : 0;
    Rebuild();
}

GUID CExternalObjWnd::TypeId(int index) const
{
    // Starts zeroed, so the result is a null GUID when there is no component.
    GUID type{};
    if (IAnnexlib* annex = Annex()) annex->GetObjectTypeId(m_toolRecord.library, index, &type);
    return type;
}

std::string CExternalObjWnd::TypeName(const GUID& type) const
{
    char* name = nullptr;
    IAnnexlib* annex = Annex();
    if (!annex || FAILED(annex->GetObjectTypeName(m_toolRecord.library, type, &name)) || !name) return {};
    std::string text = name;
    // The component hands over the string's memory, so it is freed here once the text has been
    // copied. A failed call or null name gives an empty string.
    plat::TaskMemFree(name);
    return text;
}

std::string CExternalObjWnd::VariantName(const GUID& type, int variant) const
{
    char* name = nullptr;
    IAnnexlib* annex = Annex();
    if (!annex || FAILED(annex->GetVariantName(m_toolRecord.library, type, variant, &name)) || !name) return {};
    std::string text = name;
    plat::TaskMemFree(name);
    return text;
}

QAction* CExternalObjWnd::TypeButton(int index) const
{
    return index >= 0 && index < static_cast<int>(m_typeActions.size()) ? m_typeActions[static_cast<size_t>(index)]
                                                                        : nullptr;
}

uint32_t CExternalObjWnd::ButtonData(int index) const
{
    // The value 0 stands both for an index out of range and for a type without a choice of
    // variants. Three variants with number 1 current are stored as 0x00030001.
    return index >= 0 && index < static_cast<int>(m_buttonData.size()) ? m_buttonData[static_cast<size_t>(index)] : 0;
}

void CExternalObjWnd::Rebuild()
{
    m_currentType = -1;
    if (!m_typeBar) return;
    // The previous library's buttons and tool tips go in every case: a library without
    // types shows an empty window rather than buttons that would pair it with old types.
    m_typeBar->clear();
    // Both vectors run parallel to the type indexes, so they are emptied and refilled together.
    m_typeActions.clear();
    m_buttonData.clear();
    m_images = QImage();
    IAnnexlib* annex = Annex();
    if (m_typeCount > 0 && annex) {
        const bool newer = NewerCommonControls();
        for (int index = 0; index < m_typeCount; ++index) {
            const GUID type = TypeId(index);
            auto* action = m_typeBar->addAction(QString());
            action->setData(kFirstTypeCommand + static_cast<unsigned>(index));
            // The lambda keeps only the index, and the type's GUID is looked up when the command
            // is handled. That works because Rebuild replaces the buttons whenever the library
            // changes.
            QObject::connect(action, &QAction::triggered, m_typeBar, [this, index] {
                PostMessage(plat::WM_COMMAND, kFirstTypeCommand + static_cast<unsigned>(index));
            });
            action->setToolTip(QString::fromStdString(TypeName(type)));
            AddInObjectDefaults defaults;
            annex->GetObjectDefaults(m_toolRecord.library, type, &defaults);
            uint32_t data = 0;
            // A single variant leaves the data at 0. The mask keeps the current variant from
            // spilling into the count in the upper half.
            if (defaults.subTypeCount > 1)
                data = (static_cast<uint32_t>(defaults.subTypeCount) << 16) |
                       (static_cast<uint32_t>(annex->GetCurrentVariant(m_toolRecord.library, type)) & 0xFFFF);
            m_typeActions.push_back(action);
            m_buttonData.push_back(data);
            QWidget* button = m_typeBar->widgetForAction(action);
            // The older look has no arrow, but the data still holds the variants, so the more menu
            // can list them.
            const bool dropDown = newer && defaults.subTypeCount > 1;
            if (button) button->setFixedSize(kTypeButtonWidth + (dropDown ? kTypeArrowWidth : 0), kTypeButtonHeight);
            // Must follow the push into m_typeActions, because the function finds the button
            // through TypeButton(index).
            if (dropDown) AddVariantDropDown(index);
        }
        // Runs after the loop, as it reads both vectors for every type.
        DrawButtonImages();
    }
    // Also runs for an empty library, where it hides both bars.
    Layout();
}

QImage CExternalObjWnd::Icon(const GUID& type, int variant, COLORREF background) const
{
    QImage cell(kTypeIconWidth, kTypeIconHeight, QImage::Format_RGB32);
    // The value -1 asks for the button face colour. Other values are split by hand with red in the
    // low byte, and the component receives the background unchanged.
    cell.fill(background == static_cast<COLORREF>(-1)
                  ? QApplication::palette().color(QPalette::Button)
                  : QColor(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF));
    if (IAnnexlib* annex = Annex()) {
        // The painter and its device context end with this block, so the drawing is finished
        // before the image is returned.
        QPainter painter(&cell);
        const auto dc = plat::DeviceContext::ForPainter(&painter);
        const plat::Rect rect(0, 0, kTypeIconWidth, kTypeIconHeight);
        annex->DrawObjectIcon(m_toolRecord.library, type, dc.get(), &rect, variant, background);
    }
    return cell;
}

void CExternalObjWnd::DrawButtonImages()
{
    // One strip holds all the icons side by side: type 2 starts at x 32. Each cell also becomes
    // the icon of its button.
    m_images = QImage(m_typeCount * kTypeIconWidth, kTypeIconHeight, QImage::Format_RGB32);
    m_images.fill(QApplication::palette().color(QPalette::Button));
    QPainter strip(&m_images);
    for (int index = 0; index < static_cast<int>(m_typeActions.size()); ++index) {
        const QImage cell =
            Icon(TypeId(index), static_cast<int>(ButtonData(index) & 0xFFFF), static_cast<COLORREF>(-1));
        strip.drawImage(index * kTypeIconWidth, 0, cell);
        m_typeActions[static_cast<size_t>(index)]->setIcon(QIcon(QPixmap::fromImage(cell)));
    }
}

// Takes buttons from the left while they fit. With three buttons of 23 pixels, a width of 69 holds
// all three, since the last needs no reserve. At 68 only two fit, because the third would end at
// 69, and the more button appears.
void CExternalObjWnd::Layout()
{
    if (!m_typeBar || !m_moreBar) return;
    const plat::Rect client = GetClientRect();
    const int count = static_cast<int>(m_typeActions.size());
    int taken = 0;
    int fitting = 0;
    for (; fitting < count; ++fitting) {
        QWidget* button = m_typeBar->widgetForAction(m_typeActions[static_cast<size_t>(fitting)]);
        const int width = button ? button->width() : kTypeButtonWidth;
        // Every button but the last leaves room for the more button.
        const int reserve = fitting == count - 1 ? 0 : kMoreWidth;
        if (client.Width() < taken + width + reserve) break;
        taken += width;
    }
    // MoreMenu starts its entries at this index, so it must match the buttons hidden below.
    m_visibleCount = fitting;
    for (int index = 0; index < count; ++index) m_typeActions[static_cast<size_t>(index)]->setVisible(index < fitting);
    m_typeBar->setVisible(fitting > 0);
    // If not even the first button fits beside the reserve, both bars are hidden, as with a
    // 23-pixel button in a width of 37.
    m_moreBar->setVisible(fitting > 0 && fitting < count);
    if (fitting > 0) m_typeBar->setGeometry(0, 0, taken, client.Height());
    if (fitting < count) m_moreBar->setGeometry(client.right - kMoreWidth, 0, kMoreWidth, client.Height());
}

void CExternalObjWnd::SetCurrentType(int index) { m_currentType = index >= 0 && index < m_typeCount ? index : -1; }

// The type becomes current even when there is no view to tell.
void CExternalObjWnd::PickType(int index)
{
    if (index < 0 || index >= m_typeCount) return;
    m_currentType = index;
    m_toolRecord.type = TypeId(index);
    const plat::HWND view = m_viewLookup ? m_viewLookup() : nullptr;
    // The message carries the address of the member, not a copy, so this window must outlive its
    // handling. Two quick picks may both be read with the later type.
    if (view) plat::PostMessage(view, FVM_SETEXTERNALTYPE, reinterpret_cast<plat::WPARAM>(&m_toolRecord), 0);
}
