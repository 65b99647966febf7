// The running designer with Data > Sort answered in its real dialog, as a user answers it.
#pragma once

#include "designer/shell/tests/DesignerAppFixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

class SortDialogFixture : public DesignerAppFixture {
protected:
    // Data > Sort by the form's first field, ascending.
    static void SortByFirstField()
    {
        plat::SetModalHook({});
        bool answered = false;
        QTimer::singleShot(0, [&answered] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* field = dialog ? dialog->findChild<QComboBox*>() : nullptr;
            auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
            if (!field || !buttons) return;
            field->setCurrentIndex(0);
            for (QRadioButton* order : dialog->findChildren<QRadioButton*>())
                if (order->text() == QStringLiteral("&Ascending Order")) order->click();
            buttons->button(QDialogButtonBox::Ok)->click();
            answered = true;
        });
        Main()->RouteCommand(ID_DATA_SORT);
        Settle();
        vlxtest::InstallDefaultAnswers();
        ASSERT_TRUE(answered);
        // The offscreen platform activates no window once the dialog is gone, as a desktop
        // does; the keys go to the main window again.
        ReadyForKeys();
    }
};
