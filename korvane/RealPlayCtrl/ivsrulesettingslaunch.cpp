#include "RealPlayCtrl/ivsrulesettingslaunch.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <QDebug>
#include <QDir>
#include <QObject>
#include <QUrl>

#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "netsdk/qxnetsdk.h"
#include "os/osprocess.h"
#include "qtalclientapp.h"

namespace {
constexpr const char* kCapsMethod = "devVideoAnalyse.getCaps";
constexpr int kReplySize = 1048576;
constexpr int kCapsWaitMs = 5000;

QString Field(const std::string& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
}

// True when the device says the channel cannot start analysis now. A device that does not answer counts
// as free: the host then finds out for itself.
bool ChannelBusy(int64_t loginHandle, int channel)
{
    // Both blocks are large and only needed for this one question.
    std::unique_ptr<char[]> reply(new char[kReplySize]());
    if (!NetSdk_QueryNewSystemInfo(loginHandle, kCapsMethod, channel, reply.get(), kReplySize, nullptr, kCapsWaitMs))
        return false;
    std::unique_ptr<char[]> record(new char[kCfgSdkVideoAnalyseCapsSize]());
    CfgSdk_ParseData(kCapsMethod, reply.get(), record.get(), kCfgSdkVideoAnalyseCapsSize, 0);
    int32_t freeAnalyses = 0;
    int32_t running = 0;
    memcpy(&freeAnalyses, record.get() + kCfgSdkCapsFreeOffset, sizeof freeAnalyses);
    memcpy(&running, record.get() + kCfgSdkCapsRunningOffset, sizeof running);
    return freeAnalyses <= 0 && running > 0;
}
} // namespace

int IvsConfigTypeFor(int deviceType, int analysisKind)
{
    switch (deviceType) {
    case 1:
        if (analysisKind == 1)
            return 9;
        if (analysisKind == 3)
            return 10;
        return -1;
    case 2:
    case 3:
        return analysisKind >= 0 ? analysisKind : -1;
    case 13:
        return 9;
    default:
        return -1;
    }
}

QString IvsLaunchArgument(const IvsLaunchParam& param, int configType)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
        .arg(Field(param.address), QString::number(param.port), Field(param.userName), QString(),
             QString::number(configType), QString::number(param.channel), QStringLiteral("0"), QStringLiteral("1"));
}

QString IvsHostProgram()
{
    return QDir::current().absoluteFilePath(QStringLiteral("RuvenaDlg"));
}

IvsLaunchResult LaunchIvsRuleSettings(const IvsLaunchParam& param, QWidget* messageParent)
{
    const int configType = IvsConfigTypeFor(param.deviceType, param.analysisKind);
    if (configType < 0)
        return IvsLaunchResult::NoEditor;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    MeridLogic::IDevice* device = devices != nullptr ? devices->GetDevice(param.deviceId) : nullptr;
    if (device == nullptr)
        return IvsLaunchResult::NoDevice;
    const int64_t loginHandle = device->GetLoginHandle();
    device->Release();

    if (ChannelBusy(loginHandle, param.channel)) {
        LXGUI::LXMessageBox::ShowInformation(
            messageParent, QObject::tr("Prompt"),
            QObject::tr("This channel can not start intelligent rules. Please close the intelligent rules of other "
                        "channels of the device first."),
            LXGUI::LXMessageBox::Ok);
        return IvsLaunchResult::ChannelBusy;
    }

    const QString argument = IvsLaunchArgument(param, configType);
    printf("IVSParam %s\n", argument.toUtf8().constData());
    fflush(stdout);
    if (!Os::StartDetachedWithInput(IvsHostProgram(), QStringList{argument}, QByteArray(param.password.c_str()))) {
        qWarning() << "The rule-settings host could not be started:" << IvsHostProgram();
        return IvsLaunchResult::StartFailed;
    }
    return IvsLaunchResult::Started;
}
