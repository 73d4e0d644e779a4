#pragma once

class QVBoxLayout;
class QWidget;
class ACSUserBasicInfoWidget;
class ACSUserDetailedInfoWidget;
class ACSUserFingerPrintInfoWidget;
struct ACSServices;

namespace LXGUI {
class LXTabWidget;
}

// The person dialog's widget tree: the three tabs in their fixed order.
class ACSUserDlgForm
{
public:
    void SetupUi(QWidget* host, const ACSServices& services);

    QVBoxLayout* verticalLayout = nullptr;
    LXGUI::LXTabWidget* tabPersonInfo = nullptr;
    ACSUserBasicInfoWidget* tabBasicInfo = nullptr;
    ACSUserFingerPrintInfoWidget* tabFingerprintInfo = nullptr;
    ACSUserDetailedInfoWidget* tabDetailedInfo = nullptr;
};
