#include "controls/print/CPrintStatusDlg.h"

#include "controls/print/PressboxStrings.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>
#include <string>

namespace pressbox {

bool& UserAbortFlag()
{
    static bool aborted = false;
    return aborted;
}

} // namespace pressbox

namespace {

// The least time between two repaints of the page line.
constexpr int kPageRepaintMs = 250;

// The page line written with the widest digit in every place of the largest page number.
QString WidestPageText(const QFontMetrics& metrics)
{
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    const int places = std::numeric_limits<unsigned>::digits10 + 1;
    return QString::fromStdString(pressbox::FormatPressboxString(
        pressbox::IDS_PRINTPAGENUM, std::string(static_cast<size_t>(places), widest.toLatin1())));
}

} // namespace

CPrintStatusDlg::CPrintStatusDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CPrintStatusDlg");
    setWindowTitle(QString::fromStdString(pressbox::LoadPressboxString(pressbox::IDS_PRESSBOX_NAME)));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        m_items[i] = new QLabel(this);
        m_items[i]->setObjectName(QString::number(pressbox::IDC_PRINT_DOCNAME + i));
        layout->addWidget(m_items[i]);
    }
    // The page line changes with every printed page. Held at the size of the longest page
    // text, a new number only repaints it: a label whose size can change would lay the
    // whole dialog out again for each page.
    QLabel* page = Item(pressbox::IDC_PRINT_PAGENUM);
    page->setText(WidestPageText(page->fontMetrics()));
    page->setFixedSize(page->sizeHint());
    page->clear();
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName("cancel");
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] {
        pressbox::UserAbortFlag() = true;
        hide();
    });
    m_pageTimer.setSingleShot(true);
    QObject::connect(&m_pageTimer, &QTimer::timeout, this, [this] { ShowPageText(); });
}

QLabel* CPrintStatusDlg::Item(int id) const
{
    const int index = id - pressbox::IDC_PRINT_DOCNAME;
    return index >= 0 && index < 4 ? m_items[index] : nullptr;
}

void CPrintStatusDlg::SetItemText(int id, const std::string& text)
{
    if (id != pressbox::IDC_PRINT_PAGENUM) {
        if (QLabel* label = Item(id)) label->setText(QString::fromStdString(text));
        return;
    }
    m_pageText = text;
    // A number set soon after the last one shown waits for the timer, which shows the
    // latest when the messages are next processed after the interval.
    const qint64 since = m_pageShown.isValid() ? m_pageShown.elapsed() : kPageRepaintMs;
    if (since >= kPageRepaintMs) ShowPageText();
    else if (!m_pageTimer.isActive()) m_pageTimer.start(static_cast<int>(kPageRepaintMs - since));
}

void CPrintStatusDlg::ShowPageText()
{
    m_pageTimer.stop();
    m_pageShown.start();
    if (QLabel* label = Item(pressbox::IDC_PRINT_PAGENUM)) label->setText(QString::fromStdString(m_pageText));
}

std::string CPrintStatusDlg::ItemText(int id) const
{
    if (id == pressbox::IDC_PRINT_PAGENUM) return m_pageText;
    const QLabel* label = Item(id);
    return label ? label->text().toStdString() : std::string();
}
