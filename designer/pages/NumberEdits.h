#pragma once
// The tool bar's number edits: the record set (digits only; shows the current record set,
// counted from 1, again when it loses the focus) and the zoom (digits and "%"; shows the
// form view's zoom again when it loses the focus).

#include "designer/pages/DesignerEdits.h"

#include <functional>
#include <optional>

class CDigitEdit : public CAttachedEdit {
protected:
    // Whether a typed character reaches the edit.
    virtual bool Accepts(char32_t ch) const = 0;
    // After the focus has gone.
    virtual void OnFocusLost() = 0;
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
};

class CRecordSetEdit : public CDigitEdit {
public:
    // The current record set, counted from 0; set by the main frame.
    LONG m_current = 0;

protected:
    bool Accepts(char32_t ch) const override;
    void OnFocusLost() override;
};

class CZoomEdit : public CDigitEdit {
public:
    // The active form view's zoom in percent, or none without such a view; set by the main
    // frame.
    std::function<std::optional<int>()> m_activeZoom;

protected:
    bool Accepts(char32_t ch) const override;
    void OnFocusLost() override;
};

// The zoom of a form view in whole percent: the filler's magnification in fill-in mode
// (working mode not 0), else the view's zoom factor.
int ZoomPercent(int workingMode, double fillerMagnification, double zoomFactor);
