#pragma once
// Exporting during the fill-in test. The values typed so far live in the filler control's own
// copy of the form: the control hands them back to the document as it closes, the test goes
// on from a fresh copy that holds them, and the export sees the document as filled in (its
// database with those values, at the record set the user was on, in the fill-in working mode).

#include "platform/com/ComBase.h"

#include <functional>
#include <string>

struct IFileComponent;
class CFillerCtrlHost;
class ViewDocument;

// write exports the form it is given and answers why it failed, empty on success.
using FormWriter = std::function<std::string(IFileComponent* form)>;

// The record set the user is on: its place in the order the control shows, which a sort
// changes, and its index in the database, which a sort leaves alone.
struct ShownRecordSet {
    LONG displayPosition = 0;
    LONG databaseIndex = 0;
};

std::string ExportFilledForm(ViewDocument& document, CFillerCtrlHost& filler, const FormWriter& write);
// Ends the editing in the control and gives the document the values typed so far (into its
// working database); the test goes on in the control at the same record set, in the same
// order and at the same zoom. Returns the record set shown.
ShownRecordSet TakeFilledValues(ViewDocument& document, CFillerCtrlHost& filler);
