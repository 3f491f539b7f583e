// The names under which the model reads and writes JSON: Qt's JSON classes,
// including the binary form that older documents were stored in.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace VynSystem {

using XJsonObject = QJsonObject;
using XJsonArray = QJsonArray;
using XJsonValue = QJsonValue;
using XJsonDocument = QJsonDocument;

} // namespace VynSystem
