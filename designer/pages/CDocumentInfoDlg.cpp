/*
 * Edits five document texts through a copy in m_texts. LoadFrom has to run before the dialog is
 * built, because BuildControls fills the edits from the copy; OnOK reads them back, and StoreTo
 * then writes the copy to the document.
 */
#include "designer/pages/CDocumentInfoDlg.h"

#include "document/api/IFileComponent.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CDocumentInfoDlg::CDocumentInfoDlg(plat::HWND parent) : CQorDialog(150, parent, "CDocumentInfoDlg") {}

void CDocumentInfoDlg::LoadFrom(IFileComponent* document)
{
    if (!document) return;
    const char* texts[] = {document->GetDocString1(), document->GetDocString2(), document->GetDocString3(),
                           document->GetDocString4(), document->GetDocString5()};
    // A missing text becomes an empty one, since a std::string cannot be assigned from a null
    // pointer.
    for (size_t i = 0; i < m_texts.size(); ++i) m_texts[i] = texts[i] ? texts[i] : "";
}

void CDocumentInfoDlg::StoreTo(IFileComponent* document) const
{
    if (!document) return;
    document->SetDocString1(m_texts[0].c_str());
    document->SetDocString2(m_texts[1].c_str());
    document->SetDocString3(m_texts[2].c_str());
    document->SetDocString4(m_texts[3].c_str());
    document->SetDocString5(m_texts[4].c_str());
}

void CDocumentInfoDlg::BuildControls(QDialog* dialog)
{
    dialog->setWindowTitle(QObject::tr("Document Information"));
    auto* layout = new QVBoxLayout(dialog);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const char* labels[] = {"&Title:", "&Subject:", "&Author:", "&Keywords:", "&Comments:"};
    // The labels, kTextEdits and m_texts share one index, so their orders must change together.
    for (size_t i = 0; i < m_texts.size(); ++i) {
        auto* edit = new QLineEdit(QString::fromStdString(m_texts[i]), dialog);
        edit->setObjectName(QString::number(kTextEdits[i]));
        edit->setMinimumWidth(280);
        form->addRow(QObject::tr(labels[i]), edit);
    }
    AddStandardButtons(dialog);
}

bool CDocumentInfoDlg::OnOK()
{
    // The copy changes here only, so edits that are not confirmed never reach m_texts.
    for (size_t i = 0; i < m_texts.size(); ++i) m_texts[i] = Item<QLineEdit>(kTextEdits[i])->text().toStdString();
    return true;
}
