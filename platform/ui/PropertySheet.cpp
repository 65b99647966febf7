#include "platform/ui/PropertySheet.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/MnemonicLabels.h"
#include "platform/ui/ModalDialogFrame.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/WindowApi.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QSize>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace plat {

namespace {

// Pages get child ids from here on, as the class library numbers its pages.
constexpr int kFirstPageId = 0x3020;

// A page built without a layout (controls placed at fixed places) asks for the room its
// controls take, so that the sheet can be as tall as its tallest page.
void FitPage(QWidget* page)
{
    if (page->layout()) return;
    const QRect used = page->childrenRect();
    if (used.isEmpty()) return;
    constexpr int kMargin = 6;
    page->setMinimumSize(page->minimumSize().expandedTo(QSize(used.right() + kMargin, used.bottom() + kMargin)));
}

// The room a built page would like: its layout's preferred size, never below its minimum.
QSize PreferredSize(const QWidget* page)
{
    return page->sizeHint().expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize());
}

// The sheet's window: Escape and closing the window ask the sheet to cancel, so that the
// pages have their say and may keep it open.
class SheetDialog : public QDialog {
public:
    SheetDialog(CPropertySheet& sheet, QWidget* parent) : QDialog(parent), m_sheet(sheet) {}
    void reject() override { m_sheet.PressButton(PSBTN_CANCEL); }

private:
    CPropertySheet& m_sheet;
};

} // namespace

struct CPropertySheet::Ui {
    QDialog* dialog = nullptr;
    QTabBar* tabs = nullptr;
    QStackedLayout* stack = nullptr;
    QPushButton* buttons[PSBTN_HELP + 1] = {};
    // The room every page of a tabbed sheet gets: the largest any of its pages asks for.
    QSize pageArea;
};

CPropertySheet::CPropertySheet(std::string caption, HWND parent, UINT startPage)
    : m_caption(std::move(caption)), m_parent(parent), m_active(static_cast<int>(startPage))
{
}

CPropertySheet::~CPropertySheet()
{
    TearDown();
    for (CPropertyPage* page : m_pages) page->m_sheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page || GetPageIndex(page) >= 0) return;
    page->m_sheet = this;
    m_pages.push_back(page);
    if (m_ui) m_ui->tabs->addTab(QString::fromStdString(page->GetCaption()));
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    const int index = GetPageIndex(page);
    if (index < 0) return;
    if (page->GetSafeHwnd()) page->DestroyWindow();
    page->m_sheet = nullptr;
    m_pages.erase(m_pages.begin() + index);
    if (m_ui) {
        const QSignalBlocker block(m_ui->tabs);
        m_ui->tabs->removeTab(index);
    }
    if (m_active >= index && m_active > 0) --m_active;
    if (m_ui && !m_pages.empty()) ShowPage(std::min(m_active, GetPageCount() - 1));
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index)) return FALSE;
    if (!m_ui) {
        m_active = index;
        return TRUE;
    }
    if (index == m_active) return TRUE;
    if (CPropertyPage* current = GetActivePage(); current && current->GetSafeHwnd() && !current->OnKillActive())
        return FALSE;
    return ShowPage(index) ? TRUE : FALSE;
}

void CPropertySheet::SetWizardButtons(DWORD buttons)
{
    m_wizardButtons = buttons;
    UpdateButtons();
}

int CPropertySheet::DoModal()
{
    if (m_pages.empty()) return IDCANCEL;
    m_result = IDCANCEL;
    m_ended = false;
    Build();
    const int answer = RunModal(
        m_modalKind, this,
        [this] {
            if (!m_ended) m_ui->dialog->exec();
            return m_result;
        },
        m_parent);
    TearDown();
    return answer;
}

