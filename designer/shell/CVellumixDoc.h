#pragma once
// The designer's document: one per open form, over its own form document component, which
// holds the pages, layers, objects, database and formulas and reads and writes the form file.

#include "designer/view/ViewDocument.h"
#include "platform/com/ComBase.h"
#include "platform/com/ComPtr.h"

#include <cstdint>
#include <string>

struct IFileComponent;
struct IDBRecordSet;
class CChildFrame;

namespace plat {
class Archive;
}

class CVellumixDoc : public ViewDocument {
public:
    CVellumixDoc();
    virtual ~CVellumixDoc();
    CVellumixDoc(const CVellumixDoc&) = delete;
    CVellumixDoc& operator=(const CVellumixDoc&) = delete;

    IFileComponent* Component() const override { return m_component; }
    // The copy of the form's data as loaded, which filling in works on and which is merged
    // back into the form's database before it is stored; null until a form was loaded.
    IDBRecordSet* WorkingDatabase() const override { return m_working.Get(); }

    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    // Save (replace on, path given or the document's), Save As (empty path, replace on) and
    // Save Copy As (replace off). A failed save keeps the old file, path and modified flag.
    bool DoSave(const std::string& path, bool replace);
    void OnSaveAsTemplate();

    // The whole form file through the component; throws an archive exception on failure.
    void Serialize(plat::Archive& archive) override;

    bool IsModified() const { return m_modified; }
    // The frame's title shows the change at once, whoever made it.
    void SetModifiedFlag(bool modified = true) override;
    const std::string& PathName() const { return m_path; }
    // The document's file from now on, which the recent-file list takes in.
    void SetPathName(const std::string& path);
    const std::string& Title() const override { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    bool TemplateSave() const { return m_templateSave; }

    CChildFrame* Frame() const { return m_frame; }
    void SetFrame(CChildFrame* frame) { m_frame = frame; }
    CFillerCtrlHost* FillerControl() const override;
    plat::HWND FrameWindow() const override;
    bool FrameMinimized() const override;

    // The name Save As proposes for an untitled document: the title cut at the first of
    // "#%;/\" with the form or template extension.
    static std::string ProposedName(const std::string& title, bool templateSave);
    // Makes the working database a copy of database (the form's own after a load, the
    // filler control's after a fill-in test); without one, or when the copy fails, the
    // document has no working database and stores its database as it is.
    void BuildWorkingDatabase(IDBRecordSet* database);
    bool TakeFilledForm(IFileComponent* filled) override;

protected:
    // The working mode of the frame showing the document (0 without one).
    virtual int FrameMode() const;
    // Ends the editing in the frame's fill-in test and takes the values typed so far into
    // the working database; the test goes on where it was. Why the values could not be
    // taken, empty when they were.
    virtual std::string TakeFilledValues();

private:
    // Appends a new empty page to the form; false when the component gives none.
    bool AppendPage();
    // A loaded form without a page gets one, as a new form has.
    void GivePageToEmptyForm();
    // Tells the user that the form file cannot be read and logs the reader's reason.
    static void ReportUnreadableForm(const std::string& path, const char* reason, int64_t offset);

    IFileComponent* m_component = nullptr;
    plat::ComPtr<IDBRecordSet> m_working;
    bool m_modified = false;
    bool m_templateSave = false;
    std::string m_path;
    std::string m_title;
    CChildFrame* m_frame = nullptr;
};
