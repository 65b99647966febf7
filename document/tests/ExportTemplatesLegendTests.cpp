// The Export Templates dialog's legend line is shown whole: the dialog is as wide as the line
// needs in its font.
#include "document/tests/ComponentTestSupport.h"

#include "common/CTempl.h"
#include "document/CExportTemplatesDlg.h"
#include "document/CTemplLegendWnd.h"
#include "platform/ui/WindowApi.h"

#include <QDialog>
#include <QFont>
#include <QWidget>

#include <gtest/gtest.h>

TEST(ExportTemplatesLegend, TheDialogIsWideEnoughForTheWholeLegendLine)
{
    CTempl library;
    CExportTemplatesDlg dialog;
    dialog.m_templ = &library;
    const auto window = dialog.CreateWindow(nullptr);
    ASSERT_NE(dialog.Legend(), nullptr);
    const QWidget* legend = plat::WidgetFromHandle(dialog.Legend()->GetSafeHwnd());
    ASSERT_NE(legend, nullptr);
    EXPECT_GE(legend->width(), CTemplLegendWnd::NeededWidth(window->font()));
    EXPECT_LE(legend->geometry().right(), window->width());
}