void CPropertySheet::Build()
{
    TearDown();
    m_ui = std::make_unique<Ui>();
    auto* dialog = new SheetDialog(*this, WidgetFromHandle(m_parent));
    m_ui->dialog = dialog;
    dialog->setWindowTitle(QString::fromStdString(m_caption));
    Attach(dialog);

    auto* layout = new QVBoxLayout(dialog);
    m_ui->tabs = new QTabBar(dialog);
    m_ui->tabs->setVisible(!m_wizard);
    for (CPropertyPage* page : m_pages) m_ui->tabs->addTab(QString::fromStdString(page->GetCaption()));
    layout->addWidget(m_ui->tabs);
    m_ui->stack = new QStackedLayout;
    layout->addLayout(m_ui->stack, 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    static const char* const kLabels[] = {"< &Back", "&Next >", "Finish", "OK", "&Apply", "Cancel", "Help"};
    for (int button = PSBTN_BACK; button <= PSBTN_HELP; ++button) {
        const bool wizardButton = button <= PSBTN_FINISH;
        const bool shown = button == PSBTN_CANCEL || (button == PSBTN_HELP && (m_flags & PSH_HASHELP)) ||
                           (m_wizard ? wizardButton : (button == PSBTN_OK || button == PSBTN_APPLYNOW));
        if (!shown) continue;
        auto* push = new QPushButton(QString::fromUtf8(kLabels[button]), dialog);
        push->setAutoDefault(false);
        QObject::connect(push, &QPushButton::clicked, dialog, [this, button] { PressButton(button); });
        row->addWidget(push);
        m_ui->buttons[button] = push;
    }
    layout->addLayout(row);
    QObject::connect(m_ui->tabs, &QTabBar::currentChanged, dialog, [this](int index) {
        if (index != m_active && !SetActivePage(index)) {
            const QSignalBlocker block(m_ui->tabs);
            m_ui->tabs->setCurrentIndex(m_active);
        }
    });

    // Ctrl+Tab and Ctrl+Page Down (with Shift, or Page Up: backwards) step through the tabs.
    if (!m_wizard) {
        const auto stepBy = [this](int step) {
            const int count = GetPageCount();
            SetActivePage((m_active + step + count) % count);
        };
        for (const QKeySequence& key :
             {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
            QObject::connect(new QShortcut(key, dialog), &QShortcut::activated, dialog, [stepBy] { stepBy(1); });
        for (const QKeySequence& key :
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
              QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
            QObject::connect(new QShortcut(key, dialog), &QShortcut::activated, dialog, [stepBy] { stepBy(-1); });
    }

    // A tabbed sheet is as large as its largest page from the start, so that it keeps its size
    // and its buttons stay put from tab to tab. A wizard takes each page as it is reached,
    // since a page may depend on the choices made before it.
    const int start = std::clamp(m_active, 0, GetPageCount() - 1);
    if (!m_wizard) {
        for (int index = 0; index < GetPageCount(); ++index)
            if (index != start) m_ui->pageArea = m_ui->pageArea.expandedTo(MeasurePage(index));
    }
    ShowPage(start);
    OnInitDialog();
    UpdateButtons();
    FrameModalDialog(dialog);
}

void CPropertySheet::TearDown()
{
    if (!m_ui) return;
    for (CPropertyPage* page : m_pages) {
        if (page->GetSafeHwnd()) page->DestroyWindow();
    }
    DestroyWindow();
    m_ui.reset();
}

bool CPropertySheet::BuildPageWindow(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page->Create(page->GetCaption(), WS_CHILD, Rect{0, 0, 360, 280}, GetSafeHwnd(), kFirstPageId + index))
        return false;
    page->OnInitDialog();
    // Filling the controls from the page's values is no change of the user's.
    page->m_modified = false;
    FitPage(page->GetWidget());
    return true;
}

QSize CPropertySheet::MeasurePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page || page->GetSafeHwnd() || !BuildPageWindow(index)) return {};
    QWidget* widget = page->GetWidget();
    const QSize size = PreferredSize(widget);
    // A page has a window only once it has been shown: only then is it asked to apply, and
    // only then do its controls exist for others to reach.
    page->DestroyWindow();
    delete widget;
    return size;
}

bool CPropertySheet::CreatePage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page) return false;
    if (page->GetSafeHwnd()) return true;
    if (!BuildPageWindow(index)) return false;
    QWidget* widget = page->GetWidget();
    widget->setMinimumSize(widget->minimumSize().expandedTo(m_ui->pageArea));
    m_ui->stack->addWidget(widget);
    ConnectMnemonicLabels(widget);
    return true;
}

bool CPropertySheet::ShowPage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page || !CreatePage(index)) return false;
    m_active = index;
    m_ui->stack->setCurrentWidget(page->GetWidget());
    {
        const QSignalBlocker block(m_ui->tabs);
        m_ui->tabs->setCurrentIndex(index);
    }
    page->OnSetActive();
    UpdateButtons();
    return true;
}

