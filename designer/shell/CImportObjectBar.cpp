// The add-in object bar: its library combo, sized to the longest library name, and the
// type window it lays out beside the combo.
#include "designer/shell/CImportObjectBar.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "designer/shell/BarFont.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/model/PanelryLibrary.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/Locale.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

constexpr int kComboLeft = 4;
constexpr int kComboTop = 2;
constexpr int kComboMaxWidth = 300;
constexpr int kComboFieldHeight = 15;
// The type window is shown only when it is wider than a scroll bar and this.
constexpr int kTypeWindowMinWidth = 22;

} // namespace

CImportObjectBar::CImportObjectBar() = default;
CImportObjectBar::~CImportObjectBar() = default;

// Hands the same component to the combo and the type window. A null here makes Annex() fall back
// to the application's library for the bar's own calls.
void CImportObjectBar::SetAnnexlib(IAnnexlib* annex)
{
    m_annex = annex;
    m_combo.m_annex = annex;
    m_typeWindow.SetAnnexlib(annex);
}

IAnnexlib* CImportObjectBar::Annex() const
{
    if (m_annex) return m_annex;
    return GetApp() ? GetApp()->AddInLibrary() : nullptr;
}

plat::Size CImportObjectBar::CalcFixedLayout() const
{
    // Before the window exists there is no widget to ask for a parent, so a call made ahead of
    // Create gets 1600 by 27.
    const QWidget* widget = GetSafeHwnd() ? GetWidget() : nullptr;
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    return plat::Size(parent ? parent->width() + 4 : 1600, kBarHeight);
}

plat::LRESULT CImportObjectBar::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    // Answering WM_CREATE with -1 makes the creation fail, so a bar without its combo or type
    // window is not kept.
    case plat::WM_CREATE: return OnCreate() ? 0 : -1;
    case plat::WM_SIZE: Layout(); return 0;
    default: return DefWindowProc(message, wParam, lParam);
    }
}

void CImportObjectBar::OnPaint(QPainter& painter, const plat::Rect& update)
{
    painter.fillRect(QRect(update.left, update.top, update.Width(), update.Height()),
                     QApplication::palette().color(QPalette::Button));
    // The control bar's borders: a light top edge over a shadowed bottom one.
    const QRect client = GetWidget()->rect();
    painter.setPen(QApplication::palette().color(QPalette::Light));
    painter.drawLine(client.topLeft(), client.topRight());
    painter.setPen(QApplication::palette().color(QPalette::Dark));
    painter.drawLine(client.bottomLeft(), client.bottomRight());
}

bool CImportObjectBar::OnCreate()
{
    QComboBox* combo = m_combo.CreateCombo(GetWidget(), kComboId);
    if (!combo) return false;
    m_font = DesignerBarFont();
    combo->setFont(m_font);
    // The open list is held to about 300 pixels: a font height of 15 gives 20 rows. The lower
    // bound of 1 avoids a division by zero.
    combo->setMaxVisibleItems(300 / std::max(1, combo->fontMetrics().height()));
    combo->setGeometry(kComboLeft, kComboTop, 200 - kComboLeft, kComboFieldHeight + 6);

    // Every library gets an item; a name that can be had widens the combo.
    const QFontMetrics metrics(m_font);
    IAnnexlib* annex = Annex();
    const LONG count = annex ? annex->GetLibraryCount() : 0;
    for (LONG index = 0; index < count; ++index) {
        char* name = nullptr;
        GUID library{};
        // The item is added before its name is known, so a library whose name cannot be read still
        // has a row.
        m_combo.AddLibrary(index);
        if (FAILED(annex->GetLibraryId(index, &library, &name)) || !name) continue;
        const QString text = QString::fromUtf8(name);
        // The name is task memory that this caller must free; fromUtf8 has already copied it.
        plat::TaskMemFree(name);
        m_combo.m_width = std::max<LONG>(m_combo.m_width, metrics.horizontalAdvance(text) + 10);
        // The last item is the one just added. This holds because sorting waits until the loop is
        // done.
        combo->setItemText(combo->count() - 1, text);
    }
    // After the sort an item's row no longer equals its library index, which is why
    // OnLibraryChange reads the index from the item data.
    combo->model()->sort(0);
    // The widest name plus the drop button and frame as this style draws them, so no name is cut.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QSize needed =
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(m_combo.m_width, combo->height()), combo);
    // Takes the larger of two estimates. With m_width 130, a scroll bar of 17 and a style that
    // needs 152, 147 loses to 152. The cap of 300 is applied after this, so it has the last word.
    m_combo.m_width = std::max<LONG>(m_combo.m_width + plat::GetSystemMetrics(plat::SM_CXVSCROLL), needed.width());
    m_combo.m_width = std::min<LONG>(m_combo.m_width, kComboMaxWidth);
    combo->resize(m_combo.m_width, combo->height());

    // The type window starts one pixel wide and without the visible style; Layout gives it its
    // real width and decides whether it shows.
    const int left = ComboRight() + 6;
    if (!m_typeWindow.Create({}, plat::WS_CHILD, plat::Rect(left, 3, left + 1, 24), GetSafeHwnd(), kTypeWindowId))
        return false;
    // activated is emitted for a choice by the user and not for setCurrentIndex, so the first
    // library is shown by the direct call below.
    QObject::connect(combo, &QComboBox::activated, combo, [this] { OnLibraryChange(); });
    if (combo->count() > 0) {
        combo->setCurrentIndex(0);
        OnLibraryChange();
    } else {
        combo->setEnabled(false);
    }
    return true;
}

int CImportObjectBar::ComboRight() const { return kComboLeft + static_cast<int>(m_combo.m_width); }

void CImportObjectBar::Layout()
{
    // A size message can come before OnCreate has made the type window.
    if (!m_typeWindow.GetSafeHwnd()) return;
    const plat::Rect client = GetClientRect();
    const int left = ComboRight() + 5;
    // A bar narrower than the combo would give a negative width, so it is held at 0.
    const int width = std::max(0, client.right - 5 - left);
    plat::MoveWindow(m_typeWindow.GetSafeHwnd(), left, 2, width, 21, TRUE);
    // With a client right edge of 400 and a combo of 152, left is 161 and width 234; less a scroll
    // bar of 17 that is 217, so the window shows.
    const bool show = width - plat::GetSystemMetrics(plat::SM_CXVSCROLL) > kTypeWindowMinWidth;
    plat::ShowWindow(m_typeWindow.GetSafeHwnd(), show ? plat::SW_SHOW : plat::SW_HIDE);
}

void CImportObjectBar::OnLibraryChange()
{
    QComboBox* combo = m_combo.Combo();
    IAnnexlib* annex = Annex();
    const int item = combo ? combo->currentIndex() : -1;
    if (item < 0 || !annex) return;
    GUID library{};
    // The item data holds the library's index in the component. The name is not needed here, so
    // null is passed for it.
    if (FAILED(annex->GetLibraryId(static_cast<LONG>(combo->itemData(item).toLongLong()), &library, nullptr))) return;
    // Choosing the shown library again sends no command and does not refill the window.
    if (library == m_typeWindow.Library()) return;
    // The command goes out first, so while it is handled the type window still holds the earlier
    // library.
    if (m_commandSink) m_commandSink(kLibraryChangeCommand);
    m_typeWindow.ShowLibrary(library);
}
