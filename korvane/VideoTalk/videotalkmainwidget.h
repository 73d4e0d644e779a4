#pragma once

#include <QWidget>

#include "VideoTalk/videotalkmainservices.h"

class QStackedWidget;
class Ui_VideoTalkMainWidget;
namespace LXGUI {
class LXToolListView;
}

// The intercom module's page: a narrow icon list on the left and the stack of the eight intercom pages on
// the right. The pages are made once with the page and afterwards only shown in turn.
class VideoTalkMainWidget : public QWidget
{
    Q_OBJECT
public:
    // Stack indexes of the pages.
    enum Page {
        PageMonitor = 0,
        PageIntercom,
        PageAnnouncement,
        PageAlarmQuery,
        PageUnlockQuery,
        PageCommunicateQuery,
        PageCardList,
        PageSupervisor,
        PageCount
    };
    // Entries of the icon list.
    enum Tool { ToolMonitor = 0, ToolIntercom, ToolAnnouncement, ToolQuery, ToolCardManager, ToolSupervisor, ToolCount };

    explicit VideoTalkMainWidget(const VideoTalkMainServices& services, QWidget* parent = nullptr);
    ~VideoTalkMainWidget() override;

    // Read-only views for the module frame and tests.
    LXGUI::LXToolListView* GetToolList() const;
    QStackedWidget* GetStack() const;
    QWidget* GetPage(int page) const;

public slots:
    void OnToolListCurrentIndexChanged(int index);

private:
    void AddPages(const VideoTalkMainServices& services);
    void InitToolList();

    Ui_VideoTalkMainWidget* m_pUi = nullptr;
};
