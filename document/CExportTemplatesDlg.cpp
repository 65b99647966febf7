/*
 * Builds and runs the export dialog, whose tabs and check list show the selected marks kept in the
 * m_templ library. CreateWindow fills the window before it connects the signals; from then on
 * ticks and buttons write the marks back and refresh the tab icons and button states. Moving the
 * cursor loads the preview from the template's file under m_folder if the document component
 * accepts it. OnExport takes the marked templates, asks for a target, checks the disk space and
 * writes the file while a progress window counts along.
 */
#include "document/CExportTemplatesDlg.h"

#include "common/CTempl.h"
#include "common/FreeDiskSpace.h"
#include "common/HelpPaths.h"
#include "document/BinderlyStrings.h"
#include "document/CTemplLegendWnd.h"
#include "document/CTemplPreviewWnd.h"
#include "document/TemplateDialogs.h"
#include "document/TemplateExchangeFile.h"
#include "document/TemplateFolderIndex.h"
#include "document/TemplateTabImages.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WindowApi.h"
#include "platform/ui/ModalDialogFrame.h"
#include "resources/panelry/api/CommandIds.h"

#include <QDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabBar>

#include <algorithm>
#include <filesystem>

namespace {

// The control number becomes the object name, by which the button can be found. Auto-default is
// off so that a focused button does not take the default role from Export.
QPushButton* AddTemplButton(QDialog* dialog, const char* text, int id, const QRect& where)
{
    auto* button = new QPushButton(QObject::tr(text), dialog);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    button->setGeometry(where);
    return button;
}

// A negative image number, as TabImage gives for an empty group, means no icon.
QIcon StateIcon(int image) { return image < 0 ? QIcon() : QIcon(QPixmap::fromImage(TemplateStateImage(image))); }

// F1 wherever the focus is in the dialog (the key comes up from the focused control) asks
// for the dialog's own topic, as its Help button does.
class TemplHelpKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return QObject::eventFilter(watched, event);
        ShowDialogHelp(CExportTemplatesDlg::kDialogId);
        return true;
    }
};

// Rows of the check list are the font's height and four pixels more.
class TemplListRowDelegate : public QStyledItemDelegate {
public:
    TemplListRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};

} // namespace

// Constructor and destructor are defined here because the unique_ptr members need the complete
// preview and legend types.
CExportTemplatesDlg::CExportTemplatesDlg() = default;
// The destroyed handler captures this; disconnecting keeps it from running on a dead object when
// the window outlives the dialog object.
CExportTemplatesDlg::~CExportTemplatesDlg() { QObject::disconnect(m_windowGone); }

int CExportTemplatesDlg::DoModal(plat::HWND owner)
{
    return plat::RunModal("CExportTemplatesDlg", this, [this, owner] {
        // The window belongs to this lambda and is gone when the modal run returns.
        const auto window = CreateWindow(owner);
        plat::FrameModalDialog(window.get());
        return window->exec();
    });
}

