/*
 * Keeps the set of bands now shown and paints them on a child widget laid over the host. Toggle
 * adds or removes a band, then makes, resizes, raises or hides that widget and asks it to repaint.
 * The widget reads the bands by reference, so it must go before the vector does, which the
 * destructor sees to.
 */
#include "designer/shell/CFormObjectBarOverlay.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// Paints the bands as the two nested dotted frames of a focus rectangle drawn twice, the
// inner one shrunk by a pixel, in exclusive-or.
class TrackLayer : public QWidget {
public:
    TrackLayer(QWidget* host, const std::vector<QRect>& bands) : QWidget(host), m_bands(bands)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(host->rect());
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        for (const QRect& band : m_bands) {
            // A one-pixel pen paints one pixel past the rectangle's width and height, so a band 10
            // wide from x 0 covers columns 0 to 9, and the inner frame columns 1 to 8.
            painter.drawRect(band.adjusted(0, 0, -1, -1));
            painter.drawRect(band.adjusted(1, 1, -2, -2));
        }
    }

private:
    const std::vector<QRect>& m_bands;
};

} // namespace

SplitterTrackOverlay::~SplitterTrackOverlay() { delete m_layer.data(); }

void SplitterTrackOverlay::Toggle(QWidget* host, const QRect& band)
{
    if (!host) return;
    const auto found = std::find(m_bands.begin(), m_bands.end(), band);
    if (found != m_bands.end()) m_bands.erase(found);
    else m_bands.push_back(band);
    // The pointer turns null by itself when the host is deleted along with its child.
    if (!m_layer || m_layer->parentWidget() != host) {
        delete m_layer.data();
        m_layer = new TrackLayer(host, m_bands);
    }
    m_layer->setGeometry(host->rect());
    m_layer->setVisible(!m_bands.empty());
    m_layer->raise();
    m_layer->update();
}
