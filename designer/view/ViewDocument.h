#pragma once
// What the form view needs of the document it shows: the form's component and databases,
// its title and modified flag, its whole file, and the frame that shows it.

#include "platform/ui/Handles.h"

#include <string>

struct IFileComponent;
struct IDBRecordSet;
class CFillerCtrlHost;

namespace plat {
class Archive;
}

class ViewDocument {
public:
    virtual IFileComponent* Component() const = 0;
    // The copy of the form's data that filling in works on; null without one.
    virtual IDBRecordSet* WorkingDatabase() const = 0;
    virtual const std::string& Title() const = 0;
    virtual void SetModifiedFlag(bool modified = true) = 0;
    // The whole form file; throws an archive exception on failure.
    virtual void Serialize(plat::Archive& archive) = 0;
    // Takes what was filled in from filled, the fill-in control's copy of the form: its
    // database becomes the working database and its protection password the form's. False
    // when the values could not be taken; the document keeps its own then.
    virtual bool TakeFilledForm(IFileComponent* filled) = 0;

    // The frame showing the document: its filler control and window (null without a frame),
    // and whether it is minimised.
    virtual CFillerCtrlHost* FillerControl() const = 0;
    virtual plat::HWND FrameWindow() const = 0;
    virtual bool FrameMinimized() const = 0;

protected:
    ~ViewDocument() = default;
};
