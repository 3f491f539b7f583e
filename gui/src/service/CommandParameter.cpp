// Request parameters: a JSON object written in the compact form the server reads.
#include "gui/CommandParameter.h"

namespace VynSystem {

CommandParameter::~CommandParameter() = default;

void CommandParameter::insert(const QString& key, const XJsonValue& value)
{
    m_parameters.insert(key, value);
}

QString CommandParameter::toString() const
{
    if (m_parameters.isEmpty())
        return QString();
    return QString::fromUtf8(XJsonDocument(m_parameters).toJson(XJsonDocument::Compact));
}

} // namespace VynSystem
