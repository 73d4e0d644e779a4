// The access-record page: its set-up on first activation, the condition lists and their reset, the
// department popup, the advanced conditions, the busy dialog, notifications and device changes.
#include "ACS/ACSLogManager/acslogmanagerwidget.h"

#include <QPixmap>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QTimer>

#include "ACS/ACSLogManager/attendancedeptree.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/waitingwidget.h"
#include "acseventcodes.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vocombobox.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
constexpr int kAccessControllerType = 12;
constexpr int kArrowFrame = 18;
// Height the table gains over the placeholder while the advanced conditions are hidden.
constexpr int kAdvancedRowsHeight = 60;
const int kColumnWidths[] = {180, 110, 110, 110, 130, 90, 190, 100, 90};
} // namespace

ACSLogManagerWidget::ACSLogManagerWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    SetupUi();
}

ACSLogManagerWidget::~ACSLogManagerWidget()
{
    StopCurrentExtraction();
    if (m_services.accessControl)
        m_services.accessControl->RemoveObserver(this);
    if (m_services.deviceManager)
        m_services.deviceManager->RemoveObserver(this);
    delete m_pTalTableView;
    m_pTalTableView = nullptr;
    delete m_pProxyModel;
    delete m_pModel;
    delete m_pDepTree;
    delete m_pWaiting;
    delete m_pLinkRecordPlayer;
}

void ACSLogManagerWidget::Init()
{
    if (m_pTalTableView)
        return;
    m_pTalTableView = new MeridComponent::TalTableView(this);
    m_pTalTableView->setObjectName(QStringLiteral("m_pTalTableView"));
    InitConnections();
    InitTable();
    SetDefaultTimeRange();
    HideAdvancedConditions();
    ResetConditions();
    connect(cmbController, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ACSLogManagerWidget::OnSelControllerCboItem);

    cmbDepartment->setEditable(true);
    cmbDepartment->insertItem(0, tr("All"));
    cmbDepartment->insertItem(1, tr("Dep"));
    cmbDepartment->setCurrentIndex(0);
    connect(cmbDepartment, QOverload<int>::of(&QComboBox::activated), this,
            &ACSLogManagerWidget::OnCurrentIndexChangedLogType);

    for (const int code : ACSOpenMethodCodes)
        cmbVerityType->addItem(GetOpenMethodName(code), code);
    cmbOutState->addItems({tr("All"), tr("In"), tr("Out")});
    cmbAlarm->addItems({tr("All"), tr("Alarm"), tr("Normal"), tr("Unnormal")});
    connect(cmbAlarm, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ACSLogManagerWidget::OnSelAlarmCboItem);

    connect(btnRestore, &QPushButton::clicked, this, &ACSLogManagerWidget::OnClickRestore);
    connect(m_btnQuery, &QPushButton::clicked, this, &ACSLogManagerWidget::OnClickQuery);
    connect(m_btnExport, &QPushButton::clicked, this, &ACSLogManagerWidget::OnClickExport);

    m_pDepTree = new AttendanceDepTree(m_services.personStore, this);
    m_pDepTree->hide();
    m_pDepTree->setWindowFlags(Qt::Popup);
    connect(m_pDepTree, &AttendanceDepTree::SignalClickDepItem, this, &ACSLogManagerWidget::OnClickDepTreeItem);
    connect(btnHigSearch, &QPushButton::clicked, this, &ACSLogManagerWidget::OnClickHigSearch);

    cmbCardType->addItem(tr("All"));
    for (const char* name : {QT_TRANSLATE_NOOP("QObject", "Normal Card"), QT_TRANSLATE_NOOP("QObject", "VIP Card"),
                             QT_TRANSLATE_NOOP("QObject", "Visitor Card"), QT_TRANSLATE_NOOP("QObject", "Patrol Card"),
                             QT_TRANSLATE_NOOP("QObject", "Blacklist Card"),
                             QT_TRANSLATE_NOOP("QObject", "Intimidate Card")})
        cmbCardType->addItem(QCoreApplication::translate("QObject", name));
    cmbCardType->setCurrentIndex(0);

    SetArrowImages(QStringLiteral("./Skin/theme1/ACS/PTZ-pull.png"));
    if (m_services.accessControl)
        m_services.accessControl->AddObserver(this);
    if (m_services.deviceManager)
        m_services.deviceManager->AddObserver(this);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("ACSLogManagerWidget.css"), QStringLiteral("theme1/ACS"));
    // The first showing lays the table over its place.
    if (isVisible()) {
        m_pTalTableView->show();
        resizeEvent(nullptr);
    }
}

