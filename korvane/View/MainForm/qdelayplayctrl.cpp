#include "View/MainForm/qdelayplayctrl.h"

QDelayPlayCtrl::QDelayPlayCtrl(QWidget* parent) : QRealPlayCtrl(parent)
{
}

QDelayPlayCtrl::~QDelayPlayCtrl()
{
    CloseAllVideo();
    DetachComponent();
}

void QDelayPlayCtrl::OpenVideoDeferred(int provider, const char* channelId)
{
    if (isVisible()) {
        OpenVideo(provider, channelId, 2, 0, false, false, true, -1, -1);
        return;
    }
    CloseVideo(0, false);
    m_provider = provider;
    m_channelId = QByteArray(channelId);
    m_pending = true;
}

void QDelayPlayCtrl::CloseVideoDeferred()
{
    m_pending = false;
    m_channelId.clear();
    CloseAllVideo();
}

void QDelayPlayCtrl::showEvent(QShowEvent* event)
{
    if (m_pending) {
        m_pending = false;
        OpenVideo(m_provider, m_channelId.constData(), 1, 0, false, false, true, -1, -1);
    }
    QRealPlayCtrl::showEvent(event);
}

void QDelayPlayCtrl::hideEvent(QHideEvent* event)
{
    WndPlayInfo_t record;
    if (GetWndPlayInfo(0, &record) == 0 && !record.strCameraId.empty()) {
        m_pending = true;
        m_provider = record.nProvider;
        m_channelId = QByteArray::fromStdString(record.strCameraId);
        CloseVideo(0, false);
    }
    QRealPlayCtrl::hideEvent(event);
}
