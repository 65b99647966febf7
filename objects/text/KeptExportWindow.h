#pragma once
// The hidden windows the PDF export lays a label out in and measures each of its lines in,
// lent from one label to the next: making and destroying a window for every label cost as
// much as laying the label out. Each label loads its whole text and sets every paragraph
// setting before anything is measured, so nothing of an earlier label stays; a label of
// another size or line mode gets a new window.

#include "objects/text/TextExportWindow.h"

#include <memory>
#include <string>

class KeptExportWindow {
public:
    // The window kept with the size of pixels, this id and line mode, if any; Open or
    // OpenEmpty makes a new one where none is kept.
    KeptExportWindow(const plat::Rect& pixels, int id, bool multiLine);
    // Keeps the window for the next label.
    ~KeptExportWindow();
    KeptExportWindow(const KeptExportWindow&) = delete;
    KeptExportWindow& operator=(const KeptExportWindow&) = delete;

    // The window holding rtf with the paragraph settings, as TextExportWindow::Open makes
    // it; false (and nothing kept) when it cannot be made.
    bool Open(const std::string& rtf, const TextExportWindow::Paragraphs& paragraphs);
    // The window, with an empty text when it is new; its user replaces the text.
    bool OpenEmpty();

    // Null until opened, or when the window could not be made.
    TextExportWindow* Get() const { return m_window.get(); }

private:
    plat::Rect m_pixels;
    int m_id;
    bool m_multiLine;
    bool m_lent = false;
    std::unique_ptr<TextExportWindow> m_window;
};
