#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QString>

#include "support/logicsite.h"

class VideoTalkCommunicateDialog;
struct VideoTalkIntercomServices;
namespace MeridLogic {
class IVideoTalkManager;
}

// An intercom installation the device logic and the intercom module know: the door station "Gate" of
// building 1, unit 1 (code 8001) with the rooms 101 (registered) and 102 (not registered), the door
// station "Yard" outside any building (code 9052) and the management station "Desk" (code 7001). Short
// ring and talk times; nothing rings by itself.
class IntercomSite : public LogicSite
{
public:
    enum Device { Gate = 0, Yard = 1, Desk = 2 };
    static const char kGateSerial[];

    // False when a step failed.
    bool Start();
    void Stop();

    static MeridLogic::IVideoTalkManager* Talk();
    // Starts the logic of any intercom test site over its text and devices (with splits), hands it to the
    // application object and gives the intercom module the device manager. False when a step failed.
    static bool StartIntercomLogic(LogicSite& site, const char* siteXml, const std::vector<DeviceLogin>& devices);
    // What the intercom pages borrow, with the given call dialog (may be null) and notifications recorded.
    VideoTalkIntercomServices PageServices(VideoTalkCommunicateDialog* callDialog);

    struct Notice
    {
        QString title;
        QString text;
        int kind = 0;
    };
    const QList<Notice>& Notices() const { return m_notices; }
    QStringList NoticeTexts() const;
    void ClearNotices() { m_notices.clear(); }
    std::function<void(const QString&, const QString&, int)> Notifier();

private:
    QList<Notice> m_notices;
};
