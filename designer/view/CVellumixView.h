#pragma once
// The form view: draws the current page of its document at the document's zoom (the desk
// around the page, the page background and printer margins, the objects, the page border).

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Window.h"

#include <string>

struct IFileComponent;
class CVellumixDoc;

class CVellumixView : public plat::Window {
public:
    explicit CVellumixView(CVellumixDoc& document);
    ~CVellumixView() override;

    // Creates the window inside parent and binds the document's component to it.
    bool CreateView(QWidget* parent, plat::HWND mainFrame);
    void OnInitialUpdate();
    // Sets the zoom (fit mode 0 custom, 1 whole page, 2 page width) and repaints.
    void ResetView(bool applyZoom, bool updateScrollBars);
    void SetZoom(int16_t fitMode, double zoom);
    // A custom zoom from a zoom box; false (and nothing changes) outside 10% to 800%.
    bool SetZoomPercent(int percent);
    double Zoom() const { return m_zoom; }
    // Tells the frame's rulers the scroll positions and printer margins (which: 0 both
    // rulers, 1 horizontal, 2 vertical).
    void UpdateFrameExtent(int which);

    // Names of the current page and of its current layer, for the frame's status bar.
    std::string CurrentPageName() const;
    std::string CurrentLayerName() const;

    CVellumixDoc& Document() const { return m_document; }
    IFileComponent* Component() const { return m_component; }
    void PaintView(plat::DeviceContext* dc, const plat::Rect* update);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    void RecalcLayout();
    // The child frame's window, to which the view reports.
    plat::HWND FrameHandle() const;

    CVellumixDoc& m_document;
    IFileComponent* m_component = nullptr;
    int16_t m_fitMode = 0;
    double m_zoom = 1.0;
    bool m_firstUpdate = false;
};
