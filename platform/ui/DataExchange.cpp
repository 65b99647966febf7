#include "platform/ui/DataExchange.h"

#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

namespace plat {

void DataExchange::Fail()
{
    if (m_hLastControl && IsWindow(m_hLastControl)) SetFocus(m_hLastControl);
    throw DataExchangeFailure();
}

} // namespace plat
