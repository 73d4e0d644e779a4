// USB capture: the fingerprint instrument opened at every start and its three presses.
#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"

void ACSUserFingerPrintInfoWidget::StartUsbCapture()
{
}
