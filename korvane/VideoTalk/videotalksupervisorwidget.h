#pragma once

#include <cstdint>

#include <QFrame>
#include <QList>
#include <QString>

#include "VideoTalk/videotalksupervisorservices.h"
#include "meridlogic/imeridlogic.h"

class QResizeEvent;
class VideoTalkSupervisorCard;

// The intercom module's page of management centres: one card per centre the intercom module lists, in
// priority order, left to right and top to bottom. The operator changes the order one place at a time with
// a card's move buttons, or by dropping one card onto another, which exchanges the two; each new order goes
// to the intercom module, and a refused one is taken back. The cards' statuses follow the device, alarm and
// intercom modules' events.
//
// Threads: the modules' events arrive on their threads; ResponseEvent and NotifyEvent only copy what they
// need into the page's own signals, whose slots run queued on the GUI thread, where the cards and their list
// live. The signals that carry 64-bit ids need the meta type "int64_t", registered at program start.
class VideoTalkSupervisorWidget : public QFrame, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    // Observes the device (1), alarm (3) and intercom (5) modules of services from the end of construction
    // to the start of destruction; everything in services is borrowed.
    VideoTalkSupervisorWidget(const VideoTalkSupervisorServices& services, QWidget* parent = nullptr);
    ~VideoTalkSupervisorWidget() override;

    // The cards in priority order, first first.
    const QList<VideoTalkSupervisorCard*>& Cards() const { return m_listCards; }

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalRefresh();
    void SignalUpdateSupervisor();
    void SignalUpdateIdleStatus(QString number);
    void SignalUpdateRegisterStatus(QString number, bool registered);
    // The local centre's status button was pressed; re-emitted from its card with the number.
    void SignalSupervisorStatusChanged(QString number);
    void SignalModifyDevice(int64_t deviceId);
    void SignalDeviceOnline(int64_t deviceId, bool online);

public slots:
    void OnRefresh();
    void OnRaisePriority(QString number);
    void OnReducePriority(QString number);
    void OnUpdateSupervisor();
    void OnUpdateIdleStatus(QString number);
    void OnUpdateRegisterStatus(QString number, bool registered);
    void OnModifyDevice(int64_t deviceId);
    void OnDeviceOnline(int64_t deviceId, bool online);
    void OnSupervisorSelected(QObject* card);
    void OnSupervisorExchange(int64_t draggedId, int64_t targetId);
    // Runs a rebuild put off while a card was busy.
    void OnCardIdle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateCards();
    void ClearCards();
    // Exchanges two places, hands the order to the module and takes the exchange back when it refuses.
    void ExchangeAndPush(int first, int second);
    // 0 when the module takes the order of the cards.
    int PushOrder();
    int IndexOfNumber(const QString& number) const;
    // Online (1) or busy (2) by the centre's calls, or offline (0) when its device is offline.
    int StatusOfReachable(const QString& number, int64_t deviceId) const;
    bool IsRegistered(const QString& number) const;
    bool IsDeviceOnline(int64_t deviceId) const;
    int64_t DeviceOfNumber(const QString& number) const;
    // The device's name; false, name untouched, when its record cannot be read.
    bool DeviceName(int64_t deviceId, QString& name) const;

    QList<VideoTalkSupervisorCard*> m_listCards;
    // A change of the centres came while a card ran its own loop; the cards are rebuilt when it ends.
    bool m_bRebuildPending = false;
    VideoTalkSupervisorServices m_services;
};
