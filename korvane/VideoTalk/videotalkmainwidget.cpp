#include "VideoTalk/videotalkmainwidget.h"

#include <QIcon>
#include <QPixmap>
#include <QStackedWidget>

#include "VideoTalk/videotalkintercomwidget.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "VideoTalk/videotalkpersonmanager.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qmoduleplaceholder.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxtoollistview.h"
#include "ui_videotalkmainwidget.h"

namespace {

QIcon NavigationIcon(const QString& key)
{
    const QString base = QStringLiteral("theme1/VideoTalk/NavigationBar/") + key;
    QIcon icon;
    icon.addPixmap(QPixmap(Facetta::VudeveFun::GetSkinPathEx(base + QStringLiteral("-n"))), QIcon::Normal, QIcon::Off);
    icon.addPixmap(QPixmap(Facetta::VudeveFun::GetSkinPathEx(base + QStringLiteral("-h"))), QIcon::Active, QIcon::Off);
    icon.addPixmap(QPixmap(Facetta::VudeveFun::GetSkinPathEx(base + QStringLiteral("-p"))), QIcon::Selected, QIcon::Off);
    return icon;
}

// A page of a later intercom subsystem: it says it is not available yet.
QWidget* NewPendingPage(const QString& caption, const char* objectName)
{
    auto* page = new QModulePlaceholder(VDP_MODULE, caption, nullptr);
    page->setObjectName(QLatin1String(objectName));
    return page;
}

} // namespace

VideoTalkMainWidget::VideoTalkMainWidget(const VideoTalkMainServices& services, QWidget* parent)
    : QWidget(parent), m_pUi(new Ui_VideoTalkMainWidget)
{
    m_pUi->setupUi(this);
    AddPages(services);
    InitToolList();
    m_pUi->StackedWidget->setCurrentIndex(PageMonitor);
    m_pUi->TabList->SetCurrentIndex(ToolMonitor);
    connect(m_pUi->TabList, &LXGUI::LXToolListView::SignalClickedItem, this,
            &VideoTalkMainWidget::OnToolListCurrentIndexChanged);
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
    // In stack order; the pages of the later intercom subsystems say they are not available yet.
    auto* monitor = new VideoTalkMonitorWidget(services.monitor, nullptr);
    monitor->setObjectName(QStringLiteral("m_pMonitorWidget"));
    stack->addWidget(monitor);
    auto* intercom = new VideoTalkIntercomWidget(services.intercom, nullptr);
    intercom->setObjectName(QStringLiteral("m_pIntercomWidget"));
    stack->addWidget(intercom);
    stack->addWidget(NewPendingPage(tr("Announcement"), "m_pAnnouncementWidget"));
    stack->addWidget(NewPendingPage(tr("Alarm Query"), "m_pAlarmQueryWidget"));
    stack->addWidget(NewPendingPage(tr("UnLock Query"), "m_pUnlockQueryWidget"));
    stack->addWidget(NewPendingPage(tr("Communicate Query"), "m_pCommunicateQueryWidget"));
    auto* cardList = new VideoTalkPersonManager(services.cardList, nullptr);
    cardList->setObjectName(QStringLiteral("m_pCardListWidget"));
    stack->addWidget(cardList);
    stack->addWidget(NewPendingPage(tr("Supervisor"), "m_pSupervisorWidget"));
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
    case ToolCardManager:
        stack->setCurrentIndex(PageCardList);
        // Rebuilt on every click from what the store holds now.
        if (auto* cardList = qobject_cast<VideoTalkPersonManager*>(stack->widget(PageCardList)))
            cardList->ReloadFirstPage();
        break;
    case ToolSupervisor:
        stack->setCurrentIndex(PageSupervisor);
        break;
    default:
        // The query menu comes with the record query pages.
        break;
    }
}