bool CPropertySheet::PressButton(int button)
{
    if (!m_ui || m_ended) return m_ended;
    CPropertyPage* page = GetActivePage();
    switch (button) {
    case PSBTN_OK:
        if (page && !page->OnKillActive()) return false;
        if (ApplyAll()) EndDialog(IDOK);
        break;
    case PSBTN_APPLYNOW:
        if (page && !page->OnKillActive()) return false;
        ApplyAll();
        break;
    case PSBTN_CANCEL:
        if (page && !page->OnQueryCancel()) return false;
        Cancel();
        break;
    case PSBTN_BACK:
    case PSBTN_NEXT:
        if (m_wizard) WizardStep(button == PSBTN_NEXT ? 1 : -1);
        break;
    case PSBTN_FINISH:
        if (m_wizard && (m_wizardButtons & PSWIZB_FINISH) && page && page->OnWizardFinish()) EndDialog(ID_WIZFINISH);
        break;
    case PSBTN_HELP:
        if (page && (page->m_flags & PSP_HASHELP)) page->OnHelp();
        break;
    default: break;
    }
    return m_ended;
}

bool CPropertySheet::ApplyAll()
{
    // Every page that has been shown applies itself; one that refuses keeps the sheet open
    // on it.
    for (int index = 0; index < GetPageCount(); ++index) {
        CPropertyPage* page = m_pages[static_cast<size_t>(index)];
        if (!page->GetSafeHwnd()) continue;
        if (!page->OnApply()) {
            if (index != m_active) ShowPage(index);
            return false;
        }
    }
    UpdateButtons();
    return true;
}

void CPropertySheet::Cancel()
{
    for (CPropertyPage* page : m_pages) {
        if (page->GetSafeHwnd()) page->OnCancel();
    }
    EndDialog(IDCANCEL);
}

void CPropertySheet::WizardStep(int direction)
{
    CPropertyPage* page = GetActivePage();
    if (!page) return;
    if (direction > 0 && !(m_wizardButtons & PSWIZB_NEXT)) return;
    if (direction < 0 && !(m_wizardButtons & PSWIZB_BACK)) return;
    const LRESULT answer = direction > 0 ? page->OnWizardNext() : page->OnWizardBack();
    if (answer == kWizardStay) return;
    int target = m_active + direction;
    if (answer != kWizardDefault) {
        // A template id names the page to go to.
        const auto found = std::find_if(m_pages.begin(), m_pages.end(), [answer](const CPropertyPage* candidate) {
            return static_cast<LRESULT>(candidate->GetTemplateId()) == answer;
        });
        if (found == m_pages.end()) return;
        target = static_cast<int>(found - m_pages.begin());
    }
    if (!GetPage(target) || !page->OnKillActive()) return;
    ShowPage(target);
}

void CPropertySheet::EndDialog(int result)
{
    if (m_ended) return;
    m_result = result;
    m_ended = true;
    if (m_ui && m_ui->dialog->isVisible()) m_ui->dialog->done(result);
}

bool CPropertySheet::IsApplyEnabled() const
{
    return std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* page) { return page->IsModified(); });
}

void CPropertySheet::PageChanged() { UpdateButtons(); }

void CPropertySheet::UpdateButtons()
{
    if (!m_ui) return;
    auto set = [this](int button, bool visible, bool enabled) {
        if (QPushButton* push = m_ui->buttons[button]) {
            push->setVisible(visible);
            push->setEnabled(enabled);
        }
    };
    const CPropertyPage* page = GetActivePage();
    set(PSBTN_HELP, true, page && (page->m_flags & PSP_HASHELP));
    if (!m_wizard) {
        set(PSBTN_APPLYNOW, true, IsApplyEnabled());
    } else {
        const bool finish = m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
        set(PSBTN_BACK, true, (m_wizardButtons & PSWIZB_BACK) && m_active > 0);
        set(PSBTN_NEXT, !finish, (m_wizardButtons & PSWIZB_NEXT) != 0);
        set(PSBTN_FINISH, finish, (m_wizardButtons & PSWIZB_FINISH) != 0);
    }
    if (QPushButton* fallback = m_ui->buttons[DefaultButton()]) fallback->setDefault(true);
}

int CPropertySheet::DefaultButton() const
{
    if (!m_wizard) return PSBTN_OK;
    return (m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) ? PSBTN_FINISH : PSBTN_NEXT;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        PressButton(PSBTN_CANCEL);
        return 0;
    }
    if (message == PSM_SETWIZBUTTONS) {
        SetWizardButtons(static_cast<DWORD>(lParam));
        return 0;
    }
    if (message == PSM_QUERYSIBLINGS) {
        // Asks each shown page in turn; the first non-zero answer ends the round.
        for (CPropertyPage* page : m_pages) {
            if (!page->GetSafeHwnd()) continue;
            if (const LRESULT answer = page->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam)) return answer;
        }
        return 0;
    }
    return Window::WindowProc(message, wParam, lParam);
}

} // namespace plat
