#pragma once
// The single-line window the PDF export measures each text line in, lent from one label to
// the next: making and destroying it for every label cost as much as moving a line into
// it. Every line replaces the whole text and sets its spacing before it is measured, so
// nothing of an earlier label stays; a label of another size gets a new window.

#include "objects/text/TextExportWindow.h"

#include <memory>

class KeptLineWindow {
public:
    // The window kept with the size of pixels and this id, else a new one made over pixels
    // with an empty text.
    KeptLineWindow(const plat::Rect& pixels, int id);
    // Keeps the window for the next label.
    ~KeptLineWindow();
    KeptLineWindow(const KeptLineWindow&) = delete;
    KeptLineWindow& operator=(const KeptLineWindow&) = delete;

    // Null when the window could not be made.
    TextExportWindow* Get() const { return m_window.get(); }

private:
    plat::Rect m_pixels;
    int m_id;
    std::unique_ptr<TextExportWindow> m_window;
};
