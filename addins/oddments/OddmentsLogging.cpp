/*
 * Defines the one logging category shared by the server's kinds.
 */
#include "addins/oddments/OddmentsLogging.h"

Q_LOGGING_CATEGORY(lcOddments, "vellumix.oddments")
