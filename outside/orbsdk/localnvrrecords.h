#pragma once

#include <QJsonObject>
#include <QString>

// The fields of the local NVR's records as they travel to its program: named JSON fields, never record
// memory. Encode gives what a Set sends; Decode fills a record from what a Get answered.
namespace OrbSdk {

class DevConfig_Base;
class DevConfigEx_Base;

namespace LocalNvrRecords {

// The record's name on the socket (its class name) and its NVR channel, -1 for records of the whole NVR.
QString Name(const DevConfig_Base& record);
QString Name(const DevConfigEx_Base& record);
int Channel(const DevConfig_Base& record);
int Channel(const DevConfigEx_Base& record);

QJsonObject Encode(const DevConfig_Base& record);
QJsonObject Encode(const DevConfigEx_Base& record);
// false for a record the program does not answer.
bool Decode(const QJsonObject& fields, DevConfig_Base* record);
bool Decode(const QJsonObject& fields, DevConfigEx_Base* record);

} // namespace LocalNvrRecords
} // namespace OrbSdk
