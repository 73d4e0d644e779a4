#pragma once

#include <cstdint>
#include <vector>
#include <QObject>
#include <QString>

#include "meridlogic/imeridlogic.h"
#include "meridlogic/videowallrecords.h"

// Turns the video-wall module's answers about wall playback into signals; keeps nothing.
class PlayBackManager : public QObject, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit PlayBackManager(QObject* parent = nullptr);
    ~PlayBackManager() override;

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalGetReplayInstance(int iResult, int64_t iDevID, QString CompositeID, int iWindowID, int64_t iHandle);
    void SignalOpenReplay(int iResult, int64_t iDevID, int64_t iReplayID);
    void SignalGetReplayList(int iResult, int64_t iDevID, int64_t iReplayID,
                             std::vector<MeridLogic::VideoWallReplayList_t> vecList);
    void SignalReplayOperate(int iResult, int64_t iDevID, int64_t iReplayID, int iPlayType);
    void SignalSeekReplay(int iResult, int64_t iDevID, int64_t iReplayID);
    void SignalStepReplay(int iResult, int64_t iDevID, int64_t iReplayID);
    void SignallGetReplayTime(int iResult, int64_t iDevID, int64_t iReplayID, int64_t iDateTime);
    void SignallGetReplayStatus(int iResult, int64_t iDevID, int64_t iReplayID, int iStatus);
    void SignallGetReplaySpeed(int iResult, int64_t iDevID, int64_t iReplayID, float fSpeed);
    void SignalSetReplaySpeed(int iResult, int64_t iDevID, int64_t iReplayID);
    void SignalGetReplayVolume(int iResult, int64_t iDevID, int64_t iReplayID, int iVolume);
    void SignalSetReplayVolume(int iResult, int64_t iDevID, int64_t iReplayID);
};
