#include "VideoTalk/videotalkmainwidget.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QStackedWidget>

#include "System/qsystem.h"
#include "VideoTalk/videotalkalarmquerywidget.h"
#include "VideoTalk/videotalkannouncementwidget.h"
#include "VideoTalk/videotalkcommunicatequerywidget.h"
#include "VideoTalk/videotalkintercomwidget.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "VideoTalk/videotalkpersonmanager.h"
#include "VideoTalk/videotalkserversettingdialog.h"
#include "VideoTalk/videotalksupervisorwidget.h"
#include "VideoTalk/videotalkunlockquerywidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxtoollistview.h"
#include "meridlogic/ilogicmodules.h"
#include "ui_videotalkmainwidget.h"

namespace {

const char kUnsetAddress[] = "127.0.0.1";
constexpr int kNoticeText = 1;
constexpr int kRestoreLastLayout = 4;
// The query menu opens beside the list, half-way down its fourth entry, the query entry.
constexpr int kQueryMenuX = 37;
constexpr double kQueryMenuItems = 3.5;

QIcon NavigationIcon(const QString& key)
{
    const QString base = QStringLiteral("theme1/VideoTalk/NavigationBar/") + key;
    QIcon icon;
    icon.addPixmap(QPixmap(Facetta::VudeveFun::GetSkinPathEx(base + QStringLiteral("-n"))), QIcon::Normal, QIcon::Off);
    icon.addPixmap(QPixmap(Facetta::VudeveFun::GetSkinPathEx(base + QStringLiteral("-h"))), QIcon::Active, QIcon::Off);
    icon.addPixmap(QPixmap(Facetta::VudeveFun::GetSkinPathEx(base + QStringLiteral("-p"))), QIcon::Selected, QIcon::Off);
    return icon;
}

} // namespace

VideoTalkMainWidget::VideoTalkMainWidget(const VideoTalkMainServices& services, QWidget* parent)
    : QWidget(parent), m_pUi(new Ui_VideoTalkMainWidget), m_services(services.server), m_settings(services.settings)
{
    m_pUi->setupUi(this);
    AddPages(services);
    InitToolList();
    m_pUi->StackedWidget->setCurrentIndex(PageMonitor);
    m_pUi->TabList->SetCurrentIndex(ToolMonitor);
    connect(m_pUi->TabList, &LXGUI::LXToolListView::SignalClickedItem, this,
            &VideoTalkMainWidget::OnToolListCurrentIndexChanged);
    // The dialog hands its detected address to the module at once, so the server starts on it.
    if (CheckServerAddress()) {
        m_pUi->StackedWidget->setCurrentIndex(PageSupervisor);
        m_pUi->TabList->SetCurrentIndex(ToolSupervisor);
    }
    StartServer();
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("VideoTalkMainWidget.css"), QStringLiteral("/theme1/VideoTalk"));
}

VideoTalkMainWidget::~VideoTalkMainWidget()
{
    delete m_pUi;
}

LXGUI::LXToolListView* VideoTalkMainWidget::GetToolList() const
{
    return m_pUi->TabList;
}

QStackedWidget* VideoTalkMainWidget::GetStack() const
{
    return m_pUi->StackedWidget;
}

QWidget* VideoTalkMainWidget::GetPage(int page) const
{
    return m_pUi->StackedWidget->widget(page);
}

void VideoTalkMainWidget::AddPages(const VideoTalkMainServices& services)
{
    QStackedWidget* stack = m_pUi->StackedWidget;
    // In stack order: the order is each page's index in the stack.
    auto* monitor = new VideoTalkMonitorWidget(services.monitor, nullptr);
    monitor->setObjectName(QStringLiteral("m_pMonitorWidget"));
    stack->addWidget(monitor);
    auto* intercom = new VideoTalkIntercomWidget(services.intercom, nullptr);
    intercom->setObjectName(QStringLiteral("m_pIntercomWidget"));
    stack->addWidget(intercom);
    auto* announcement = new VideoTalkAnnouncementWidget(services.announcement, nullptr);
    announcement->setObjectName(QStringLiteral("m_pAnnouncementWidget"));
    stack->addWidget(announcement);
    auto* alarmQuery = new VideoTalkAlarmQueryWidget(services.alarmQuery, nullptr);
    alarmQuery->setObjectName(QStringLiteral("m_pAlarmQueryWidget"));
    stack->addWidget(alarmQuery);
    auto* unlockQuery = new VideoTalkUnlockQueryWidget(services.unlockQuery, nullptr);
    unlockQuery->setObjectName(QStringLiteral("m_pUnlockQueryWidget"));
    stack->addWidget(unlockQuery);
    auto* communicateQuery = new VideoTalkCommunicateQueryWidget(services.communicateQuery, nullptr);
    communicateQuery->setObjectName(QStringLiteral("m_pCommunicateQueryWidget"));
    stack->addWidget(communicateQuery);
    auto* cardList = new VideoTalkPersonManager(services.cardList, nullptr);
    cardList->setObjectName(QStringLiteral("m_pCardListWidget"));
    stack->addWidget(cardList);
    auto* supervisor = new VideoTalkSupervisorWidget(services.supervisor, nullptr);
    supervisor->setObjectName(QStringLiteral("m_pSupervisorWidget"));
    stack->addWidget(supervisor);
}

