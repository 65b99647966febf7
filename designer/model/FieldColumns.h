#pragma once
// The form's database columns of its data fields.

struct IFileComponent;

// Registers every data field outside a table that the form's database has no column for, as
// drawing the field would have, so that what is filled into it is stored. Fields that have
// their column are left as they are, with their values. Needs the database closed and the
// design working mode.
void RegisterFieldsWithoutColumn(IFileComponent* document);
