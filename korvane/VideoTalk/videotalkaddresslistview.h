#pragma once

#include <QGraphicsView>
#include <QString>

#include "VideoTalk/videotalkcardservices.h"

class VideoTalkAddressListScene;
class VideoTalkCallingCardWidget;

// The address book of one door station as a grid of cards. The page fills it (ClearCards, one AddCard per
// contact, LayoutCards) and hears of clicks, calls and edited remarks through its signals; the view knows
// nothing of door stations or of the page's contact store.
class VideoTalkAddressListView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit VideoTalkAddressListView(const VideoTalkCardServices& services, QWidget* parent = nullptr);
    ~VideoTalkAddressListView() override;

    void ClearCards();
    void AddCard(const QString& number, int building, int unit, int room, bool online, const QString& name,
                 const QString& phone);
    void UpdateCardRemark(const QString& number, const QString& name, const QString& phone);
    void UpdateCardOnline(const QString& number, bool online);
    void LayoutCards();

    VideoTalkCallingCardWidget* CardContainer() const { return m_pCardWidget; }

signals:
    void SignalMousePress(QString strNumber);
    void SignalCall(QString strNumber);
    void SignalModifyRemark(QString strNumber, QString strName, QString strPhone);

protected:
    void resizeEvent(QResizeEvent* event) override;

protected slots:
    void OnHeightChanged(int iHeight);

private:
    VideoTalkAddressListScene* m_pScene = nullptr;
    VideoTalkCallingCardWidget* m_pCardWidget = nullptr;
};
