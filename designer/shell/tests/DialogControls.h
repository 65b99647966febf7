// The controls of a running dialog as a user reaches them: those the Tab key stops at, and
// the mnemonic letters the window shows, for the sweeps that press keys in every control.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dialog_controls {

// The shown, enabled controls inside root (a dialog, or a page of a sheet) that take the
// focus by Tab, in creation order.
inline std::vector<QWidget*> Focusable(QWidget* root)
{
    std::vector<QWidget*> controls;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (widget->window() == root->window() && widget->isVisible() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            controls.push_back(widget);
    return controls;
}

// A text box of several lines, where Return starts a new line.
inline bool IsMultiLineEdit(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control)) return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QTextEdit*>(control)) return !edit->isReadOnly();
    return false;
}

// The letter after a single ampersand, or 0.
inline QChar MnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        ++i;
    }
    return QChar();
}

// Every letter two visible controls of window share as their mnemonic, and every label that
// shows its ampersand for want of a control to lead to; empty when there is none.
inline std::string MnemonicFaults(QWidget* window)
{
    std::map<QChar, std::vector<QString>> owners;
    std::ostringstream faults;
    const auto note = [&owners](const QString& text) {
        if (const QChar letter = MnemonicOf(text); !letter.isNull()) owners[letter].push_back(text);
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisible()) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) note(button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget)) note(group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) note(tabs->tabText(i));
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (MnemonicOf(label->text()).isNull() || label->textFormat() == Qt::RichText) continue;
            if (!label->buddy()) faults << "\"" << label->text().toStdString() << "\" shows its '&'; ";
            else note(label->text());
        }
    }
    for (const auto& [letter, texts] : owners) {
        if (texts.size() < 2) continue;
        faults << "Alt+" << QString(letter).toStdString() << ":";
        for (const QString& text : texts) faults << " \"" << text.toStdString() << "\"";
        faults << "; ";
    }
    return faults.str();
}

} // namespace dialog_controls
