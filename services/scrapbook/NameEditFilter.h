#pragma once
// Swallows the keys of the nine characters a scrapbook or scrap name cannot hold; every
// other key reaches the edit as usual. Pasted text is checked when the name is confirmed.
#include <QObject>

class NameEditFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
