#include "MasterSlave/qmasterdrawwidget.h"

#include <QMouseEvent>

#include "netsdk/qxnetsdk.h"

QMasterDrawWidget::QMasterDrawWidget(QWidget* parent) : QDrawWidget(parent) {}

void QMasterDrawWidget::SetDevice(int login, int channel)
{
    m_nLoginHandle = int64_t(login);
    m_nChannel = channel;
}

void QMasterDrawWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_bDrawMode) {
        QDrawWidget::mousePressEvent(event);
        return;
    }
    RequestPointTrack(event->pos());
}

void QMasterDrawWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDrawMode)
        QDrawWidget::mouseMoveEvent(event);
}

void QMasterDrawWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bDrawMode)
        QDrawWidget::mouseReleaseEvent(event);
}

void QMasterDrawWidget::RequestPointTrack(const QPoint& pos)
{
    // The pressed pixel of the (possibly zoomed) view, as a point of the whole picture.
    QList<QPoint> points = {pos};
    ConvertPoints(points, 5);
    const int point[2] = {points.first().x(), points.first().y()};
    m_sdk.SelectPointTrack(long(m_nLoginHandle), m_nChannel, point, kPointTrackWaitMs);
    // The tracker reports nothing the operator could act on; its error is taken so that it does not linger.
    (void)NetSdk_GetLastError();
}
