#pragma once
// Carrying text over between objects of different kinds: the text format, and the rich
// text itself, only between objects that both have the text interface.

class CVlxObjectBase;

void CopyTextAttributes(CVlxObjectBase* target, CVlxObjectBase* source);
void CopyTextObjectData(CVlxObjectBase* target, CVlxObjectBase* source);
