#pragma once
// The QuickView option of the form document component is off while any view tests its
// form in the filler control. The first view to enter the test saves the option and
// switches it off; the last one to leave (or to close) puts the saved value back, so two
// views in the test at once cannot restore each other's "off".

struct IFileComponent;

class QuickViewHold {
public:
    QuickViewHold() = default;
    ~QuickViewHold();
    QuickViewHold(const QuickViewHold&) = delete;
    QuickViewHold& operator=(const QuickViewHold&) = delete;

    // Nothing when this hold is already taken or component is null.
    void Take(IFileComponent* component);
    // Nothing when this hold is not taken.
    void Release();
    bool Held() const { return m_component != nullptr; }

private:
    // Kept referenced: a view may close after its document let the component go.
    IFileComponent* m_component = nullptr;
};
