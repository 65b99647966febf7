#include "controls/print/CPrintStatusDlg.h"

#include "controls/print/PressboxStrings.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pressbox {

bool& UserAbortFlag()
{
    static bool aborted = false;
    return aborted;
}

} // namespace pressbox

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
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName("cancel");
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] {
        pressbox::UserAbortFlag() = true;
        hide();
    });
}

QLabel* CPrintStatusDlg::Item(int id) const
{
    const int index = id - pressbox::IDC_PRINT_DOCNAME;
    return index >= 0 && index < 4 ? m_items[index] : nullptr;
}

void CPrintStatusDlg::SetItemText(int id, const std::string& text)
{
    if (QLabel* label = Item(id)) label->setText(QString::fromStdString(text));
}

std::string CPrintStatusDlg::ItemText(int id) const
{
    const QLabel* label = Item(id);
    return label ? label->text().toStdString() : std::string();
}
