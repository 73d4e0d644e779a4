#pragma once

#include "Fisheye/qcalibrationcoverwidget.h"

// The calibration point marker on a master camera's picture. A master camera is no fisheye camera: its
// picture fills the video area, so the marker may stand anywhere inside the area and nowhere beyond it.
class QMasterSlaveCoverWidget : public QCalibrationCoverWidget
{
    Q_OBJECT
public:
    explicit QMasterSlaveCoverWidget(QWidget* parent);

public slots:
    // The older calibration dialogs connect these; the marker has nothing to do for them.
    void SetMasterSlaveCoverAddedTrue() {}
    void MasterSlaveCoverfresh() {}
    void SetMasterSlaveCoverDeleted() {}
};
