#include "FormView/FlowStatistics/passengerstatisticsform.h"

#include <QDate>
#include <QDebug>
#include <QEvent>
#include <QLineEdit>

#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportpageparts.h"
#include "FormView/IOTReport/qcomboxdevtree.h"
#include "View/Common/waitingwidget.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxcalendarex.h"
#include "ui_passengerstatisticsform.h"

PassengerStatisticsForm::PassengerStatisticsForm(MeridLogic::IDeviceManager* devices, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::PassengerStatisticsForm)
    , m_pDevices(devices)
{
    ui->setupUi(this);
    m_pLineChart = ui->lineChart;
    m_pBarChart = ui->barChart;
    m_pTableView = ui->tablePassengerStatistics;
    InitForm();
}

PassengerStatisticsForm::~PassengerStatisticsForm()
{
    delete m_pWaitingWidget;
    m_pWaitingWidget = nullptr;
    delete m_pCurQuery;
    m_pCurQuery = nullptr;
    delete m_pTableModel;
    m_pTableModel = nullptr;
    delete ui;
}

void PassengerStatisticsForm::InitForm()
{
    m_pWaitingWidget = new WaitingWidget(this);
    m_pWaitingWidget->SetTimeout(60);
    m_pWaitingWidget->SetEscapeEnabled(false);
    connect(m_pWaitingWidget, &WaitingWidget::sgnUnNormalExit, this, &PassengerStatisticsForm::OnQueryFailed);

    ui->lbl_Hint->hide();
    ui->cmb_Time->addItems({tr("Today"), tr("This Month"), tr("Optional")});
    ui->cmb_Time->setEditable(true);
    m_pDateCalendar = NewPopupCalendar(this);
    SetUpPeriodEdit(ui->cmb_Time, this, true);

    // The operator may type into this one.
    ui->cmb_ChannelTime->installEventFilter(this);
    SetUpPeriodEdit(ui->cmb_ChannelTime, this, false);
    m_pContrastDevTree = NewPopupPicker(m_pDevices, ui->cmb_ChannelTime, this);
    m_pContrastCalendar = NewPopupCalendar(this);

    ui->cmb_Screen->addItems({tr("All"), tr("Beyond Stay Time"), tr("Within Stay Time")});
    ui->lbl_Contrast->hide();
    ui->btn_Contrast->setToggle(false);
    ui->btn_Contrast->hide();
    ui->cmb_ContrastType->addItems({tr("Channel"), tr("Time")});
    ui->lbl_Channel->setText(tr("Channel Selection:"));
    ui->wgt_Contrast->hide();
    ui->cmb_StayTime->addItems({tr("5s"), tr("30s"), tr("60s")});

    FillHourCombos(ui->cmb_TimeFrom, ui->cmb_TimeTo);
    SetUpReportCharts(m_pLineChart, m_pBarChart);
    InitTable();
    ui->cmb_ImageType->addItems({tr("Line"), tr("Histogram")});
    for (MyFlowStatisticsInfo* chip : {ui->wgt1, ui->wgt2, ui->wgt3, ui->wgt4, ui->wgt5, ui->wgt6})
        chip->hide();
    LoadDefaultPicture(ui->lbl_Pic);

    connect(ui->cmb_Time, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PassengerStatisticsForm::OnDateTimeFromToChanged);
    connect(ui->cmb_Time, QOverload<int>::of(&QComboBox::activated), this,
            &PassengerStatisticsForm::OnDateTimeFromToChanged);
    connect(m_pDateCalendar, &LXGUI::LXCalendarEx::SgnDateTimeChanged, this,
            &PassengerStatisticsForm::OnCalendarDateChanged);
    connect(m_pDateCalendar, &LXGUI::LXCalendarEx::SgnCalendarHide, this, &PassengerStatisticsForm::OnCloseDate);
    connect(ui->cmb_StayTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PassengerStatisticsForm::OnStayTimeChanged);
    connect(ui->cmb_ImageType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PassengerStatisticsForm::OnImageTypeChanged);
    connect(this, &PassengerStatisticsForm::SignalShowFlowInfo, this, &PassengerStatisticsForm::OnShowFlowInfo);
    connect(this, &PassengerStatisticsForm::SignalAddLine, this, &PassengerStatisticsForm::OnAddLine);
    connect(ui->btn_Contrast, &LXGUI::LXSwitchButton::toggled, this, &PassengerStatisticsForm::OnContrast);
    connect(ui->cmb_ContrastType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PassengerStatisticsForm::OnContrastTypeChanged);
    connect(m_pContrastDevTree, &QComboxDevTree::sgnOK, this, &PassengerStatisticsForm::OnContrastDevTree);
    connect(m_pContrastCalendar, &LXGUI::LXCalendarEx::SgnDateTimeChanged, this,
            &PassengerStatisticsForm::OnContrastByTimeOK);
    connect(m_pContrastCalendar, &LXGUI::LXCalendarEx::SgnCalendarHide, this, &PassengerStatisticsForm::OnCloseDate);
    connect(ui->cmb_Screen, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PassengerStatisticsForm::OnScreenChanged);
    connect(this, &PassengerStatisticsForm::SignalInsertFlowTable, this, &PassengerStatisticsForm::OnInsertFlowTable);

    ShowDefaultPicture();
    OnDateTimeFromToChanged(0);
}

void PassengerStatisticsForm::ShowDefaultPicture()
{
    m_pLineChart->hide();
    m_pBarChart->hide();
    ui->wgtPic->show();
}

void PassengerStatisticsForm::ClearResult()
{
    m_pLineChart->clearChartData();
    m_pBarChart->clearChartData();
    m_fMaxValue = 0;
    m_fMinValue = 0;
    m_fFirstMin = 0;
    m_fFirstMax = 0;
    m_fSecondMin = 0;
    m_fSecondMax = 0;
    HideLineInfos();
    // The rows stay until the table is filled again.
    m_pTableView->hide();
    qDeleteAll(m_listContrastQuery);
    m_listContrastQuery.clear();
    delete m_pCurQuery;
    m_pCurQuery = nullptr;
}

void PassengerStatisticsForm::HideLineInfos()
{
    for (MyFlowStatisticsInfo* chip : m_listInfo) {
        chip->hide();
        disconnect(chip, &MyFlowStatisticsInfo::sgnClickClose, this, &PassengerStatisticsForm::OnRemoveLine);
    }
    m_listInfo.clear();
}

bool PassengerStatisticsForm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == ui->cmb_ChannelTime || watched == ui->cmb_ChannelTime->lineEdit())
        && event->type() == QEvent::MouseButtonPress)
        OnChannelTimePress();
    else if (watched == ui->cmb_Time->lineEdit() && event->type() == QEvent::MouseButtonRelease)
        ui->cmb_Time->showPopup();
    return QWidget::eventFilter(watched, event);
}

void PassengerStatisticsForm::OnChannelTimePress()
{
    m_bChannelTimeOpen = !m_bChannelTimeOpen;
    const int index = ui->cmb_ContrastType->currentIndex();
    qDebug("OnChannelTimePress: %d \n", m_bChannelTimeOpen ? 1 : 0);
    if (m_bChannelTimeOpen)
        ContrastTypeChanged(index);
}
