#pragma once

#include "Fisheye/qcalibrationcoverwidget.h"

// The calibration point marker on the fisheye picture: its centre stays on the lens circle (centre 4096,
// 4096, radius 4094 on the lens square's scale, also while the video is zoomed). Everything else it
// shares with the other calibration markers.
class QFishCoverWidget : public QCalibrationCoverWidget
{
    Q_OBJECT
public:
    explicit QFishCoverWidget(QWidget* parent);

    // The normalised lens circle.
    static constexpr int kCircleCentre = 4096;
    static constexpr int kCircleRadius = 4094;
    static constexpr qint64 kCircleRadiusSquared = qint64(kCircleRadius) * kCircleRadius;

protected:
    // Kept inside the circle and, where possible, inside the bound rectangle.
    QPoint PullOntoPicture(QPoint centre) const override;
};
