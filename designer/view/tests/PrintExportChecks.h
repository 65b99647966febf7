#pragma once
// What the print and export tests share: pages with labels on a view's form, and the PDF
// checkers from poppler-utils and qpdf.

#include "designer/view/tests/ViewFixture.h"
#include "common/VlxPageBase.h"
#include "objects/api/ITextObject.h"

#include <QProcess>
#include <QStringList>

#include <string>
#include <utility>

// A checker's exit code and standard output.
inline std::pair<int, std::string> RunChecker(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return {-1, {}};
    return {process.exitCode(), process.readAllStandardOutput().toStdString()};
}

// The text pdftotext finds on one page (1-based), trimmed.
inline std::string PdfPageText(const std::string& path, int page)
{
    const QString number = QString::number(page);
    const auto [code, text] = RunChecker("pdftotext", {"-f", number, "-l", number, QString::fromStdString(path), "-"});
    return code == 0 ? QString::fromStdString(text).trimmed().toStdString() : std::string("<pdftotext failed>");
}

class LabelledFormFixture : public ViewFixture {
protected:
    // A new page after the existing ones; its first layer.
    CVlxLayerBase* AddPage()
    {
        CVlxPageBase* page = nullptr;
        EXPECT_EQ(Doc()->CreatePage(&page), S_OK);
        VlxPageList* pages = nullptr;
        Doc()->GetPageList(&pages);
        pages->push_back(page);
        return (*page->GetLayerList())[0];
    }
    // A label with text on layer (the current layer when null).
    CVlxObjectBase* Label(const char* text, CVlxLayerBase* layer = nullptr, plat::Rect r = {1000, 1000, 6000, 2000})
    {
        CVlxObjectBase* label = Make(kKindStatic, r, layer);
        plat::ComPtr<ITextObject> textObject;
        if (label && SUCCEEDED(label->Core()->QueryInterface(IID_ITextObject, textObject.PutVoid())))
            textObject->SetText(text);
        return label;
    }
    // Three pages labelled "Alpha", "Bravo" and "Charlie".
    void ThreeLabelledPages()
    {
        Label("Alpha");
        Label("Bravo", AddPage());
        Label("Charlie", AddPage());
    }
};
