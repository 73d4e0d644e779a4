#include "AlarmCtrl/qivsalarmatlasdlg.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <cstring>

#include "AlarmCtrl/qivsalarmatlas.h"
#include "View/Common/alarmtypename.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkivspicmsg.h"
#include "qtalclientapp.h"

namespace {
const int kStandardWidth = 480;
const int kStandardHeight = 382;
// The running cell index wraps here.
const int kIndexLimit = 1000;

QString FieldText(const char* field, size_t size)
{
    return QString::fromLocal8Bit(field, static_cast<int>(strnlen(field, size)));
}
} // namespace

QIvsAlarmAtlasDlg::QIvsAlarmAtlasDlg(QWidget* parent)
    : QIvsAlarmAtlasDlg(parent, new QIvsAlarmAtlas, OrbSdk::ORBSDK_MSG_IVS_ALARM_PIC, tr("IVS Alarm"))
{
}

QIvsAlarmAtlasDlg::QIvsAlarmAtlasDlg(QWidget* parent, QIvsAlarmAtlas* atlas, int messageId, const QString& title)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
    , m_pAtlas(atlas)
    , m_nMessageId(messageId)
{
    SetTitle(title);

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = m_pScrollArea->palette();
    pal.setColor(QPalette::Window, QColor(219, 221, 225));
    m_pScrollArea->setPalette(pal);
    m_pScrollArea->setAutoFillBackground(true);
    m_pScrollArea->setWidget(m_pAtlas);

    connect(this, &QIvsAlarmAtlasDlg::sgnOnIvsAlarmNotify, this, &QIvsAlarmAtlasDlg::OnIvsAlarmNotify);
    connect(this, &QIvsAlarmAtlasDlg::sgnOnUpdatePos, this, &QIvsAlarmAtlasDlg::OnUpdatePos);
    connect(m_pScrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &QIvsAlarmAtlasDlg::OnScrollAreaChanged);
    connect(m_pAtlas, &QIvsAlarmAtlas::sgnClicked, this, &QIvsAlarmAtlasDlg::OnPicClicked);
    connect(m_pAtlas, &QIvsAlarmAtlas::sgnDblClicked, this, &QIvsAlarmAtlasDlg::OnPicDblClicked);

    if (OrbSdk::IORBSDKEntity* entity = TalClientApp().m_pSdkEntity) {
        m_pSdkAlarm = entity->GetModule(OrbSdk::ORBSDK_MODULE_ALARM);
        if (m_pSdkAlarm)
            m_pSdkAlarm->RegisterCallback(&QIvsAlarmAtlasDlg::SdkCallback, this);
    }
    resize(kStandardWidth, kStandardHeight);
    PlaceScrollArea(kStandardHeight - 70);
}

QIvsAlarmAtlasDlg::~QIvsAlarmAtlasDlg()
{
    // Returns only once a running call of the callback has ended.
    if (m_pSdkAlarm)
        m_pSdkAlarm->UnregisterCallback(&QIvsAlarmAtlasDlg::SdkCallback, this);
}

void QIvsAlarmAtlasDlg::Reset()
{
    m_pAtlas->Clear();
    resize(kStandardWidth, kStandardHeight);
    PlaceScrollArea(kStandardHeight - 70);
    QRect desktop(0, 0, kStandardWidth, kStandardHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        desktop = screen->virtualGeometry();
    move((desktop.width() - kStandardWidth) / 2, (desktop.height() - kStandardHeight) / 2);
}

void QIvsAlarmAtlasDlg::PushAlarm(int alarmType, unsigned long long time, const char* deviceText,
                                  const char* channelText, const char* rulePath, const char* picPath)
{
    const QString source = QStringLiteral("%1 %2").arg(QString::fromUtf8(deviceText ? deviceText : ""),
                                                       QString::fromUtf8(channelText ? channelText : ""));
    emit sgnOnIvsAlarmNotify(alarmType, time, source, QString::fromUtf8(rulePath ? rulePath : ""),
                             QString::fromUtf8(picPath ? picPath : ""), true);
}

void QIvsAlarmAtlasDlg::OnIvsAlarmNotify(int nAlarmType, unsigned long long nTime, QString strSource,
                                         QString strRulePath, QString strPicPath, bool bShowPic)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(static_cast<quint32>(nTime));
    const QString tooltip = tr("Alarm Type") + QStringLiteral(": %1\n").arg(GetAlarmTypeName(nAlarmType))
                            + tr("Alarm Time")
                            + QStringLiteral(": %1\n").arg(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                            + tr("Source") + QStringLiteral(": %1").arg(strSource);
    m_pAtlas->AddPicture(m_nIndex, strRulePath, strPicPath, tooltip);
    m_nIndex = (m_nIndex + 1) % kIndexLimit;
    if (bShowPic)
        m_pAtlas->LoadVisible(m_pScrollArea);
}

void QIvsAlarmAtlasDlg::OnUpdatePos()
{
    m_pAtlas->LoadVisible(m_pScrollArea);
}

void QIvsAlarmAtlasDlg::OnScrollAreaChanged(int)
{
    m_pAtlas->LoadVisible(m_pScrollArea);
}

void QIvsAlarmAtlasDlg::OnPicClicked(int)
{
}

void QIvsAlarmAtlasDlg::OnPicDblClicked(int)
{
}

void QIvsAlarmAtlasDlg::OnCloseBtmClicked()
{
    // No picture request stays queued for a hidden dialog.
    m_pAtlas->Clear();
    LXGUI::LXDialog::OnCloseBtmClicked();
}

void QIvsAlarmAtlasDlg::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXDialog::resizeEvent(event);
    PlaceScrollArea(height() - 70);
}

void QIvsAlarmAtlasDlg::PlaceScrollArea(int height)
{
    m_pScrollArea->setGeometry(20, 50, width() - 40, height);
    m_pAtlas->setMinimumWidth(m_pScrollArea->width());
    m_pAtlas->setMaximumWidth(m_pScrollArea->width());
}

int QIvsAlarmAtlasDlg::SdkCallback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    auto* self = static_cast<QIvsAlarmAtlasDlg*>(user);
    if (!self || !message || message->nMsgType != self->m_nMessageId)
        return 0;
    const auto* list = dynamic_cast<const OrbSdk::ORBSDKIvsPicMsg*>(message);
    if (!list)
        return 0;
    // Last to first: the first record is the one left in view.
    for (auto it = list->records.rbegin(); it != list->records.rend(); ++it) {
        const QString source =
            QStringLiteral("%1 %2").arg(FieldText(it->szSource1, sizeof it->szSource1),
                                        FieldText(it->szSource2, sizeof it->szSource2));
        emit self->sgnOnIvsAlarmNotify(it->nAlarmType, static_cast<unsigned long long>(it->nAlarmTime), source,
                                       FieldText(it->szRulePath, sizeof it->szRulePath),
                                       FieldText(it->szPicPath, sizeof it->szPicPath), false);
    }
    emit self->sgnOnUpdatePos();
    return 0;
}
