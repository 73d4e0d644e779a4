#pragma once

#include <memory>

#include <QMap>

#include "UserMgrCtrl/rightnodestate.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/imeridlogic.h"

class IChannelRightValidator;
class QTimer;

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
    int m_rightKind;
    bool m_isAdministrator = false;
    QTimer* m_refreshTimer = nullptr;
    std::unique_ptr<IChannelRightValidator> m_validator;
    RightNodeStates m_channelStates;
    QMap<int, bool> m_refreshEvents;
    MeridLogic::IDeviceManager* m_observed = nullptr;
};
