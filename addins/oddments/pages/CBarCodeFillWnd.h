#pragma once
// The fill-in window of one bar code field: a focusable child laid over the field in fill-in
// mode. A click or the space bar asks for the field's value in the "Input" dialog and writes
// it to the field.

#include "addins/oddments/pages/CBarCodeInputDlg.h"
#include "platform/ui/Window.h"

#include <string>

class CBarCodeFillWnd : public plat::Window {
public:
    CBarCodeFillWnd() = default;
    ~CBarCodeFillWnd() override;

    std::string m_data;
    std::string m_humanReadable;
    bool m_focused = false;
    CBarCodeInputDlg m_input;
    IUnknown* m_host = nullptr; // the bar code's host, which owns the bar code

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    void AskForValue();
};
