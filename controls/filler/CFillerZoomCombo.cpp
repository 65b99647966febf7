/*
 * Wraps an editable Qt combo box as a platform window and passes what the user does in it to the
 * control. CreateIn must succeed first; until then SetItems and SetText do nothing and Text gives
 * an empty string.
 */
#include "controls/filler/CFillerZoomCombo.h"

#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerEditFilter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

bool CFillerZoomCombo::CreateIn(QWidget* place, const QFont& font)
{
    if (!place || GetSafeHwnd()) return false;
    auto* combo = new QComboBox(place);
    combo->setEditable(true);
    // Without this, Enter would add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setFont(font);
    combo->setGeometry(2, 0, std::max(0, place->width() - 4), place->height());
    QLineEdit* edit = combo->lineEdit();
    edit->setMaxLength(5);
    // The pattern limits the characters, not their order: an empty text or "%5" passes, so the
    // text handed on need not be a number.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9%]*"), edit));
    edit->clear();
    if (!Attach(combo, kId)) {
        delete combo;
        return false;
    }
    m_combo = combo;
    QObject::connect(edit, &QLineEdit::returnPressed, combo, [this] { m_control.OnZoomEnter(Text()); });
    QObject::connect(combo, &QComboBox::textActivated, combo,
                     [this](const QString& text) { m_control.OnZoomSelect(text.toStdString()); });
    filler::OnFocusOut(edit, [this] { m_control.ShowZoomText(); });
    combo->show();
    return true;
}

void CFillerZoomCombo::SetItems(const QStringList& items)
{
    if (!m_combo) return;
    const QString text = m_combo->currentText();
    // Clearing and refilling change the current entry; signals are held back meanwhile, and the
    // text saved above is put back.
    m_combo->blockSignals(true);
    m_combo->clear();
    m_combo->addItems(items);
    m_combo->setEditText(text);
    m_combo->blockSignals(false);
}

void CFillerZoomCombo::SetText(const std::string& text)
{
    if (m_combo) m_combo->setEditText(QString::fromStdString(text));
}

std::string CFillerZoomCombo::Text() const { return m_combo ? m_combo->currentText().toStdString() : std::string(); }