std::unique_ptr<QDialog> CExportTemplatesDlg::CreateWindow(plat::HWND owner)
{
    auto window = std::make_unique<QDialog>(plat::WidgetFromHandle(owner));
    m_dialog = window.get();
    m_dialog->setWindowTitle(QObject::tr("Export Templates"));
    // The legend line is as wide as its texts in the dialog's font: the dialog grows with it
    // rather than cut the last words.
    const int legendWidth = std::max(500, CTemplLegendWnd::NeededWidth(m_dialog->font()));
    // Ten pixels of margin on each side: the least legend width of 500 gives a dialog 520 wide.
    m_dialog->setFixedSize(legendWidth + 20, 350);

    m_tabs = new QTabBar(m_dialog);
    m_tabs->setObjectName(QString::number(kTabId));
    m_tabs->setGeometry(10, 10, 250, 26);
    m_tabs->setExpanding(false);
    m_list = new QListWidget(m_dialog);
    m_list->setObjectName(QString::number(kListId));
    m_list->setGeometry(10, 36, 250, 228);
    m_list->setFont(m_dialog->font());
    m_list->setItemDelegate(new TemplListRowDelegate(TemplListRowHeight(m_dialog->font()), m_list));
    m_selectAll = AddTemplButton(m_dialog, "Select &All", kSelectAllId, QRect(10, 272, 80, 26));
    m_clear = AddTemplButton(m_dialog, "C&lear", kClearId, QRect(95, 272, 80, 26));
    m_export = AddTemplButton(m_dialog, "&Export", plat::IDOK, QRect(270, 272, 76, 26));
    m_export->setDefault(true);
    QPushButton* help = AddTemplButton(m_dialog, "&Help", ID_HELP, QRect(352, 272, 76, 26));
    QPushButton* close = AddTemplButton(m_dialog, "&Close", plat::IDCANCEL, QRect(434, 272, 76, 26));

    const plat::HWND self = plat::HandleFromWidget(m_dialog);
    // The preview must exist before OnTabChanged runs below, or the first template would not be
    // shown.
    m_preview = std::make_unique<CTemplPreviewWnd>();
    // plat::Rect takes edges where the QRects above take width and height, so this is 240 by 254
    // pixels.
    m_preview->Create("", plat::WS_CHILD | plat::WS_VISIBLE, plat::Rect(270, 10, 510, 264), self, kChildWindowId);

    if (m_templ) {
        // Tabs are added in group order without gaps, so a tab's index is its group's index; the
        // handlers rely on this.
        for (size_t g = 0; g < m_templ->Groups().size(); ++g) {
            const int tab = m_tabs->addTab(QString::fromStdString(m_templ->Groups()[g]->Name()));
            m_tabs->setTabIcon(tab, StateIcon(TabImage(int(g))));
        }
    }
    // The signals are not connected yet, so the first tab is filled by hand.
    if (m_tabs->count() > 0) OnTabChanged();
    UpdateButtons();

    m_legend = std::make_unique<CTemplLegendWnd>();
    m_legend->m_font = m_dialog->font();
    m_legend->Create("", plat::WS_CHILD | plat::WS_VISIBLE, plat::Rect(10, 310, 10 + legendWidth, 340), self,
                     kChildWindowId);

    QObject::connect(m_tabs, &QTabBar::currentChanged, m_dialog, [this] { OnTabChanged(); });
    QObject::connect(m_list, &QListWidget::itemChanged, m_dialog, [this] { OnCheckChanged(); });
    QObject::connect(m_list, &QListWidget::currentRowChanged, m_dialog, [this] { OnListSelectionChanged(); });
    QObject::connect(m_selectAll, &QPushButton::clicked, m_dialog, [this] { SetAll(true); });
    QObject::connect(m_clear, &QPushButton::clicked, m_dialog, [this] { SetAll(false); });
    QObject::connect(m_export, &QPushButton::clicked, m_dialog, [this] {
        // Zero keeps the dialog open; another value closes it with that code.
        if (const int end = OnExport()) m_dialog->done(end);
    });
    // The filter is a child of the dialog and is deleted with it.
    m_dialog->installEventFilter(new TemplHelpKeyFilter(m_dialog));
    QObject::connect(help, &QPushButton::clicked, m_dialog, [] { ShowDialogHelp(kDialogId); });
    QObject::connect(close, &QPushButton::clicked, m_dialog, [this] { m_dialog->done(plat::IDCANCEL); });
    // When the window goes, the two child windows are freed and m_dialog is cleared. The tab, list
    // and button pointers keep their old values and must not be used afterwards.
    m_windowGone = QObject::connect(m_dialog, &QObject::destroyed, [this] {
        m_preview.reset();
        m_legend.reset();
        m_dialog = nullptr;
    });
    return window;
}

int CExportTemplatesDlg::TemplListRowHeight(const QFont& font) { return QFontInfo(font).pixelSize() + 4; }

int CExportTemplatesDlg::TabImage(int group) const
{
    const auto& items = m_templ->Groups()[size_t(group)]->Items();
    // Tested first, because an empty group would otherwise count as having none selected and get
    // that image.
    if (items.empty()) return -1;
    const auto selected =
        std::count_if(items.begin(), items.end(), [](const auto& i) { return i->Record().selected != 0; });
    if (selected == 0) return kTemplImageNone;
    // With five templates, two selected give the "some" image and five the "all" image.
    return size_t(selected) == items.size() ? kTemplImageAll : kTemplImageSome;
}

