// The stored address shared by the transports.
#include "gui/AbstractRequestImpl.h"

namespace VynSystem {

AbstractRequestImpl::~AbstractRequestImpl() = default;

const char* AbstractRequestImpl::host()
{
    return m_host.c_str();
}

const char* AbstractRequestImpl::port()
{
    return m_port.c_str();
}

void AbstractRequestImpl::setAddress(const char* host, const char* port)
{
    m_host = host ? host : "";
    m_port = port ? port : "";
}

} // namespace VynSystem
