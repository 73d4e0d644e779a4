#pragma once

#include <memory>

#include <QMap>

class IChannelRightValidator;
class QObject;
class QTimer;

namespace MeridLogic {
class IDeviceManager;
class IMeridLogicObserver;
struct LogicEvent;
}

// What a tree with channel rights keeps to follow the device manager: the validator of its right kind, the
// events that call for a recomputation, and the single-shot timer that turns a burst of them into one.
class ChannelRightWatch
{
public:
    // groupTree: the group tree's events, and a validator for the user-management kind too (the region
    // tree has none: it never filters there).
    ChannelRightWatch(QObject* owner, int rightKind, bool groupTree);
    ~ChannelRightWatch();

    // Registers the tree with the device manager.
    void Attach(MeridLogic::IMeridLogicObserver* tree);
    // Stops the timer, drops the validator and withdraws the tree from the manager it joined.
    void Detach(MeridLogic::IMeridLogicObserver* tree);
    // Whether an observer event asks for a recomputation.
    bool NeedsRefresh(const MeridLogic::LogicEvent* event, bool response) const;
    // Starts the 200 ms wait unless one is running.
    void ScheduleRefresh();

    QTimer* Timer() const { return m_timer; }
    IChannelRightValidator* Validator() const { return m_validator.get(); }
    bool IsAdministrator() const { return m_isAdministrator; }

private:
    bool m_isAdministrator = false;
    QTimer* m_timer = nullptr;
    std::unique_ptr<IChannelRightValidator> m_validator;
    QMap<int, bool> m_refreshEvents;
    MeridLogic::IDeviceManager* m_observed = nullptr;
};
