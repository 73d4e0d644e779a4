#include "MasterSlave/qmasterslavecoverwidget.h"

QMasterSlaveCoverWidget::QMasterSlaveCoverWidget(QWidget* parent) : QCalibrationCoverWidget(parent)
{
}
