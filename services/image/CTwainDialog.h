#pragma once
// The scanner dialog: imports a picture from a scanner and keeps it as picture memory (a
// Windows bitmap file image) or, in file mode, saves it to a BMP or JPEG file the user
// names.

#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"
#include "services/image/Picture.h"
#include "services/image/SaneScanner.h"

#include <QDialog>

#include <string>

class CImagePreviewButton;
class QPushButton;

class CTwainDialog : public QDialog {
public:
    // fileMode: the scan is saved to a file and the dialog ends with it; otherwise the
    // picture memory is kept (initial is taken over: it is freed when a new picture is
    // scanned).
    CTwainDialog(bool fileMode, plat::HGLOBAL initial, bool transparent, COLORREF color, QWidget* parent = nullptr);
    ~CTwainDialog() override;

    // "&Import": scans a picture from a scanner the user picks.
    void OnImport();
    // "&Save": saves the picture (file mode: and ends the dialog).
    void OnSave();
    void OnOk();
    void OnCancel();

    bool CanImport() const;
    bool CanSave() const;
    // The picture memory; the caller owns it after taking it.
    plat::HGLOBAL TakeMemory();
    const std::string& SavedPath() const { return m_savedPath; }
    const CImagePreviewButton& Preview() const { return *m_preview; }

protected:
    // Esc and the close box cancel as the Cancel button does.
    void reject() override { OnCancel(); }

private:
    void FreeMemory();
    void RefreshPreview();
    // Writes picture with the save dialog's filter rules; false when nothing was written.
    bool SaveAs(const Picture& picture, std::string* path);

    bool m_fileMode;
    bool m_transparent;
    COLORREF m_color;
    SaneScanner m_scanner;
    Picture m_picture; // the scanned picture
    plat::HGLOBAL m_memory = nullptr;
    std::string m_savedPath;
    bool m_scanned = false;
    CImagePreviewButton* m_preview;
    QPushButton* m_importButton;
    QPushButton* m_saveButton;
    QPushButton* m_okButton;
};
