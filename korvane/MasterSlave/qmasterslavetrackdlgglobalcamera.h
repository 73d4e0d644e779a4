#pragma once

#include <cstdint>
#include <string>

#include "MasterSlave/qmasterslavetrackdlg.h"

class HumanFaceThumbnail;
class HumanTraitRealDlg;

// The tracking window of a global camera: its master picture (channel 0) and dome (channel 1) in the upper
// left, the human-trait panel below them and the face strip on the right. It starts from a channel alone and
// tracks at once; the right bar stays hidden, so there is no tracking switch and no PTZ pad. A click on an
// object draws a track line to it.
class QMasterSlaveTrackDlgGlobalCamera : public QMasterSlaveTrackDlg
{
    Q_OBJECT
public:
    explicit QMasterSlaveTrackDlgGlobalCamera(QWidget* parent = nullptr);

    // Binds the human-trait panel to the device and creates its picture folder.
    void SetDeviceInfo(int kind, int64_t deviceId, int channelCount);
    // Opens the device's channels 0 and 1, starts tracking, drops a stored record of the channel and lays
    // the dialog out.
    void SetMasterChannel(const std::string& channelId);

    HumanTraitRealDlg* TraitPanel() const { return m_pHumanTraitRealDlg; }
    HumanFaceThumbnail* FaceStrip() const { return m_pHumanFaceThumbnail; }

    int OnMouseRelease(int wnd, void* ctx) override;

public slots:
    void OnChangeSize() override;

protected:
    MasterSlaveTrackMarks& Marks() const override;
    void MarkClickedObject(int port, int objectId, int k, int x, int y) override;

private:
    HumanTraitRealDlg* m_pHumanTraitRealDlg = nullptr;
    HumanFaceThumbnail* m_pHumanFaceThumbnail = nullptr;
};
