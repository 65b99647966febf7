// The printing status dialog as a job updates it page by page.
#include "controls/print/CPrintStatusDlg.h"
#include "controls/print/PressboxStrings.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts the layout requests a widget is sent.
class LayoutRequestCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) ++count;
        return false;
    }
};

// Counts the paint events a widget is sent.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

std::string PageText(unsigned number)
{
    return pressbox::FormatPressboxString(pressbox::IDS_PRINTPAGENUM, std::to_string(number));
}

} // namespace

TEST(PrintStatusDialog, EachPageNumberShowsWholeWithoutLayingTheDialogOutAgain)
{
    CPrintStatusDlg dialog(nullptr);
    dialog.SetItemText(pressbox::IDC_PRINT_DOCNAME, "Merge");
    dialog.SetItemText(pressbox::IDC_PRINT_PRINTERNAME, "PDF");
    dialog.SetItemText(pressbox::IDC_PRINT_PORTNAME, "merge.pdf");
    LayoutRequestCounter requests;
    dialog.installEventFilter(&requests);
    dialog.show();
    // Showing lays the dialog out over a few rounds of events.
    for (int round = 0; round < 10; ++round) {
        requests.count = 0;
        QApplication::processEvents();
        if (requests.count == 0) break;
    }
    ASSERT_EQ(requests.count, 0);
    auto* page = dialog.findChild<QLabel*>(QString::number(pressbox::IDC_PRINT_PAGENUM));
    ASSERT_NE(page, nullptr);
    for (unsigned number : {1u, 10u, 888u, 65535u, 4294967295u}) {
        const std::string text = pressbox::FormatPressboxString(pressbox::IDS_PRINTPAGENUM, std::to_string(number));
        SCOPED_TRACE(text);
        dialog.SetItemText(pressbox::IDC_PRINT_PAGENUM, text);
        QApplication::processEvents();
        EXPECT_EQ(dialog.ItemText(pressbox::IDC_PRINT_PAGENUM), text);
        EXPECT_GE(page->contentsRect().width(), page->fontMetrics().horizontalAdvance(QString::fromStdString(text)));
        EXPECT_TRUE(dialog.rect().contains(page->geometry()));
    }
    EXPECT_EQ(requests.count, 0);

    // The other lines still fit the dialog to their text.
    dialog.SetItemText(pressbox::IDC_PRINT_DOCNAME, std::string(200, 'W'));
    QApplication::processEvents();
    EXPECT_GT(requests.count, 0);
    auto* name = dialog.findChild<QLabel*>(QString::number(pressbox::IDC_PRINT_DOCNAME));
    EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(QString(200, QLatin1Char('W'))));
}

TEST(PrintStatusDialog, PagesInQuickSuccessionRepaintThePageLineAFewTimesASecondEndingWithTheLast)
{
    CPrintStatusDlg dialog(nullptr);
    dialog.show();
    for (int round = 0; round < 10; ++round) QApplication::processEvents();
    auto* page = dialog.findChild<QLabel*>(QString::number(pressbox::IDC_PRINT_PAGENUM));
    ASSERT_NE(page, nullptr);
    PaintCounter paints;
    page->installEventFilter(&paints);

    // As a job sets them: a number, then the waiting messages, page after page.
    QElapsedTimer clock;
    clock.start();
    constexpr unsigned kPages = 300;
    for (unsigned number = 1; number <= kPages; ++number) {
        dialog.SetItemText(pressbox::IDC_PRINT_PAGENUM, PageText(number));
        QApplication::processEvents();
        EXPECT_EQ(dialog.ItemText(pressbox::IDC_PRINT_PAGENUM), PageText(number));
    }
    EXPECT_GE(paints.count, 1);
    EXPECT_LE(paints.count, 2 + clock.elapsed() / 200);

    // The last number shows once the interval has passed.
    QDeadlineTimer deadline(10000);
    while (page->text().toStdString() != PageText(kPages) && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(page->text().toStdString(), PageText(kPages));
}
