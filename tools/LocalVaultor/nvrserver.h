#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>

class NvrStore;
class QLocalServer;
class QLocalSocket;
class QObject;

// The program's local socket: each request is one line of JSON (login, "get" or "set", record name,
// channel, fields), each answer one line with a result (0 success) and the record's fields. Every request
// carries its own login, checked against the program's users.
class NvrServer
{
public:
    enum Result { Ok = 0, LoginRefused = 1, UnknownRecord = 2, BadRequest = 3, SaveFailed = 4 };

    NvrServer(NvrStore& store, QObject* parent);
    ~NvrServer();

    // Listens at path, owner-only; a stale socket file left by a killed program is removed first (the
    // caller holds the data folder's lock, so no other program listens there).
    bool Listen(const QString& path);
    // Called after the answer to a power-off request has been sent.
    // Disk 0's folder unless the state file names the disks.
    void SetDefaultDiskFolder(const QString& folder) { m_diskFolder = folder; }
    void SetPowerOffHandler(std::function<void()> handler) { m_powerOff = std::move(handler); }
    // Called after the answer to a taken allocation (disk, gigabytes; 0 releases the disk).
    void SetReallocatedHandler(std::function<void(int, qint64)> handler) { m_reallocated = std::move(handler); }
    // Stops listening (the program restarts its recording); Listen again to come back.
    void Close();

    // One request in, one answer out; public so the rules can be read apart from the socket.
    QJsonObject Answer(const QJsonObject& request, bool* powerOff);

private:
    void Serve(QLocalSocket* socket);

    NvrStore& m_store;
    QLocalServer* m_server = nullptr;
    std::function<void()> m_powerOff;
    std::function<void(int, qint64)> m_reallocated;
    QString m_diskFolder;
};
