#pragma once
// Saving and exporting during the fill-in test. The values typed so far live in the filler
// control's own copy of the form: the document takes them from that copy while the control
// stays open, so the user goes on where they were (the record set, its order, the page, the
// zoom, the locks, and the field and caret typing goes to), and the export sees the document
// as filled in (its database with those values, at the record set the user was on, in the
// fill-in working mode).

#include "platform/com/ComBase.h"

#include <functional>
#include <string>

struct IFileComponent;
class CFillerCtrlHost;
class ViewDocument;

// write exports the form it is given and answers why it failed, empty on success.
using FormWriter = std::function<std::string(IFileComponent* form)>;

// Why the export failed, empty on success; nothing is written when the values typed cannot
// be taken.
std::string ExportFilledForm(ViewDocument& document, CFillerCtrlHost& filler, const FormWriter& write);
// Ends the editing in the control, gives the document the values typed so far (its working
// database and the protection password) and puts the caret back where it stood. Answers why
// the values could not be taken, empty when they were or the control holds no form; they
// are still in the control then. databaseIndex, when given, receives the database index of
// the record set shown.
std::string TakeFilledValues(ViewDocument& document, CFillerCtrlHost& filler, LONG* databaseIndex = nullptr);
