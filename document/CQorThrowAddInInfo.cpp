/*
 * Supplies the definitions behind the VLX_DECLARE_SERIAL in the class.
 */
#include "document/CQorThrowAddInInfo.h"

VLX_IMPLEMENT_SERIAL(CQorThrowAddInInfo, nullptr, 0xFFFF)
