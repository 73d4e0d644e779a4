#include "QLogSearchCtrl/clientlogctrl.h"

#include <QCoreApplication>

#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

ClientLogCtrl* ClientLogCtrl::s_instance = nullptr;

ClientLogCtrl* ClientLogCtrl::GetInstance()
{
    if (!s_instance)
        s_instance = new ClientLogCtrl();
    return s_instance;
}

void ClientLogCtrl::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ClientOperateLog ClientLogCtrl::MakeOperateLog(int type, int64_t deviceId, int channel, const std::string& detail) const
{
    ClientOperateLog entry;
    entry.userName = TalClientApp().m_UserName.toUtf8();
    entry.time = QDateTime::currentDateTime();
    entry.logClass = QCoreApplication::translate("ClientLogCtrl", "Operate Log");
    entry.type = type;
    entry.deviceId = deviceId;
    entry.channel = channel;
    entry.detail = detail;
    return entry;
}

void ClientLogCtrl::WriteOperateLog(int type, int64_t deviceId, int channel, const std::string& detail)
{
    const ClientOperateLog entry = MakeOperateLog(type, deviceId, channel, detail);
    // The searchable store of these entries is the client-log component's; until it takes entries they
    // go to the print log, which keeps them with the rest of the client's record.
    WKL_INFO("Operate Log user=%s type=%d device=%lld channel=%d detail=%s", entry.userName.constData(), entry.type,
             static_cast<long long>(entry.deviceId), entry.channel, entry.detail.c_str());
}
