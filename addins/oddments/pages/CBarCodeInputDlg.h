#pragma once
// The "Input" dialog of a bar code field: its data and human-readable text.

#include "platform/ui/Handles.h"

#include <QDialog>

#include <memory>
#include <string>

class CBarCodeInputDlg {
public:
    enum : int { kDataEdit = 1025, kTextEdit = 1026 };
    static constexpr const char* kModalKind = "CBarCodeInputDlg";

    // IDOK takes the edits' texts; anything else leaves both texts.
    int DoModal(plat::HWND owner = nullptr);
    // The dialog's widgets filled from the texts, and the texts read back from them.
    std::unique_ptr<QDialog> Build(QWidget* parent) const;
    void Take(const QDialog& dialog);

    std::string m_data;
    std::string m_humanReadable;
};
