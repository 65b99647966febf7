#pragma once
// The picture file dialog: an open-file dialog with a live preview of the selected
// picture beside the file list.

#include "platform/com/ComBase.h"

#include <QFileDialog>

#include <string>

class CImagePreviewButton;
class QCheckBox;

class CSelectImageFileDialog : public QFileDialog {
public:
    // initialPath: the file to start from (its folder when that exists, else the current
    // folder); the transparency is only shown, never changed.
    CSelectImageFileDialog(const std::string& initialPath, bool transparent, COLORREF color, QWidget* parent = nullptr);

    // The chosen file once the dialog ended with OK.
    std::string ChosenPath() const;

    // The preview follows the selection while "&Preview" is checked.
    void SetPreviewChecked(bool on);
    bool PreviewChecked() const;
    const CImagePreviewButton& Preview() const { return *m_preview; }
    // Shows the file in the preview as a selection change would.
    void OnSelectionChanged(const QString& path);

private:
    void RefreshPreview();

    CImagePreviewButton* m_preview;
    QCheckBox* m_previewCheck;
    QCheckBox* m_transparencyCheck;
    bool m_transparent;
    COLORREF m_color;
    std::string m_selected;
};
