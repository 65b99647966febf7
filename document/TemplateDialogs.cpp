/*
 * Hands out one progress dialog, built on the first call and kept afterwards.
 */
#include "document/TemplateDialogs.h"

CProgressDlg& TemplateProgressDlg()
{
    static CProgressDlg dialog(kBinderlyProgressTemplate);
    return dialog;
}
