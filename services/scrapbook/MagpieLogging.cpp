/*
 * Defines the logging category that the scrapbook sources share for their warnings.
 */
#include "services/scrapbook/MagpieLogging.h"

Q_LOGGING_CATEGORY(lcMagpie, "vellumix.scrapbook")