void VideoTalkMainWidget::InitToolList()
{
    struct Entry
    {
        const char* key;
        const char* toolTip;
    };
    static const Entry kEntries[ToolCount] = {
        {"Monitor", QT_TR_NOOP("Monitor")},
        {"Intercom", QT_TR_NOOP("Intercom")},
        {"Announcement_check", QT_TR_NOOP("Announcement")},
        {"Query", QT_TR_NOOP("Query")},
        {"CardManager_check", QT_TR_NOOP("CardManager")},
        {"Supervisor", QT_TR_NOOP("Supervisor")},
    };
    for (const Entry& entry : kEntries) {
        const int index = m_pUi->TabList->AddItem(NavigationIcon(QLatin1String(entry.key)), QString());
        m_pUi->TabList->SetItemToolTip(index, tr(entry.toolTip));
    }
}

void VideoTalkMainWidget::OnToolListCurrentIndexChanged(int index)
{
    QStackedWidget* stack = m_pUi->StackedWidget;
    switch (index) {
    case ToolMonitor:
    case ToolIntercom:
    case ToolAnnouncement:
        stack->setCurrentIndex(index);
        break;
    case ToolQuery:
        ShowQueryMenu();
        break;
    case ToolCardManager:
        stack->setCurrentIndex(PageCardList);
        // Rebuilt on every click from what the store holds now.
        if (auto* cardList = qobject_cast<VideoTalkPersonManager*>(stack->widget(PageCardList)))
            cardList->ReloadFirstPage();
        break;
    case ToolSupervisor:
        stack->setCurrentIndex(PageSupervisor);
        CheckServerAddress();
        break;
    default:
        break;
    }
}

bool VideoTalkMainWidget::CheckServerAddress()
{
    if (m_services.videoTalk == nullptr || m_services.videoTalk->GetServerAddress() != kUnsetAddress)
        return false;
    auto* dialog = new VideoTalkServerSettingDialog(m_services, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return true;
}

void VideoTalkMainWidget::StartServer()
{
    if (m_services.videoTalk == nullptr || m_services.videoTalk->StartServer())
        return;
    // Not retried: the pages stay usable and the operator opens the module again to retry.
    if (m_services.notify)
        m_services.notify(QObject::tr("Prompt"), tr("Server run failed, please try again!"), kNoticeText);
}

void VideoTalkMainWidget::ShowQueryMenu()
{
    auto* menu = new LXGUI::LXMenu(this);
    menu->setObjectName(QStringLiteral("QueryMenu"));
    menu->addAction(tr("Alarm Query"))->setData(0);
    menu->addAction(tr("UnLock Query"))->setData(1);
    menu->addAction(tr("Communicate Query"))->setData(2);
    const QPoint at = m_pUi->TabList->mapToGlobal(QPoint(0, 0)) +
                      QPoint(kQueryMenuX, int(kQueryMenuItems * LXGUI::LXToolListView::kItemHeight));
    if (QAction* chosen = menu->exec(at))
        ShowQueryPage(chosen->data().toInt());
    delete menu;
}

void VideoTalkMainWidget::ShowQueryPage(int query)
{
    static const int kPages[] = {PageAlarmQuery, PageUnlockQuery, PageCommunicateQuery};
    if (query < 0 || query >= int(sizeof kPages / sizeof kPages[0]))
        return;
    m_pUi->StackedWidget->setCurrentIndex(kPages[query]);
}

void VideoTalkMainWidget::customEvent(QEvent* event)
{
    QTalUIEvent* request = event ? QRecoverSubWndBase::RecoverRequest(event) : nullptr;
    if (request && m_settings && m_settings->m_SystemConfig.InitialPage == kRestoreLastLayout)
        QRecoverSubWndBase::AnswerRequest(request, VDP_MODULE, !isHidden());
    QWidget::customEvent(event);
}
