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
// Fields of the kept records, as the client's SDK sends them: plans ("DevConfig_TimeRecordPlan",
// "DevConfigEx_RecordPlan", per channel) {"days": 7 x 6 sections [kind mask, begin h, m, s, end h, m, s]}
// with the kind bits 1 Motion, 2 Alarm, 4 Regular, 8 MD&Alarm, 16 Smart (the older plan adds "span",
// "carried", "stream"); "DevConfigEx_RecordControl" {"span", "stream", "assist", "main", "value"};
// "DevConfigEx_RecordDelay" {"pairs": [[channel, seconds]]}; "DevConfigEx_SettingNormal" {"strategy": 0 stop,
// 1 overwrite}. The remote-channel record is kept as the channel bindings.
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
    // One line as the socket gives it in, the answer line (ended) to send back.
    QByteArray AnswerLine(const QByteArray& line, bool* powerOff);
    // The longest request line taken; a peer that sends more without a line break is dropped.
    static const int kMaxLine = 1 << 20;

private:
    void Serve(QLocalSocket* socket);
    // The channel bindings as the remote-channel record carries them: {"count", "channels": [{"index",
    // "address", "port", "channel", "user", "password", "name"}]}, bound channels only.
    QJsonObject RemoteChannels() const;
    QJsonObject SetRemoteChannels(const QJsonObject& fields);

    NvrStore& m_store;
    QLocalServer* m_server = nullptr;
    std::function<void()> m_powerOff;
    std::function<void(int, qint64)> m_reallocated;
    QString m_diskFolder;
};
