/*
 * Carries a request to the NVR program as one line of JSON and reads one line back, on a socket
 * opened for that exchange alone. A caller builds the request, usually from a login, and gets a
 * number: the program's own result, or kNoAnswer when no usable answer came. No state is kept
 * between calls.
 */
#include "orbsdk/localnvrlink.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>

#include "koina/localnvrplace.h"

namespace OrbSdk {

bool LocalNvrLink::IsLocalNvr(const std::string& address, int port)
{
    const bool loopback = address == "127.0.0.1" || address == "localhost" || address == "::1";
    // Looks only for the socket's path and does not connect, so an exchange may still end in
    // kNoAnswer.
    return loopback && port == 37777 && QFileInfo::exists(Koina::LocalNvrSocketPath());
}

LocalNvrLink::Request LocalNvrLink::For(const std::string& user, const std::string& password, const QString& record,
                                        int channel)
{
    // The request stays a "get" with no fields; a caller that wants to write must fill in set and
    // fields itself.
    Request request;
    request.user = QString::fromStdString(user);
    request.password = QString::fromStdString(password);
    request.record = record;
    request.channel = channel;
    return request;
}

int LocalNvrLink::Exchange(const Request& request, QJsonObject* fields, int timeoutMs)
{
    return ExchangeAt(Koina::LocalNvrSocketPath(), request, fields, timeoutMs);
}

int LocalNvrLink::ExchangeAt(const QString& socketPath, const Request& request, QJsonObject* fields, int timeoutMs)
{
    // Cleared before anything can fail, so a refusal or timeout never leaves old fields with the
    // caller.
    if (fields)
        *fields = QJsonObject();
    QJsonObject message;
    message.insert(QStringLiteral("user"), request.user);
    message.insert(QStringLiteral("password"), request.password);
    message.insert(QStringLiteral("op"), request.set ? QStringLiteral("set") : QStringLiteral("get"));
    message.insert(QStringLiteral("record"), request.record);
    message.insert(QStringLiteral("channel"), request.channel);
    if (request.set)
        message.insert(QStringLiteral("fields"), request.fields);

    // Blocking calls: the callers are synchronous and may sit on any thread without an event loop.
    QElapsedTimer clock;
    clock.start();
    // One budget covers connecting and reading: with 3000 ms allowed and 1200 spent, the next wait
    // gets 1800.
    auto left = [&clock, timeoutMs] { return qMax(0, timeoutMs - int(clock.elapsed())); };
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(left()))
        return kNoAnswer;
    // Compact JSON holds no raw line break, so the newline marks the end of the message.
    socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    socket.flush();
    // An answer may arrive in pieces; reading waits until a whole line is buffered.
    while (!socket.canReadLine()) {
        const int wait = left();
        if (wait <= 0 || !socket.waitForReadyRead(wait))
            return kNoAnswer;
    }
    const QJsonDocument document = QJsonDocument::fromJson(socket.readLine());
    socket.disconnectFromServer();
    const QJsonObject answer = document.object();
    // A missing or non-numeric result must stop here, because toInt would turn it into 0, which
    // means success.
    if (!document.isObject() || !answer.value(QStringLiteral("result")).isDouble())
        return kNoAnswer;
    const int result = answer.value(QStringLiteral("result")).toInt();
    if (result == 0 && fields)
        *fields = answer.value(QStringLiteral("fields")).toObject();
    return result;
}

} // namespace OrbSdk
