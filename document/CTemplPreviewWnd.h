#pragma once
// The preview of the Export Templates dialog: the template under the list's cursor shown
// as a filled-in form at whole-page zoom, in a private form document component.

#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/Window.h"

#include <string>

class CTemplPreviewWnd : public plat::Window {
public:
    ~CTemplPreviewWnd() override;

    // Shows the template file: a fresh document, loaded from the file when it opens and
    // reads (else left empty). FALSE when the document component cannot be created.
    BOOL LoadTemplate(const std::string& path);
    void FreeTemplate();
    bool HasTemplate() const { return static_cast<bool>(m_file); }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    void PaintPage(QPainter& painter, const plat::Rect& update);

    plat::ComPtr<IFileComponent> m_file;
};