void ACSLogManagerWidget::InitConnections()
{
    m_pWaiting = new WaitingWidget(this);
    m_pWaiting->hide();
    connect(this, &ACSLogManagerWidget::SignalStopWaiting, this, &ACSLogManagerWidget::OnStopWaiting);
    connect(this, &ACSLogManagerWidget::SignalNotification, this, &ACSLogManagerWidget::OnNotification);
    connect(this, &ACSLogManagerWidget::SignalUpdateDevChk, this, &ACSLogManagerWidget::OnUpdateDevChk);
    InitDrawConnections();
}

void ACSLogManagerWidget::DefaultTimeRange(const QDate& today, QDateTime& start, QDateTime& end)
{
    end = QDateTime(today, QTime(23, 59, 59));
    // A month without today's day number starts on its last day.
    start = QDateTime(today.addMonths(-1), QTime(0, 0, 0));
    // A month back to the day's end can be a day longer than a query may span: the query would refuse the
    // range it was given. It then starts at the first midnight that keeps it within the span.
    if (start.msecsTo(end) > kLongestRangeMs)
        start = QDateTime(end.addMSecs(-kLongestRangeMs).date().addDays(1), QTime(0, 0, 0));
}

void ACSLogManagerWidget::SetDefaultTimeRange()
{
    QDateTime start;
    QDateTime end;
    DefaultTimeRange(QDate::currentDate(), start, end);
    dateTime->SetSelDate(start, end);
    dateTime->SetRestrcitDateRange(31);
}

void ACSLogManagerWidget::ResetConditions()
{
    SetDefaultTimeRange();
    m_uDepID = 0;
    cmbCardType->setCurrentIndex(0);
    lineEditPersonName->clear();
    lineEditCardNo->clear();
    cmbVerityType->setCurrentIndex(0);
    cmbOutState->setCurrentIndex(0);
    cmbDepartment->setCurrentIndex(0);
    if (cmbDepartment->count() > 0)
        cmbDepartment->setEditText(cmbDepartment->itemText(0));

    cmbController->clear();
    cmbController->insertItem(0, tr("All"), qlonglong(0));
    cmbEvent->clear();
    LabQuerySize->clear();
    if (MeridLogic::IDeviceManager* devices = m_services.deviceManager) {
        std::vector<int64_t> ids;
        devices->GetAllDevices(ids);
        for (const int64_t id : ids) {
            MeridLogic::TabDevice_t info;
            if (devices->GetDeviceType(id) == kAccessControllerType && devices->GetDeviceInfo(id, info) == 0)
                cmbController->addItem(QString::fromStdString(info.m_name), qlonglong(id));
        }
    }
    cmbDoor->clear();
    cmbAlarm->setCurrentIndex(0);
    cmbEvent->clear();
}

void ACSLogManagerWidget::OnClickRestore()
{
    ResetConditions();
}

void ACSLogManagerWidget::OnUpdateDevChk()
{
    ResetConditions();
}

void ACSLogManagerWidget::OnSelControllerCboItem(int index)
{
    cmbDoor->clear();
    cmbDoor->setEditText(QString());
    if (index == 0)
        return;
    cmbDoor->insertItem(0, tr("All"), qlonglong(0));
    if (index < 0)
        return;
    m_iCurController = cmbController->itemData(index).toLongLong();
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    MeridLogic::TabDevice_t info;
    if (!devices || devices->GetDeviceInfo(m_iCurController, info) != 0)
        return;
    MeridModel::ACSTreeModelExpand* tree = m_services.treeExpand;
    const bool expanded = tree && tree->DeviceIsInExpandList(m_iCurController);
    for (const int64_t channelId : info.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) != 0 || channel.m_kind != MeridLogic::ChannelDoor)
            continue;
        if (!expanded || tree->IsExitsDoor(m_iCurController, channel.m_number))
            cmbDoor->addItem(QString::fromStdString(channel.m_name), qlonglong(channel.m_id));
    }
}

