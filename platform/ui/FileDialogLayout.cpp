#include "platform/ui/FileDialogLayout.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QMimeType>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QSize>
#include <QStyle>
#include <QTime>
#include <QTreeView>

#include <algorithm>

namespace plat {
namespace {

enum Column { kName, kSize, kType, kDate };

// Characters a typical form name takes ("Quarterly statement 2026.vlx").
constexpr int kNameChars = 36;
// Characters of a long file type ("plain text document").
constexpr int kTypeChars = 22;
// Types a form's folder usually holds, whose names the model shows in the user's language
// ("Einfaches Textdokument" is wider than 22 average characters).
constexpr const char* kCommonTypes[] = {"text/plain", "application/pdf", "inode/directory", "application/octet-stream",
                                        "text/html",  "application/rtf", "image/png",       "image/jpeg"};

// The width a column needs to show a text of textWidth and its header whole.
int ColumnWidth(const QTreeView& view, int column, int textWidth)
{
    // The item delegate keeps a focus-frame margin and one pixel on either side of its text.
    const int padding = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    return std::max(view.header()->sectionSizeHint(column), textWidth + padding);
}

int TextWidth(const QTreeView& view, const QString& text) { return QFontMetrics(view.font()).horizontalAdvance(text); }

// The widest date in the locale's short format, as the model shows a file's date: a format
// may name the month ("28 May 2026") or the half of the day ("10:58 AM"), whose names differ
// in width, so every month is measured in the morning and in the evening.
int DateWidth(const QTreeView& view, const QLocale& locale)
{
    int widest = 0;
    for (int month = 1; month <= 12; ++month)
        for (int hour : {10, 22})
            widest =
                std::max(widest, TextWidth(view, locale.toString(QDateTime(QDate(2026, month, 28), QTime(hour, 58, 58)),
                                                                 QLocale::ShortFormat)));
    return widest;
}

int CharsWidth(const QTreeView& view, int chars) { return QFontMetrics(view.font()).averageCharWidth() * chars; }

int TypeWidth(const QTreeView& view)
{
    const QMimeDatabase types;
    int widest = CharsWidth(view, kTypeChars);
    for (const char* name : kCommonTypes)
        widest = std::max(widest, TextWidth(view, types.mimeTypeForName(QString::fromLatin1(name)).comment()));
    return widest;
}

int NameWidth(const QTreeView& view)
{
    const int icon = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    return ColumnWidth(view, kName, CharsWidth(view, kNameChars) + icon);
}

// Columns wide enough for what they show, measured in the view's font as it is now.
void SizeColumns(QTreeView& view)
{
    QHeaderView& header = *view.header();
    const QLocale locale = QLocale::system();
    // A wide sample of what the model shows: sizes by the locale's data-size format.
    const QString size = locale.formattedDataSize(1023 * 1024 + 1000);
    header.resizeSection(kSize, ColumnWidth(view, kSize, TextWidth(view, size)));
    header.resizeSection(kType, ColumnWidth(view, kType, TypeWidth(view)));
    header.resizeSection(kDate, ColumnWidth(view, kDate, DateWidth(view, locale)));
}

// Enlarges the dialog once, when it first shows and its view has its real width and font.
class EnlargeOnShow : public QObject {
public:
    EnlargeOnShow(QFileDialog& box, QTreeView& view) : QObject(&box), m_box(box), m_view(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_box && event->type() == QEvent::Show) {
            m_box.removeEventFilter(this);
            Enlarge();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Enlarge()
    {
        SizeColumns(m_view);
        const QHeaderView& header = *m_view.header();
        int wanted = NameWidth(m_view) + m_view.verticalScrollBar()->sizeHint().width();
        for (int column : {kSize, kType, kDate})
            wanted += header.isSectionHidden(column) ? 0 : header.sectionSize(column);
        QRect frame = m_box.geometry();
        const QPoint centre = frame.center();
        frame.setWidth(frame.width() + std::max(0, wanted - m_view.viewport()->width()));
        // Tall enough for a good many files beside the wider columns.
        frame.setHeight(std::max(frame.height(), frame.width() * 3 / 5));
        if (const QScreen* screen = m_box.screen()) {
            const QRect area = screen->availableGeometry();
            frame.setSize(frame.size().boundedTo(area.size() * 9 / 10).expandedTo(m_box.size()));
            // Grown about its centre, where the dialog was placed, and kept on the screen.
            frame.moveCenter(centre);
            frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
            frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
        }
        if (frame.size() != m_box.size()) m_box.setGeometry(frame);
    }

    QFileDialog& m_box;
    QTreeView& m_view;
};

} // namespace

void LayOutFileDialog(QFileDialog& box)
{
    auto* view = box.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view || view->header()->count() <= kDate) return;
    QHeaderView& header = *view->header();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(kName, QHeaderView::Stretch);
    SizeColumns(*view);
    box.installEventFilter(new EnlargeOnShow(box, *view));
}

} // namespace plat
