#pragma once

#include <string>

#include "MasterSlave/qmasterslavetrackdlg.h"
#include "meridlogic/imeridlogic.h"

// The tracking window of a master whose panorama (channel 0) and dome (channel 1) are one device. It starts
// from a channel alone, takes the device's tracking state from its answer, and lets the operator pick and
// move a link point per slave on window 0. Window 0 shows the panorama, window 1 the dome.
class QMasterSlaveTrackDlgVantor : public QMasterSlaveTrackDlg, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit QMasterSlaveTrackDlgVantor(QWidget* parent = nullptr);
    ~QMasterSlaveTrackDlgVantor() override;

    // Opens the device's two channels, asks the device for its tracking state and lays the dialog out.
    void SetMasterChannel(const std::string& channelId);

    // The logic library's answers, from its thread: 1049 for this master's channel sets the tracking switch.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    int OnRangeSelect(int wnd, int x0, int y0, int x1, int y1, void* ctx) override;
    int OnMousePress(int wnd, int x, int y, void* ctx) override;
    int OnMouseRelease(int wnd, void* ctx) override;

public slots:
    void OnChangeCurrentIndex(int nOldIndex, int nNewIndex) override;

protected:
    // What the device answered about its tracking, as the answer carried it.
    struct TrackStateAnswer
    {
        int result = 0;
        qint64 deviceId = -1;
        int channel = 0;
        int kind = 0;
        int tracking = 0;
    };

    // Window 0 gets the channel the operator watches the scene in, window 1 the other.
    virtual void OpenChannels(const std::string& channel0, const std::string& channel1);
    int SplitCode(const MasterSlaveInfo_t& info) const override;
    MasterSlaveTrackMarks& Marks() const override;
    void MarkClickedObject(int port, int objectId, int k, int x, int y) override;

private:
    void TakeTrackState(const TrackStateAnswer& answer);
};
