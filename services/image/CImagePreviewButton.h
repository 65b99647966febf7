#pragma once
// The picture preview of the picture dialogs: shows a picture file, or a file image in
// memory, fitted into its frame with the caller's transparency.

#include "platform/com/ComPtr.h"
#include "services/image/IQorImage.h"

#include <QAbstractButton>

#include <string>
#include <vector>

class CImagePreviewButton : public QAbstractButton {
public:
    explicit CImagePreviewButton(QWidget* parent = nullptr);

    void SetImageComponent(plat::ComPtr<IQorImage> image) { image_ = std::move(image); }
    bool HasImageComponent() const { return static_cast<bool>(image_); }

    const std::string& Path() const { return path_; }
    void SetPath(const std::string& path) { path_ = path; }
    bool Transparent() const { return transparent_; }
    COLORREF TransparentColor() const { return transparentColor_; }
    void SetTransparency(bool on, COLORREF color)
    {
        transparent_ = on;
        transparentColor_ = color;
    }
    // Memory mode shows the bytes given (a copy is kept); file mode the path.
    void SetMemoryMode(bool on) { memoryMode_ = on; }
    bool MemoryMode() const { return memoryMode_; }
    void SetMemory(std::vector<uint8_t> bytes) { memory_ = std::move(bytes); }
    const std::vector<uint8_t>& Memory() const { return memory_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr COLORREF NoColor = static_cast<COLORREF>(-1);

    std::string path_;
    bool transparent_ = false;
    COLORREF transparentColor_ = NoColor;
    plat::ComPtr<IQorImage> image_;
    bool memoryMode_ = false;
    std::vector<uint8_t> memory_;
};