void ACSLogManagerWidget::OnSelAlarmCboItem(int index)
{
    cmbEvent->clear();
    switch (index) {
    case 1:
        for (const int code : ACSAlarmEventCodes)
            cmbEvent->addItem(GetAlarmEventName(code), code);
        break;
    case 2:
        for (const int code : ACSNormalEventCodes)
            cmbEvent->addItem(GetOpenEventName(code), code);
        break;
    case 3:
        for (const int code : ACSUnnormalEventCodes)
            cmbEvent->addItem(GetFailureEventName(code), code);
        break;
    default:
        break;
    }
}

void ACSLogManagerWidget::OnCurrentIndexChangedLogType(int index)
{
    if (index == 0) {
        m_uDepID = 0;
        cmbDepartment->setEditText(cmbDepartment->currentText());
        return;
    }
    if (index == 1 && m_pDepTree) {
        m_pDepTree->setFixedSize(cmbDepartment->width(), 200);
        m_pDepTree->move(cmbDepartment->mapToGlobal(QPoint(0, 0)) + QPoint(0, cmbDepartment->height()));
        m_pDepTree->show();
    }
}

void ACSLogManagerWidget::OnClickDepTreeItem(ulong uDepID)
{
    m_uDepID = uint(uDepID);
    if (m_pDepTree)
        m_pDepTree->hide();
    if (MeridModel::ACSUserDataManager* persons = m_services.personStore)
        cmbDepartment->setEditText(persons->ChangeDepStuToString(persons->GetDepartmentByDepID(qint64(uDepID))));
}

QList<QWidget*> ACSLogManagerWidget::AdvancedConditions() const
{
    return {label_2,   label_3,    label_7,  label_8,  label_9,       label_10,    cmbDepartment,
            lineEditPersonName, cmbAlarm, cmbEvent, cmbVerityType, cmbOutState, cmbCardType, label_13};
}

void ACSLogManagerWidget::HideAdvancedConditions()
{
    for (QWidget* control : AdvancedConditions())
        control->hide();
    if (m_pTalTableView)
        m_pTalTableView->setGeometry(tablewidget->geometry().adjusted(0, -kAdvancedRowsHeight, 0, 0));
}

void ACSLogManagerWidget::ShowAdvancedConditions()
{
    for (QWidget* control : AdvancedConditions())
        control->show();
    if (m_pTalTableView)
        m_pTalTableView->setGeometry(tablewidget->geometry());
}

void ACSLogManagerWidget::OnClickHigSearch()
{
    if (m_bAdvancedHidden) {
        ShowAdvancedConditions();
        SetArrowImages(QStringLiteral("./Skin/theme1/ACS/PTZ-raise.png"));
        m_bAdvancedHidden = false;
    } else {
        HideAdvancedConditions();
        SetArrowImages(QStringLiteral("./Skin/theme1/ACS/PTZ-pull.png"));
        m_bAdvancedHidden = true;
    }
}

void ACSLogManagerWidget::SetArrowImages(const QString& file)
{
    QPixmap strip;
    strip.load(file, "PNG");
    QPixmap frames[4];
    for (int i = 0; i < 4; ++i)
        frames[i] = strip.isNull() ? QPixmap() : strip.copy(i * kArrowFrame, 0, kArrowFrame, kArrowFrame);
    btnHigSearch->setFixedSize(kArrowFrame, kArrowFrame);
    btnHigSearch->SetPixmaps(frames[0], frames[1], frames[2], frames[3], QPixmap());
}

void ACSLogManagerWidget::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    if (!m_pTalTableView)
        return;
    m_pTalTableView->setGeometry(tablewidget->geometry());
    for (int column = 0; column < int(sizeof(kColumnWidths) / sizeof(kColumnWidths[0])); ++column)
        m_pTalTableView->SetColumnWidth(column, kColumnWidths[column]);
}

void ACSLogManagerWidget::OnStopWaiting(bool bStop)
{
    if (!m_pWaiting)
        return;
    m_bBusyWanted = !bStop;
    if (bStop) {
        m_pWaiting->StopWaiting(true);
        return;
    }
    // A stage's start often arrives while the previous stage's wait is still winding down, whose loop would
    // refuse a second one: the busy dialog starts once that has ended, unless it was stopped meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (m_bBusyWanted && m_pWaiting && !m_pWaiting->IsWaiting())
            m_pWaiting->StartWaiting();
    });
}

void ACSLogManagerWidget::OnNotification(QString strTitle, QString strContext, int eType)
{
    if (m_services.notify)
        m_services.notify(strTitle, strContext, eType);
}
