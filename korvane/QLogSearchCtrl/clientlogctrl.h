#pragma once

#include <cstdint>
#include <string>

#include <QDateTime>
#include <QObject>
#include <QString>

// Operation codes after the alarm kinds (21 to 31): doors commanded and maps changed by the operator.
constexpr int kLogOpenDoor = 32;
constexpr int kLogCloseDoor = 33;
constexpr int kLogAddMap = 34;
constexpr int kLogModifyMap = 35;
constexpr int kLogDeleteMap = 36;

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
