#pragma once

#include <QJsonObject>
#include <QString>

// The configuration modules' way to the local NVR program: one request, one answer over the program's local
// socket, within a time limit. The records' fields travel as the program's own named fields, never as
// record memory.
namespace OrbSdk {

class LocalNvrLink
{
public:
    // The program did not answer in time, could not be reached or answered something unreadable.
    static const int kNoAnswer = -2;
    static const int kDefaultTimeoutMs = 3000;

    struct Request
    {
        QString user;
        QString password;
        bool set = false;
        QString record;
        int channel = -1; // -1 for records of the whole NVR
        QJsonObject fields;
    };

    // 0 when the program took or answered the request (fields then holds the record's fields), the
    // program's non-zero result when it refused it, kNoAnswer without an answer within timeoutMs.
    static int Exchange(const Request& request, QJsonObject* fields, int timeoutMs = kDefaultTimeoutMs);
    // The same with an explicit socket path (tests).
    static int ExchangeAt(const QString& socketPath, const Request& request, QJsonObject* fields, int timeoutMs);
};

} // namespace OrbSdk
