#pragma once
// The boxes the main frame places on its tool bars: zoom percentages and font sizes.

#include <QStringList>

class QComboBox;
class QWidget;

// "10%" ... "800%": the zoom table in percent.
QStringList ZoomBoxItems();
// The fill tool bar's zoom box: up to "500%" while the filler control previews, else "800%".
QStringList FillZoomBoxItems(bool preview);
// The whole number a zoom box's text starts with, cut at its first '%' (0 for none).
int PercentOfText(const QString& text);
// Shows message 42005, "enter a number from first to second", with the two texts.
void ShowRangeMessage(const QString& first, const QString& second);
// "8" ... "72".
QStringList FontSizeBoxItems();
// The zoom factor a zoom box text stands for ("150%", "150"); 0 when it is not a number.
double ZoomFromText(const QString& text);

// An editable box of items that inserts nothing typed, showing no item and no text, whose
// edit field takes at most maxLength characters.
QComboBox* NewEditableBox(QWidget* parent, const QString& name, const QStringList& items, int maxLength);
// Selects the box's whole text when its edit field has the keyboard; a box without it shows
// no selection, as a native edit hides its selection until it gets the focus.
void SelectWhenFocused(QComboBox* box);
