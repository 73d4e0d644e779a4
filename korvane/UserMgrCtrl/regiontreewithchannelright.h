#pragma once

#include "UserMgrCtrl/channelrightwatch.h"
#include "UserMgrCtrl/rightnodestate.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/imeridlogic.h"

// The region tree that shows a non-administrator only the video channels on which the operator holds the
// right of the page (right kind 0 live view, 1 playback; any other kind never filters). It follows the
// device manager as the group tree with channel rights does.
class RegionTreeWithChannelRight : public MeridComponent::RegionTreeCtrl, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    RegionTreeWithChannelRight(QWidget* parent, int rightKind);
    ~RegionTreeWithChannelRight() override;

    // Logic module threads.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalNeedRefreshAsyn();

public slots:
    void OnRefreshView();
    void OnTimer();

private:
    ChannelRightWatch m_watch;
    RightNodeStates m_channelStates;
};
