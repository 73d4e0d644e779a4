#pragma once

#include "MasterSlave/qmasterslavetrackdlgvantor.h"

// The tracking window of the Vantor masters that show their dome (channel 1) in window 0 and the panorama
// (channel 0) in window 1; otherwise as QMasterSlaveTrackDlgVantor, with drag state and marks of its own.
class QMasterSlaveTrackDlgVantorOne : public QMasterSlaveTrackDlgVantor
{
    Q_OBJECT
public:
    explicit QMasterSlaveTrackDlgVantorOne(QWidget* parent = nullptr);

protected:
    void OpenChannels(const std::string& channel0, const std::string& channel1) override;
    MasterSlaveTrackMarks& Marks() const override;
};
