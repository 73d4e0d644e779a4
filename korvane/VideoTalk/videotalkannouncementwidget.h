#pragma once

#include <QString>
#include <QWidget>

#include "VideoTalk/videotalkservices.h"
#include "meridlogic/imeridlogic.h"

class QPaintEvent;
class QResizeEvent;
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridModel {
class GroupTreeModel;
}
namespace Ui {
class VideoTalkAnnouncementWidget;
}

// The intercom page on which the operator writes a short announcement (a title and a content text) and
// sends it to the indoor monitors ticked in the door-station tree: one send per door station, with the
// channel numbers of its ticked monitors. Progress and outcome go to the desktop notifications.
//
// Uses the device manager (the tree and the monitors' channel records), the intercom module (the sends and
// their answers) and the notifications of the services; a missing module leaves out what needs it.
class VideoTalkAnnouncementWidget : public QWidget, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit VideoTalkAnnouncementWidget(const VideoTalkServices& services, QWidget* parent = nullptr);
    ~VideoTalkAnnouncementWidget() override;

    // The door-station tree laid over the form's placeholder; null without a device manager.
    MeridComponent::GroupTreeCtrl* GetGroupTreeCtrl() const { return m_pGroupTreeCtrl; }

    // Logic module thread: the answers of the door stations to a send.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalSendAnnouncementFinished(int iSuccessCount);
    // A station did not take the announcement, or none of its monitors received it.
    void SignalSendAnnouncementFailed();
    // A station's answer that some of the monitors it was sent to did not take the announcement.
    void SignalSendAnnouncementIncomplete(int iSuccessCount, int iTargetCount);

public slots:
    void OnSendAnnouncementFinished(int iSuccessCount);
    void OnSendAnnouncementFailed();
    void OnSendAnnouncementIncomplete(int iSuccessCount, int iTargetCount);
    void OnBtnClear();
    void OnBtnSend();
    void OnLETextChanged(QString strText);
    void OnTETextChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitGroupTree();
    void Notify(const QString& text) const;

    Ui::VideoTalkAnnouncementWidget* m_pUi = nullptr;
    VideoTalkServices m_services;
    MeridModel::GroupTreeModel* m_pGroupTreeModel = nullptr;
    MeridComponent::GroupTreeCtrl* m_pGroupTreeCtrl = nullptr;
};
