#pragma once

#include <cstdint>
#include <string>

#include <QDateTime>
#include <QObject>
#include <QString>

// One client operation-log entry.
struct ClientOperateLog
{
    QByteArray userName; // UTF-8
    QDateTime time;
    QString logClass;
    int type = 0;
    int64_t deviceId = -1;
    int channel = -1;
    std::string detail;
};

// The client's operation log writer, one object per process, created on first use. Every subsystem that
// records an operator's action goes through it; the records land in the client log store.
class ClientLogCtrl : public QObject
{
    Q_OBJECT
public:
    static ClientLogCtrl* GetInstance();
    static void DestroyInstance();

    // The entry for an operation of the logged-in user (the application object's user name).
    ClientOperateLog MakeOperateLog(int type, int64_t deviceId, int channel, const std::string& detail) const;
    // Hands the operation to the client-log component with the device's and channel's names; failures are
    // not reported.
    void WriteOperateLog(int type, int64_t deviceId, int channel, const std::string& detail);
    // The text of a log type code; empty for codes without one.
    static QString GetLogTypeName(int type);

private:
    ClientLogCtrl() = default;
    ~ClientLogCtrl() override = default;
    static ClientLogCtrl* s_instance;
};
