#pragma once
// The picture preview of the picture dialogs: shows a picture file, or a file image in
// memory, fitted into its frame with the caller's transparency.

#include "platform/com/ComPtr.h"
#include "services/image/api/IQorImage.h"

#include <QAbstractButton>

#include <string>
#include <vector>

class CImagePreviewButton : public QAbstractButton {
public:
    explicit CImagePreviewButton(QWidget* parent = nullptr);

    void SetImageComponent(plat::ComPtr<IQorImage> image) { m_image = std::move(image); }
    bool HasImageComponent() const { return static_cast<bool>(m_image); }

    const std::string& Path() const { return m_path; }
    void SetPath(const std::string& path) { m_path = path; }
    bool Transparent() const { return m_transparent; }
    COLORREF TransparentColor() const { return m_transparentColor; }
    void SetTransparency(bool on, COLORREF color)
    {
        m_transparent = on;
        m_transparentColor = color;
    }
    // Memory mode shows the bytes given (a copy is kept); file mode the path.
    void SetMemoryMode(bool on) { m_memoryMode = on; }
    bool MemoryMode() const { return m_memoryMode; }
    void SetMemory(std::vector<uint8_t> bytes) { m_memory = std::move(bytes); }
    const std::vector<uint8_t>& Memory() const { return m_memory; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr COLORREF NoColor = static_cast<COLORREF>(-1);

    std::string m_path;
    bool m_transparent = false;
    COLORREF m_transparentColor = NoColor;
    plat::ComPtr<IQorImage> m_image;
    bool m_memoryMode = false;
    std::vector<uint8_t> m_memory;
};
