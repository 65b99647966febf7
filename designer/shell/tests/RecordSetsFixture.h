// The running designer with record sets typed in the fill-in test and Data > Sort answered
// in its real dialog, as a user does both.
#pragma once

#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <string>
#include <vector>

class RecordSetsFixture : public DesignerAppFixture {
protected:
    // A form of an edit field at each rectangle (left, top, right, bottom), saved as
    // people.vlx in a folder of its own, with the keys ready for it.
    void SetUpForm(const std::vector<std::vector<LONG>>& fields)
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        for (const std::vector<LONG>& field : fields) View()->CreateEditObject(field[0], field[1], field[2], field[3]);
        Settle();
        m_folder = vlxtest::MakeTempDir();
        m_path = m_folder + "/people.vlx";
        ASSERT_TRUE(m_child->Document()->DoSave(m_path, true));
    }
    // F5, then each record set's values typed into its fields in turn (Tab between them),
    // each record set after the first appended with Ctrl+M.
    void FillInRecordSets(const std::vector<std::vector<const char*>>& recordSets) const
    {
        Key(Qt::Key_F5);
        ASSERT_EQ(m_child->WorkMode(), kModeFill);
        for (size_t set = 0; set < recordSets.size(); ++set) {
            if (set) Key(Qt::Key_M, Qt::ControlModifier);
            for (size_t field = 0; field < recordSets[set].size(); ++field) {
                if (field) Key(Qt::Key_Tab);
                Type(recordSets[set][field]);
            }
        }
    }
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

    std::string m_folder;
    std::string m_path;
};
