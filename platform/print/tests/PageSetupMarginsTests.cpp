// The page setup dialog shows its margins disabled when the caller keeps none of them.
#include "platform/print/PageSetupMargins.h"

#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPrinter>

#include <gtest/gtest.h>

TEST(PageSetupMargins, TheFourMarginFieldsAreDisabled)
{
    QPrinter printer(QPrinter::HighResolution);
    QPageSetupDialog box(&printer);
    plat::DisableMarginFields(&box);
    int margins = 0;
    for (const QDoubleSpinBox* field : box.findChildren<QDoubleSpinBox*>()) {
        if (!field->objectName().endsWith(QLatin1String("Margin"))) continue;
        ++margins;
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
    }
    EXPECT_EQ(margins, 4);
}
