#include "ACS/ACSUserManager/acsuserdlgform.h"

#include <QVBoxLayout>
#include <QWidget>

#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSUserManager/acsuserdetailedinfowidget.h"
#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"
#include "lxgui/lxtabwidget.h"

void ACSUserDlgForm::SetupUi(QWidget* host, const ACSServices& services)
{
    host->setObjectName(QStringLiteral("ACSUserDlg"));
    host->resize(700, 500);
    host->setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(host);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    QMargins margins = verticalLayout->contentsMargins();
    margins.setBottom(18);
    verticalLayout->setContentsMargins(margins);
    tabPersonInfo = new LXGUI::LXTabWidget(host);
    tabPersonInfo->setObjectName(QStringLiteral("tabPersonInfo"));
    verticalLayout->addWidget(tabPersonInfo);

    tabBasicInfo = new ACSUserBasicInfoWidget(services, nullptr);
    tabBasicInfo->setObjectName(QStringLiteral("tabBasicInfo"));
    tabFingerprintInfo = new ACSUserFingerPrintInfoWidget(services, nullptr);
    tabFingerprintInfo->setObjectName(QStringLiteral("tabFingerprintInfo"));
    tabDetailedInfo = new ACSUserDetailedInfoWidget(services.personStore, nullptr);
    tabDetailedInfo->setObjectName(QStringLiteral("tabDetailedInfo"));
    tabPersonInfo->addTab(tabBasicInfo, QStringLiteral("Basic Info"));
    tabPersonInfo->addTab(tabFingerprintInfo, QStringLiteral("Tab 2"));
    tabPersonInfo->addTab(tabDetailedInfo, QStringLiteral("Page"));
    tabPersonInfo->setCurrentIndex(0);
}
