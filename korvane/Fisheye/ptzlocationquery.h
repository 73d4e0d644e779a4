#pragma once

#include <mutex>

#include <QObject>

class QWidget;

namespace MeridLogic {
class IDevConfigManager;
struct LogicEvent;
} // namespace MeridLogic

// The position query of the calibration dialogs: asks the logic library where a speed dome looks and waits
// for the answer behind a modal busy animation. The owner registers its own logic observer and hands every
// response event to OnResponseEvent; it relays sgnGetLocationFinished as its own signal where it has one.
//
// The pending request is recorded under the same lock as the answer is matched with, so an answer that
// arrives before the library's request call has returned still ends the wait. A library that never answers
// ends the wait as a failure after a bound.
class PtzLocationQuery : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultBoundSeconds = 5;

    explicit PtzLocationQuery(MeridLogic::IDevConfigManager* config, QObject* parent = nullptr);

    // GUI thread. channel: the dome's video channel, -1 for a camera addressed as a whole. True with x, y
    // and z set to the answer; false when the library reported a failure or did not answer within the
    // bound, with x, y and z set to -1. waitParent parents the busy animation (the dialog).
    bool GetPtzLocation(qint64 deviceId, int channel, int* x, int* y, int* z, QWidget* waitParent);

    // The library's thread. An answer (1045) to the pending request emits sgnGetLocationFinished with the
    // position, or with -1, -1, -1 for a failure; true then. Every other event is left alone (false).
    bool OnResponseEvent(const MeridLogic::LogicEvent* event);

    void SetBoundSeconds(int seconds);
    // 0 while no query waits.
    int PendingRequest() const;

signals:
    void sgnGetLocationFinished(int x, int y, int z);

private:
    MeridLogic::IDevConfigManager* m_config;
    mutable std::mutex m_mutex;
    int m_pending = 0;
    int m_boundSeconds = kDefaultBoundSeconds;
};
