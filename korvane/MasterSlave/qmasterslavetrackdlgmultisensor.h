#pragma once

#include "MasterSlave/qmasterslavetrackdlg.h"

// The tracking window of a multi-sensor master with a stored record: as the base dialog, except that its
// layout follows the master's scenes first and its picture is hit-tested and marked in the scale of the
// master's own analysis (0..8191 unless the overlay draws in 0..1023).
class QMasterSlaveTrackDlgMultiSensor : public QMasterSlaveTrackDlg
{
    Q_OBJECT
public:
    explicit QMasterSlaveTrackDlgMultiSensor(QWidget* parent = nullptr);

    // The special split of a record: a master of several scenes is laid out by its wide view alone.
    static int MultiSensorSplitCode(const MasterSlaveInfo_t& info);

protected:
    int SplitCode(const MasterSlaveInfo_t& info) const override { return MultiSensorSplitCode(info); }
    MasterSlaveTrackMarks& Marks() const override;
    int HitTestAt(int port, const QPoint& press, const QSize& window) override;
    void MarkClickedObject(int port, int objectId, int k, int x, int y) override;
};
