#pragma once

#include <QSet>

#include "UserMgrCtrl/channelrightwatch.h"
#include "UserMgrCtrl/rightnodestate.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/imeridlogic.h"

// The device group tree that shows a non-administrator only the channels, and the devices with such
// channels, on which the operator holds the right of the page (right kind 0 live view, 1 playback; 2 user
// management, which filters for everybody; any other kind never filters). It follows the device manager:
// a burst of changes costs one recomputation 200 ms after its first event.
class GroupTreeWithChannelRight : public MeridComponent::GroupTreeCtrl, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    GroupTreeWithChannelRight(QWidget* parent, int rightKind);
    ~GroupTreeWithChannelRight() override;

    // Recomputes at once (a pending delayed refresh is dropped).
    void RefreshNow();
    IChannelRightValidator* GetValidator() const { return m_watch.Validator(); }

    // Devices a caller hides besides those the rights hide (alarm controllers): both sets stay hidden.
    void HideNodeDevice(const QSet<qint64>& deviceIds) override;

    // Logic module threads.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalNeedRefreshAsyn();

public slots:
    void OnRefreshView();
    void OnTimer();

private:
    void ApplyHiddenDevices();

    int m_rightKind;
    ChannelRightWatch m_watch;
    RightNodeStates m_channelStates;
    RightNodeStates m_deviceStates;
    QSet<qint64> m_rightHiddenDevices;
    QSet<qint64> m_callerHiddenDevices;
};
