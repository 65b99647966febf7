#pragma once
// The boxes the main frame places on its tool bars: zoom percentages and font sizes.

#include <QComboBox>
#include <QStringList>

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

// An editable box whose Return checks a whole number in [minimum, maximum] and shows
// message 42005 (with the two limits) when the text is out of range.
class NumberComboBox : public QComboBox {
public:
    NumberComboBox(int minimum, int maximum, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_minimum;
    int m_maximum;
};
