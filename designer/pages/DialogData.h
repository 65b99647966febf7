#pragma once
// Small pieces the structure and option dialogs share: running a dialog's field exchange
// (a refused field keeps the dialog open), and storing a typed name into a fixed record.

#include "platform/ui/DataExchange.h"

#include <cstddef>
#include <functional>
#include <string>

class QAbstractItemView;
class QBoxLayout;
class QDialog;
class QLabel;
class QPushButton;
class QString;
class QWidget;

// Runs exchange over dialog's fields; false when a field refused its value (its message
// was shown and the focus is back on it).
bool ExchangeDialogData(QWidget* dialog, bool save, const std::function<void(plat::DataExchange*)>& exchange);

// The names the structure dialogs write into page and layer records: at most this many
// bytes of UTF-8, never cut inside a character.
inline constexpr size_t kStructureNameBytes = 64;
// Name edits in view stop at kStructureNameBytes characters.
void LimitNameEdits(QAbstractItemView* view);
// Copies the first limit bytes of text (on a character boundary) into field, terminated.
void StoreName(char* field, size_t limit, const std::string& text);

// A label for buddy whose mnemonic moves the focus to it.
QLabel* BuddyLabel(const QString& text, QWidget* buddy);

// The unit name beside a length field: "cm" for unit 0, "inch" for unit 1.
const char* LengthUnitName(int unit);

// A push button with the control id id, added to layout; Enter never presses it.
QPushButton* AddDialogButton(QDialog* dialog, QBoxLayout* layout, int id, const char* text);
