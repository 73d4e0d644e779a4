#include "ACS/ACSMainControl/acsmainwidget.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QStackedWidget>

#include "ACS/ACSAuthorityManager/antipassbacklistwidget.h"
#include "ACS/ACSAuthorityManager/doorgrouplistwidget.h"
#include "ACS/ACSAuthorityManager/firstenterlistwidget.h"
#include "ACS/ACSAuthorityManager/holidaylistwidget.h"
#include "ACS/ACSAuthorityManager/multicardlistwidget.h"
#include "ACS/ACSAuthorityManager/multidoorlistwidget.h"
#include "ACS/ACSAuthorityManager/remotechecklistwidget.h"
#include "ACS/ACSAuthorityManager/timezonelistwidget.h"
#include "ACS/ACSAuthorityManager/userauthoritymanagerdlg.h"
#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSVisitor/visitormanagerwidget.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxtoollistview.h"

namespace {

constexpr int kToolListWidth = 37;

QIcon NavigationIcon(const QString& base)
{
    QIcon icon;
    icon.addPixmap(QPixmap(Facetta::VudeveFun::GetSkinPathEx(base + QStringLiteral("-n"))), QIcon::Normal, QIcon::Off);
    icon.addPixmap(QPixmap(Facetta::VudeveFun::GetSkinPathEx(base + QStringLiteral("-h"))), QIcon::Active, QIcon::Off);
    icon.addPixmap(QPixmap(Facetta::VudeveFun::GetSkinPathEx(base + QStringLiteral("-p"))), QIcon::Selected, QIcon::Off);
    return icon;
}

// Authority page number -> stack index.
constexpr int kAuthorityPages[] = {
    ACSMainWidget::PageTimeZone,  ACSMainWidget::PageHoliday,   ACSMainWidget::PageDoorGroup,
    ACSMainWidget::PagePersonRight, ACSMainWidget::PageFirstCard, ACSMainWidget::PageMultiCard,
    ACSMainWidget::PageAntiPassBack, ACSMainWidget::PageMultiDoor, ACSMainWidget::PageRemoteCheck};

} // namespace

ACSMainWidget::ACSMainWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    SetupForm();
    InitToolList();
    m_console->Init();
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("ACSMainWidget.css"), QStringLiteral("/theme1/ACS/"));
}

ACSMainWidget::~ACSMainWidget() = default;

void ACSMainWidget::SetupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ACSMainWidget"));
    resize(651, 744);
    setWindowTitle(QStringLiteral("Form"));

    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(0);
    m_gridLayout->setContentsMargins(0, 0, 0, 1);
    m_horizontalLayout = new QHBoxLayout();
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setSpacing(0);
    m_gridLayout->addLayout(m_horizontalLayout, 0, 0);

    m_toolList = new LXGUI::LXToolListView(this);
    m_toolList->setObjectName(QStringLiteral("TabList"));
    m_toolList->setMinimumSize(kToolListWidth, 0);
    m_toolList->setMaximumSize(kToolListWidth, QWIDGETSIZE_MAX);
    m_toolList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_horizontalLayout->addWidget(m_toolList);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("StackedWidget"));
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_horizontalLayout->addWidget(m_stack);

    m_console = new ACSMainControl(m_services, nullptr);
    m_console->setObjectName(QStringLiteral("pACSMainControl"));
    m_stack->addWidget(m_console);
    // The pages of the neighbouring access-control subsystems, in stack order.
    m_persons = new ACSUserManagerWidget(m_services, nullptr);
    m_persons->setObjectName(QStringLiteral("pACSPersonManageDlg"));
    m_stack->addWidget(m_persons);
    m_visitors = new VisitorManagerWidget(m_services, nullptr);
    m_visitors->setObjectName(QStringLiteral("pVisitorManagerWidgetDlg"));
    m_stack->addWidget(m_visitors);
    m_doorGroups = new DoorGroupListWidget(m_services, nullptr);
    m_doorGroups->setObjectName(QStringLiteral("pDoorGroupListWidget"));
    m_stack->addWidget(m_doorGroups);
    m_personRight = new UserAuthorityManagerDlg(m_services, nullptr);
    m_personRight->setObjectName(QStringLiteral("pACSPersonAuthorityDlg"));
    m_stack->addWidget(m_personRight);
    m_firstEnters = new FirstEnterListWidget(m_services, nullptr);
    m_firstEnters->setObjectName(QStringLiteral("pFirstEnterListWidget"));
    m_stack->addWidget(m_firstEnters);
    m_multiCards = new MultiCardListWidget(m_services, nullptr);
    m_multiCards->setObjectName(QStringLiteral("pMultiCardListWidget"));
    m_stack->addWidget(m_multiCards);
    m_antiPassBack = new AntiPassBackListWidget(m_services, nullptr);
    m_antiPassBack->setObjectName(QStringLiteral("pAntiPassBackListWidget"));
    m_stack->addWidget(m_antiPassBack);
    m_multiDoors = new MultiDoorListWidget(m_services, nullptr);
    m_multiDoors->setObjectName(QStringLiteral("pMultiDoorListWidget"));
    m_stack->addWidget(m_multiDoors);
    m_remoteChecks = new RemoteCheckListWidget(m_services, nullptr);
    m_remoteChecks->setObjectName(QStringLiteral("pRemoteCheckListWidget"));
    m_stack->addWidget(m_remoteChecks);
    m_timeZones = new TimeZoneListWidget(m_services, nullptr);
    m_timeZones->setObjectName(QStringLiteral("pTimeZoneListWidget"));
    m_stack->addWidget(m_timeZones);
    m_holidays = new HolidayListWidget(m_services, nullptr);
    m_holidays->setObjectName(QStringLiteral("pHolidayListWidget"));
    m_stack->addWidget(m_holidays);
    m_eventScheme = new ACSEventSchemeEditor(m_services, nullptr);
    m_eventScheme->setObjectName(QStringLiteral("pEventScheme"));
    m_stack->addWidget(m_eventScheme);
    m_logs = new ACSLogManagerWidget(m_services, nullptr);
    m_logs->setObjectName(QStringLiteral("pLogManageWidget"));
    m_stack->addWidget(m_logs);
}

