#pragma once
// The tracking lines of the object list bar's splitters: inverted bands over the main
// frame's client area. Toggling the same band twice removes it, as drawing an inverted
// line twice does.

#include <QRect>
#include <QPointer>

#include <vector>

class QWidget;

class SplitterTrackOverlay {
public:
    SplitterTrackOverlay() = default;
    ~SplitterTrackOverlay();
    SplitterTrackOverlay(const SplitterTrackOverlay&) = delete;
    SplitterTrackOverlay& operator=(const SplitterTrackOverlay&) = delete;

    // Inverts band (in host's coordinates) over host.
    void Toggle(QWidget* host, const QRect& band);
    // The bands shown now.
    const std::vector<QRect>& Bands() const { return m_bands; }

private:
    QPointer<QWidget> m_layer;
    std::vector<QRect> m_bands;
};