void CExportTemplatesDlg::OnTabChanged()
{
    const int group = m_tabs->currentIndex();
    // Setting up a new row can fire itemChanged. Without this flag OnCheckChanged could copy boxes
    // not yet set, which read as unchecked, over the records.
    m_filling = true;
    m_list->clear();
    if (group >= 0) {
        for (const auto& item : m_templ->Groups()[size_t(group)]->Items()) {
            auto* entry = new QListWidgetItem(QString::fromStdString(item->Title()), m_list);
            entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            entry->setCheckState(item->Record().selected ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_filling = false;
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    UpdateButtons();
    // Called directly because an empty tab must clear the preview too, and the first fill happens
    // before the signals are connected.
    OnListSelectionChanged();
}

void CExportTemplatesDlg::OnCheckChanged()
{
    const int group = m_tabs->currentIndex();
    if (m_filling || group < 0) return;
    auto& items = m_templ->Groups()[size_t(group)]->Items();
    // Row n of the list is item n of the group. The handler is not told which row changed, so it
    // copies all of them.
    for (int row = 0; row < m_list->count() && size_t(row) < items.size(); ++row)
        items[size_t(row)]->Record().selected = m_list->item(row)->checkState() == Qt::Checked ? 1 : 0;
    m_tabs->setTabIcon(group, StateIcon(TabImage(group)));
    UpdateButtons();
}

void CExportTemplatesDlg::SetAll(bool selected)
{
    if (m_tabs->count() == 0) return;
    // Covers the templates of all groups, not only those of the tab on show.
    for (size_t g = 0; g < m_templ->Groups().size(); ++g) {
        for (auto& item : m_templ->Groups()[g]->Items()) item->Record().selected = selected ? 1 : 0;
        m_tabs->setTabIcon(int(g), StateIcon(TabImage(int(g))));
    }
    // The records are already set; the flag saves a run of OnCheckChanged for each box ticked
    // here.
    m_filling = true;
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    UpdateButtons();
}

void CExportTemplatesDlg::UpdateButtons()
{
    // A library without templates leaves allSelected true and anySelected false, so all three
    // buttons are disabled.
    bool anySelected = false;
    bool allSelected = true;
    if (m_templ) {
        for (const auto& group : m_templ->Groups())
            for (const auto& item : group->Items()) {
                if (item->Record().selected) anySelected = true;
                else allSelected = false;
            }
    }
    m_selectAll->setEnabled(!allSelected);
    m_clear->setEnabled(anySelected);
    m_export->setEnabled(anySelected);
}

std::string CExportTemplatesDlg::TemplatePath(int group, int item) const
{
    TemplateFolderIndex files(m_folder);
    const CTemplGroup& from = *m_templ->Groups()[size_t(group)];
    // The first group is looked up with an empty name instead of its own.
    return files.TemplatePath(group == 0 ? std::string() : from.Name(), from.Items()[size_t(item)]->Title());
}

void CExportTemplatesDlg::OnListSelectionChanged()
{
    if (!m_preview) return;
    const int group = m_tabs->currentIndex();
    const int row = m_list->currentRow();
    std::error_code error;
    if (group >= 0 && row >= 0) {
        const std::string path = TemplatePath(group, row);
        // A missing or refused file, or a null m_document, clears the preview instead of leaving
        // the previous template on show.
        if (std::filesystem::exists(path, error) && m_document && m_document->CheckFormFile(path.c_str(), FALSE))
            m_preview->LoadTemplate(path);
        else m_preview->FreeTemplate();
    } else {
        m_preview->FreeTemplate();
    }
    m_preview->Invalidate();
}

// Returns 0, which keeps the dialog open, when nothing is chosen, the file dialog is cancelled,
// the disk space check fails or the progress window cannot be created.
int CExportTemplatesDlg::OnExport()
{
    if (m_tabs->currentIndex() < 0 || m_list->currentRow() < 0) return 0;
    const uint64_t needed = EstimateExportSize(*m_templ, m_folder);
    const int32_t total = CountSelectedTemplates(*m_templ);
    if (total == 0) return 0;

    plat::FileDialog choice(plat::FileDialog::Mode::Save);
    choice.owner = plat::HandleFromWidget(m_dialog);
    choice.title = BinderlyString(IDS_TEMPLATE_EXPORT_TITLE);
    choice.filter = BinderlyString(IDS_TEMPLATE_FILE_FILTER);
    // A bare name gets ".vli" whatever entry is chosen; the dialog asks before it replaces
    // the file of that completed name.
    choice.defaultExtension = "vli";
    choice.flags = plat::OFN_HIDEREADONLY | plat::OFN_OVERWRITEPROMPT;
    if (choice.DoModal() != plat::IDOK || choice.path.empty()) return 0;
    const std::string& target = choice.path;
    // This check has to wait for the file dialog, since it needs the target path.
    if (!CheckFreeDiskSpace(target.c_str(), needed)) return 0;

    CProgressDlg& progress = TemplateProgressDlg();
    // The range runs from 0 to the number of selected templates in steps of 1.
    if (!progress.Create(0, total, 1)) return 0;
    TemplateProgress steps;
    // The callbacks hold the progress window by reference and are used only during the write
    // below.
    steps.text = [&progress](const std::string& text) { progress.SetText(text); };
    steps.step = [&progress] { progress.StepIt(); };
    std::string error;
    const bool written = WriteTemplateExchangeFile(*m_templ, m_folder, target, steps, error);
    // Closed before the result is tested, so that it is gone on both paths and does not stand
    // beside the warning.
    progress.Close();
    if (!written) {
        plat::MessageBox(plat::HandleFromWidget(m_dialog), error, "Vellumix", plat::MB_ICONWARNING);
        // IDABORT is not zero, so a failed write also ends the dialog, after the reason was shown.
        return plat::IDABORT;
    }
    return plat::IDOK;
}
