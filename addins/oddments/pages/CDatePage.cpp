/*
 * Keeps three controls in step: the picture field, the list of the system's date pictures and the
 * sample label. BuildControls wires their signals, and OnShowPage fills the list and picks the row
 * matching m_picture. Choosing a row runs OnSelectionChange, which stores the row's picture and
 * writes it to the field; typing updates just the sample and the flags, and m_picture follows at
 * the next saving exchange. m_loading is raised around the changes the page makes itself, so that
 * their signals are not taken for the user's edits.
 */
#include "addins/oddments/pages/CDatePage.h"

#include "addins/oddments/pages/DialogLayout.h"
#include "platform/core/CodePage.h"
#include "platform/core/DatePicture.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr const char* kNoPictureItem = "(None)";

// The first item from index 2 to the end, then from the top, whose text begins with
// picture, ignoring case; -1 when none does.
int FindPictureItem(const QListWidget* list, const QString& picture)
{
    const int count = list->count();
    for (int step = 0; step < count; ++step) {
        // With five rows the order is 2, 3, 4, 0, 1. An empty list skips the loop, so the
        // remainder by zero cannot arise.
        const int row = (2 + step) % count;
        // The row's text may be longer than the picture: "d/M/yy" also finds a row "d/M/yyyy".
        if (list->item(row)->text().startsWith(picture, Qt::CaseInsensitive)) return row;
    }
    return -1;
}

} // namespace

CDatePage::CDatePage() : CLinePageBase(kTemplateId, "Date", kHelpTopic) {}

std::string CDatePage::SampleText(const std::string& picture)
{
    if (picture.empty()) return {};
    const QDate today = QDate::currentDate();
    return plat::FormatDatePicture(picture, today.year(), today.month(), today.day());
}

void CDatePage::BuildControls()
{
    QWidget* page = GetWidget();
    auto* grid = new QGridLayout(page);
    auto* picture = new QLineEdit;
    picture->setObjectName(ControlName(kPicture));
    picture->setMaxLength(kPictureLimit);
    auto* caption = new QLabel(QStringLiteral("&Format:"));
    caption->setBuddy(picture);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(picture, 0, 1);
    auto* list = new QListWidget;
    list->setObjectName(ControlName(kList));
    // Sorting would move "(None)" away from row 0, which OnShowPage and OnSelectionChange take to
    // mean an empty picture.
    list->setSortingEnabled(false);
    grid->addWidget(list, 1, 1, 2, 1);
    auto* refresh = new QPushButton(QStringLiteral("&Refresh"));
    refresh->setObjectName(ControlName(kRefresh));
    grid->addWidget(refresh, 1, 2, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Sample:")), 3, 0);
    auto* sample = new QLabel;
    sample->setObjectName(ControlName(kSample));
    sample->setAlignment(Qt::AlignCenter);
    sample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sample->setMinimumHeight(sample->fontMetrics().height() + 6);
    grid->addWidget(sample, 3, 1);
    grid->setColumnStretch(1, 1);

    QObject::connect(list, &QListWidget::currentRowChanged, page, [this] {
        if (!m_loading) OnSelectionChange();
    });
    QObject::connect(refresh, &QPushButton::clicked, page, [this] { OnRefresh(); });
    QObject::connect(picture, &QLineEdit::textChanged, page, [this](const QString& text) {
        // setText in the loading exchange also emits textChanged; without this test, opening the
        // page would mark it modified and its picture valid.
        if (m_loading) return;
        m_pictureValid = 1;
        SetModified(TRUE);
        // The sample follows the picture as it is typed: a sample of the picture before
        // would show a date the field will not.
        ShowSample(plat::TruncateUtf8(text.toStdString(), kPictureLimit));
    });
}

void CDatePage::DoDataExchange(plat::DataExchange* dx)
{
    QWidget* page = GetWidget();
    auto* list = ControlById<QListWidget>(page, kList);
    auto* picture = ControlById<QLineEdit>(page, kPicture);
    if (!list || !picture) return;
    if (dx->m_bSaveAndValidate) {
        m_selected = list->currentRow();
        // The field's own limit counts characters, not bytes: 60 two-byte letters pass it but make
        // 120 bytes, so the UTF-8 text is cut again.
        m_picture = plat::TruncateUtf8(picture->text().toStdString(), kPictureLimit);
        return;
    }
    m_loading = true;
    list->setCurrentRow(m_selected);
    picture->setText(QString::fromStdString(m_picture));
    m_loading = false;
}

void CDatePage::OnShowPage()
{
    FillList();
    auto* list = ControlById<QListWidget>(GetWidget(), kList);
    m_selected = -1;
    // Row 0 stands for an empty picture; -1, no row, for one that differs within the selection or
    // is not in the list.
    if (m_pictureValid) m_selected = m_picture.empty() ? 0 : FindPictureItem(list, QString::fromStdString(m_picture));
    // Unguarded, the row change would run OnSelectionChange, which marks the page modified and
    // replaces the picture with the row's full text.
    m_loading = true;
    list->setCurrentRow(m_selected);
    m_loading = false;
    RefreshSample();
}

void CDatePage::FillList()
{
    auto* list = ControlById<QListWidget>(GetWidget(), kList);
    m_loading = true;
    list->clear();
    list->addItem(QString::fromUtf8(kNoPictureItem));
    for (const std::string& picture : plat::SystemDatePictures()) list->addItem(QString::fromStdString(picture));
    m_loading = false;
}

void CDatePage::RefreshSample() { ShowSample(m_picture); }

void CDatePage::ShowSample(const std::string& picture)
{
    if (auto* sample = ControlById<QLabel>(GetWidget(), kSample))
        sample->setText(QString::fromStdString(SampleText(picture)));
}

// The saving exchange is needed for m_selected; the picture it reads from the field is then
// replaced by the row's text, which the loading exchange writes back to the field. Row 0 and no
// row give an empty picture, so "(None)" is not stored as one.
void CDatePage::OnSelectionChange()
{
    UpdateData(true);
    auto* list = ControlById<QListWidget>(GetWidget(), kList);
    m_picture = m_selected <= 0 ? std::string() : list->item(m_selected)->text().toStdString();
    RefreshSample();
    UpdateData(false);
    SetModified(TRUE);
    m_pictureValid = 1;
}

void CDatePage::OnRefresh()
{
    // Fetches the typed text into m_picture first, since RefreshSample shows that member and not
    // the field.
    UpdateData(true);
    RefreshSample();
}
