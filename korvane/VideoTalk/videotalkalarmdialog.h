#pragma once

#include <cstdint>
#include <memory>

#include <QList>
#include <QString>

#include "VideoTalk/videotalkalarmservices.h"
#include "lxgui/lxdialog.h"
#include "meridlogic/imeridlogic.h"

namespace Ui {
class VideoTalkAlarmDialog;
}

// One pending intercom alarm as the pop-up shows it.
struct AlarmPopupEntry
{
    QString timeText;
    QString addressText;
    QString deviceName;
    QString typeName;
};

// The intercom alarm pop-up. It lives hidden as a child of the main window and hears the alarm module's
// intercom alarms (alarms of door stations and of their rooms' indoor monitors). Each alarm is pushed on a
// stack and shown at once; "Ok" walks back from the newest to the oldest, "Ignore" and the close button drop
// them all.
//
// Threads: NotifyEvent runs on the alarm module's thread and only reads the event and emits
// SignalAlarmComing; the stack, the form and the calls on the logic modules stay on the GUI thread.
class VideoTalkAlarmDialog : public LXGUI::LXDialog, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    VideoTalkAlarmDialog(QWidget* parent, const VideoTalkAlarmServices& services);
    ~VideoTalkAlarmDialog() override;

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalAlarmComing(int64_t iUniqueID, int64_t iTime, int iType, int iRoom);

public slots:
    void OnCloseBtmClicked() override;
    void OnAlarmComing(int64_t iUniqueID, int64_t iTime, int iType, int iRoom);
    void OnBtnOk();
    void OnBtnIgnore();

private:
    // The name of an intercom alarm type; a door contact reported for a room is the room's (IST) one.
    static QString AlarmTypeName(int iType, int iRoom);
    // Reads the station's address and name; false when the device is no door station or cannot be had.
    bool ReadStation(int64_t iUniqueID, QString& address, QString& name) const;
    void ShowEntry(const AlarmPopupEntry& entry);

    VideoTalkAlarmServices m_services;
    std::unique_ptr<Ui::VideoTalkAlarmDialog> m_ui;
    QList<AlarmPopupEntry> m_alarms;  // the last one is on screen
};
