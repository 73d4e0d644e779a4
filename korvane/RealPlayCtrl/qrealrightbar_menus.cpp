#include "RealPlayCtrl/qrealrightbar.h"

void QRealRightBar::OnGroupTreeClick(QModelIndex /*iIndex*/, int /*iMouseButton*/) {}
void QRealRightBar::OnRegionTreeClick(QModelIndex /*iIndex*/, int /*iMouseButton*/) {}
