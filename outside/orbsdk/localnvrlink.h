#pragma once

#include <QJsonObject>
#include <QString>
#include <string>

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

    // The local NVR is the device at this machine's loopback address and port 37777 while its program has
    // its socket open; anything else there is answered by the simulated site.
    static bool IsLocalNvr(const std::string& address, int port);
    // A request carrying that login.
    static Request For(const std::string& user, const std::string& password, const QString& record, int channel = -1);

    // 0 when the program took or answered the request (fields then holds the record's fields), the
    // program's non-zero result when it refused it, kNoAnswer without an answer within timeoutMs.
    static int Exchange(const Request& request, QJsonObject* fields, int timeoutMs = kDefaultTimeoutMs);
    // The same with an explicit socket path (tests).
    static int ExchangeAt(const QString& socketPath, const Request& request, QJsonObject* fields, int timeoutMs);
};

} // namespace OrbSdk