void ACSMainWidget::InitToolList()
{
    struct Entry
    {
        const char* caption;
        const char* icon;
    };
    static const Entry kEntries[] = {
        {QT_TR_NOOP("Master Control"), "theme1/ACS/NavigationBar/Concole"},
        {QT_TR_NOOP("Personnel Management"), "theme1/ACS/NavigationBar/ACSUser"},
        {QT_TR_NOOP("Visitor Management"), "theme1/ACS/NavigationBar/ACSAttendance"},
        {QT_TR_NOOP("Authority Management"), "theme1/ACS/NavigationBar/ACSAuthorityManager"},
        {QT_TR_NOOP("Event"), "theme1/ACS/NavigationBar/ACSEvent"},
        {QT_TR_NOOP("Report Form"), "theme1/ACS/NavigationBar/ACSReport"},
    };
    // The visitor entry is built, so it is offered in every language like the others.
    for (const Entry& entry : kEntries) {
        const int index = m_toolList->AddItem(NavigationIcon(QLatin1String(entry.icon)), QString());
        m_toolList->SetItemToolTip(index, tr(entry.caption));
    }
    m_stack->setCurrentIndex(PageConsole);
    m_toolList->SetCurrentIndex(0);
    connect(m_toolList, &LXGUI::LXToolListView::SignalClickedItem, this,
            &ACSMainWidget::OnToolListCurrentIndexChanged);
}

void ACSMainWidget::OnToolListCurrentIndexChanged(int index)
{
    switch (index) {
    case 0:
        m_stack->setCurrentIndex(PageConsole);
        break;
    case 1:
        m_persons->Init();
        m_stack->setCurrentIndex(PagePersons);
        m_persons->RefreshPersonList();
        break;
    case 2:
        m_visitors->ActivatePage();
        m_stack->setCurrentIndex(PageVisitors);
        m_visitors->ReloadVisitors();
        break;
    case 3:
        ShowAuthorityMenu();
        break;
    case 4:
        m_eventScheme->Init();
        m_stack->setCurrentIndex(PageEvent);
        break;
    case 5:
        m_logs->Init();
        m_stack->setCurrentIndex(PageReport);
        break;
    default:
        break;
    }
}

void ACSMainWidget::ShowAuthorityMenu()
{
    static const char* const kActions[] = {
        QT_TR_NOOP("Timezone setting"), QT_TR_NOOP("Holiday setting"), QT_TR_NOOP("Door Group"),
        QT_TR_NOOP("Person Right"),     QT_TR_NOOP("First Card"),      QT_TR_NOOP("Multiple Cards"),
        QT_TR_NOOP("Anti-passback"),    QT_TR_NOOP("Multiple interlocking"), QT_TR_NOOP("Remote authentication")};
    auto* menu = new LXGUI::LXMenu(this);
    menu->setObjectName(QStringLiteral("AuthorityMenu"));
    int page = 0;
    for (const char* text : kActions)
        menu->addAction(tr(text))->setData(page++);
    // Beside the list, 100 pixels below its top, whichever entries the list holds.
    const QPoint at = m_toolList->mapToGlobal(QPoint(0, 0)) + QPoint(kToolListWidth, LXGUI::LXToolListView::kItemHeight * 5 / 2);
    QAction* chosen = menu->exec(at);
    if (chosen)
        ShowAuthorityPage(chosen->data().toInt());
    delete menu;
}

void ACSMainWidget::ShowAuthorityPage(int page)
{
    if (page < 0 || page >= static_cast<int>(sizeof(kAuthorityPages) / sizeof(kAuthorityPages[0])))
        return;
    const int stackIndex = kAuthorityPages[page];
    if (stackIndex == PagePersonRight) {
        m_personRight->InitDepartmentTree();
        m_stack->setCurrentIndex(stackIndex);
        m_personRight->RefreshPersonList();
        return;
    }
    m_stack->setCurrentIndex(stackIndex);
    if (stackIndex == PageDoorGroup)
        m_doorGroups->RefreshCurrentDoorGroup();
    else if (stackIndex == PageFirstCard)
        m_firstEnters->SetFirstEnterData(m_firstEnters->CurrentRow(), Nexa::OperatorNone);
}

void ACSMainWidget::customEvent(QEvent* event)
{
    QTalUIEvent* request = event ? QRecoverSubWndBase::RecoverRequest(event) : nullptr;
    if (request && QSystem::GetInstance()->m_SystemConfig.InitialPage == 4)
        QRecoverSubWndBase::AnswerRequest(request, ACS_MODULE, !isHidden());
    QWidget::customEvent(event);
}
