#pragma once

#include <QGraphicsWidget>
#include <QList>
#include <QRectF>
#include <QString>

#include "VideoTalk/videotalkcardservices.h"

class VideoTalkCallingCard;

// The one top item of the address-book scene: it owns the cards and lays them out in rows as wide as the
// scene allows, then reports the height they need.
class VideoTalkCallingCardWidget : public QGraphicsWidget
{
    Q_OBJECT
public:
    explicit VideoTalkCallingCardWidget(const VideoTalkCardServices& services, QGraphicsItem* parent = nullptr);
    ~VideoTalkCallingCardWidget() override;

    void ClearCards();
    void AddCard(const QString& number, int building, int unit, int room, bool online, const QString& name,
                 const QString& phone);
    void UpdateCardRemark(const QString& number, const QString& name, const QString& phone);
    void UpdateCardOnline(const QString& number, bool online);
    void LayoutCards();

    const QList<VideoTalkCallingCard*>& Cards() const { return m_lstCards; }

signals:
    void SignalMousePress(QString strNumber);
    void SignalCall(QString strNumber);
    void SignalModifyRemark(QString strNumber, QString strName, QString strPhone);
    void SignalHeightChanged(int iHeight);

protected slots:
    void OnMousePress(QString strNumber);
    void OnSceneRectChanged(QRectF rtScene);

private:
    VideoTalkCardServices m_services;
    QList<VideoTalkCallingCard*> m_lstCards;
    int m_iLayoutWidth = 0;
};
