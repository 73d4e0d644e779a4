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
//
// Opening the page starts the intercom server. While the server still has no address of its own
// ("127.0.0.1"), the page opens on the management centres with the server address dialog in front, and
// that entry opens the dialog again on every click; the dialog hands its detected address to the module
// before the server starts. The page answers the window's request for its layout record when the start
// page is "restore the last layout". Everything runs on the GUI thread; the page observes nothing itself.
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

    // Borrows services.server (intercom module, notifications) and services.settings for itself; a null
    // module leaves out the server start and the address dialog. The pages get their own members.
    explicit VideoTalkMainWidget(const VideoTalkMainServices& services, QWidget* parent = nullptr);
    ~VideoTalkMainWidget() override;

    // Read-only views for the module frame and tests.
    LXGUI::LXToolListView* GetToolList() const;
    QStackedWidget* GetStack() const;
    QWidget* GetPage(int page) const;

public slots:
    void OnToolListCurrentIndexChanged(int index);

protected:
    void customEvent(QEvent* event) override;

private:
    void AddPages(const VideoTalkMainServices& services);
    void InitToolList();
    // Opens a modeless server address dialog over the page when the module's address is still unset; true
    // when it did.
    bool CheckServerAddress();
    void StartServer();
    // The menu of the three record queries beside the list; a dismissed menu changes nothing.
    void ShowQueryMenu();
    // 0 alarm, 1 unlock, 2 call records; any other value shows nothing.
    void ShowQueryPage(int query);

    Ui_VideoTalkMainWidget* m_pUi = nullptr;
    VideoTalkServices m_services;
    QSystem* m_settings = nullptr;
};
