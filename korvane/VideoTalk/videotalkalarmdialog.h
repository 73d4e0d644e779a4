#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QList>
#include <QString>

#include "VideoTalk/videotalkalarmservices.h"
#include "lxgui/lxdialog.h"
#include "meridlogic/imeridlogic.h"

class PopupPolicy;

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

    // Whether the logged-in operator holds the intercom module's right, asked as each alarm arrives;
    // without it no alarm pops up. Unset, every alarm may: the client sets it once the operator is known.
    void SetOperatorMaySee(std::function<bool()> maySee);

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
    std::function<bool()> m_operatorMaySee;
    std::unique_ptr<Ui::VideoTalkAlarmDialog> m_ui;
    QList<AlarmPopupEntry> m_alarms;  // the last one is on screen
    PopupPolicy* m_popup = nullptr;  // child
};
