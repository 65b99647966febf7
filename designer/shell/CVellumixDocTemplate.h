#pragma once
// Creates documents with their child frames and views, and checks a form file before it
// opens it. Holds the fill-mode menu and accelerators that the child frames install.

#include "designer/model/PanelryLibrary.h"

#include <span>
#include <string>

class CVellumixDoc;
struct IFileComponent;

class CVellumixDocTemplate {
public:
    explicit CVellumixDocTemplate(const PanelryLibrary& panelry);

    // The open document of that file, if any.
    CVellumixDoc* OpenDocument(const std::string& path) const;
    // An empty path makes a new document; a form already open is activated; a template (".vlt")
    // gives a new untitled form with its content. Null when the file fails a check or nothing
    // can be created; the user has been told why.
    CVellumixDoc* OpenDocumentFile(const std::string& path);
    static bool IsTemplateFile(const std::string& path);
    // The checks alone, made by core: the form file, its version (at most 0x30000) and its
    // open password.
    bool CheckFile(IFileComponent* core, const std::string& path) const;

    std::span<const PanelryMenuItem> FillMenu() const { return m_fillMenu; }
    std::span<const PanelryAccelerator> FillAccelerators() const { return m_fillAccelerators; }

private:
    const PanelryLibrary& m_panelry;
    std::span<const PanelryMenuItem> m_fillMenu;
    std::span<const PanelryAccelerator> m_fillAccelerators;
    int m_untitledCount = 0;
};
