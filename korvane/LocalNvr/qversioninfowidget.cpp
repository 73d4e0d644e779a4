#include "LocalNvr/qversioninfowidget.h"

#include <QLabel>
#include <QResizeEvent>
#include <cstdio>
#include <string>

#include "View/Common/vudevefunc.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "qtalclientapp.h"

namespace {
// Every local NVR stores this many channels, whatever its record says.
const int kStorageChannels = 32;
}

QVersionInfoWidget::QVersionInfoWidget(QWidget* parent) : QDlgSkin(parent)
{
    m_info.Reset();
    setupUi(this);
    // The serial row is never shown.
    label->hide();
    labelSerial->hide();
}

QVersionInfoWidget::~QVersionInfoWidget() = default;

void QVersionInfoWidget::resizeEvent(QResizeEvent* event)
{
    QDlgSkin::resizeEvent(event);
}

void QVersionInfoWidget::ClearValues()
{
    for (QLabel* value : {labelSerial, labelDevType, labelChannels, labelVersion})
        value->setText(QString());
}

bool QVersionInfoWidget::LoadVersion(const LocalVaultorInfo& info, int* version)
{
    m_info = info;
    if (m_info.online != 0 && m_info.found)
        return QueryVersion(version);
    ClearValues();
    if (version)
        *version = 0;
    return false;
}

bool QVersionInfoWidget::QueryVersion(int* version)
{
    OrbSdk::IORBSDKNvrService* service = TalClientApp().m_pSdkNvrService;
    auto* record = new OrbSdk::DevConfig_Device(2, std::to_string(m_info.id), true);
    const int result = service ? service->GetNvrConfig(record) : -1;
    if (result != 0) {
        ClearValues();
        TalClientApp().AddNotification(tr("Tips"), tr("Get Vaultor versionInfo fail!"), 1);
        delete record;
        return false;
    }

    QString text;
    AnsiToQString(record->szSerialNumber, text);
    labelSerial->setText(text);
    AnsiToQString(record->szDevType, text);
    labelDevType->setText(text);
    record->byChanNum = kStorageChannels;
    labelChannels->setText(QStringLiteral("%1").arg(int(record->byChanNum)) + tr(" Channels"));
    const int number = record->stuInfo.nVersion;
    char buffer[32] = {};
    std::snprintf(buffer, sizeof(buffer), "%d.%d", number >> 16, number & 0xFF);
    labelVersion->setText(QString::fromLatin1(buffer));
    if (version)
        *version = number;
    delete record;
    return true;
}
