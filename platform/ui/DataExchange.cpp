/*
 * Ends a failed exchange by throwing, after refocusing the last control if it still exists.
 */
#include "platform/ui/DataExchange.h"

#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

namespace plat {

void DataExchange::Fail()
{
    if (m_lastControl && IsWindow(m_lastControl)) SetFocus(m_lastControl);
    throw DataExchangeFailure();
}

} // namespace plat
