/*
 * Builds the flow report page, clears its result and reacts to mouse clicks on its period and
 * contrast boxes. The constructor sets up the widgets, takes the chart and table pointers from
 * them and runs InitForm, which fills the combos, creates the popups and then connects signals to
 * slots. A shown result is spread over shared state: chart lines, the chip list, the value
 * extremes, the table rows and the queries. ClearResult resets these together, because other
 * methods match chips to chart lines and to contrast queries by their position in the lists.
 */
#include "FormView/FlowStatistics/flowstatisticsform.h"

#include <QDate>
#include <QDebug>
#include <QEvent>
#include <QLineEdit>
#include <QMetaType>
#include <QPixmap>
#include <QTime>

#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/lineinfo.h"
#include "FormView/FlowStatistics/reportpageparts.h"
#include "FormView/IOTReport/qcomboxdevtree.h"
#include "View/Common/waitingwidget.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxcalendarex.h"
#include "ui_flowstatisticsform.h"

FlowStatisticsForm::FlowStatisticsForm(MeridLogic::IDeviceManager* devices, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::FlowStatisticsForm)
    , m_pDevices(devices)
{
    // The three pointers below come out of ui, so setupUi has to run first; InitForm hands the
    // charts on, so it comes last.
    ui->setupUi(this);
    m_pLineChart = ui->lineChart;
    m_pBarChart = ui->barChart;
    m_pTableView = ui->tableFlowStatistics;
    InitForm();
}

FlowStatisticsForm::~FlowStatisticsForm()
{
    // Deleting a child widget also takes it off its parent's list, so the QWidget destructor does
    // not delete it a second time. Deleting ui frees just the structure of pointers; the widgets
    // it names go with the form as their parent.
    delete m_pWaitingWidget;
    m_pWaitingWidget = nullptr;
    delete m_pTableModel;
    m_pTableModel = nullptr;
    delete ui;
}

void FlowStatisticsForm::InitForm()
{
    m_pWaitingWidget = new WaitingWidget(this);
    m_pWaitingWidget->SetTimeout(120);
    m_pWaitingWidget->SetEscapeEnabled(false);
    connect(m_pWaitingWidget, &WaitingWidget::sgnUnNormalExit, this, &FlowStatisticsForm::OnQueryFailed);

    // The combos are filled before their signals are connected: the first addItems moves the index
    // from -1 to 0, which would otherwise run handlers on a half-built page. The order of the
    // entries counts, as the line drawing tests This Year by its index, 2.
    ui->cmbDateTime->addItems({tr("Today"), tr("This Month"), tr("This Year"), tr("Optional")});
    SetUpPeriodEdit(ui->cmbDateTime, this, true);
    FillHourCombos(ui->cmbTimeFrom, ui->cmbTimeTo);

    m_pDateCalendar = NewPopupCalendar(this);
    m_pContrastCalendar = NewPopupCalendar(this);

    ui->wgtScreen->hide();
    ui->wgtContrast->hide();
    ui->cmbImageType->addItems({tr("Line"), tr("Histogram")});
    ui->cmbScreen->addItems({tr("All"), tr("Enter"), tr("Exit")});
    ui->wgtTatalNum->hide();
    ui->btnContrast->show();
    ui->btnContrast->setToolTip(tr("Turn On"));
    for (MyFlowStatisticsInfo* chip : {ui->wgt1, ui->wgt2, ui->wgt3, ui->wgt4, ui->wgt5, ui->wgt6})
        chip->hide();

    ui->cmbContrastType->addItems({tr("Channel"), tr("Time")});
    ui->lblChannel->setText(tr("Channel Selection:"));
    ui->cmbChannelTime->installEventFilter(this);
    SetUpPeriodEdit(ui->cmbChannelTime, this, true);
    m_pContrastDevTree = NewPopupPicker(m_pDevices, ui->cmbChannelTime, this);

    SetUpReportCharts(m_pLineChart, m_pBarChart);
    InitTable();
    LoadDefaultPicture(ui->lblPic);

    // Lets LineInfo pass through queued connections under that name.
    qRegisterMetaType<LineInfo>("LineInfo");

    connect(ui->cmbDateTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FlowStatisticsForm::OnDateTimeFromToChanged);
    // currentIndexChanged stays silent when the operator picks the entry already shown, and
    // activated reports that too, so Optional can be chosen again. Picking a different entry emits
    // both, so the slot has to bear running twice.
    connect(ui->cmbDateTime, QOverload<int>::of(&QComboBox::activated), this,
            &FlowStatisticsForm::OnDateTimeFromToChanged);
    connect(m_pDateCalendar, &LXGUI::LXCalendarEx::SgnDateTimeChanged, this, &FlowStatisticsForm::OnCalendarDateChanged);
    connect(m_pDateCalendar, &LXGUI::LXCalendarEx::SgnCalendarHide, this, &FlowStatisticsForm::OnCloseDate);
    connect(m_pContrastCalendar, &LXGUI::LXCalendarEx::SgnDateTimeChanged, this, &FlowStatisticsForm::OnContrastByTimeOK);
    connect(m_pContrastCalendar, &LXGUI::LXCalendarEx::SgnCalendarHide, this, &FlowStatisticsForm::OnCloseDate);
    connect(ui->cmbImageType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FlowStatisticsForm::OnImageTypeChanged);
    connect(ui->cmbScreen, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FlowStatisticsForm::OnScreenChanged);
    connect(ui->btnContrast, &LXGUI::LXSwitchButton::toggled, this, &FlowStatisticsForm::OnContrast);
    connect(ui->cmbContrastType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FlowStatisticsForm::OnContrastTypeChanged);
    connect(m_pContrastDevTree, &QComboxDevTree::sgnOK, this, &FlowStatisticsForm::OnContrastDevTree);
    connect(this, &FlowStatisticsForm::SignalShowFlowInfo, this, &FlowStatisticsForm::OnShowFlowInfo);
    connect(this, &FlowStatisticsForm::SignalAddLine, this, &FlowStatisticsForm::OnAddLine);
    connect(this, &FlowStatisticsForm::SignalInsertFlowTable, this, &FlowStatisticsForm::OnInsertFlowTable);

    // No index changes after the connections are made, so the start state, default picture and
    // period Today, is set by direct calls.
    ShowDefaultPicture();
    OnDateTimeFromToChanged(0);
}

void FlowStatisticsForm::ShowDefaultPicture()
{
    m_pLineChart->hide();
    m_pBarChart->hide();
    ui->wgtTatalNum->hide();
    ui->wgtPic->show();
}

void FlowStatisticsForm::ClearResult()
{
    m_pLineChart->clearChartData();
    m_pBarChart->clearChartData();
    // DrawFlowLine carries the extremes on from line to line; without this reset the old peak
    // would go into the scale of the next result.
    m_fMinValue = 0;
    m_fMaxValue = 0;
    HideLineInfos();
    m_pTableView->hide();
    if (m_pTableModel)
        m_pTableModel->removeRows(0, m_pTableModel->rowCount());
    // The queries go last, when the lines and chips drawn from them are gone. A null m_pCurQuery
    // then tells the contrast and drawing methods that there is no result.
    qDeleteAll(m_listContrastQuery);
    m_listContrastQuery.clear();
    delete m_pCurQuery;
    m_pCurQuery = nullptr;
}

void FlowStatisticsForm::HideLineInfos()
{
    for (MyFlowStatisticsInfo* chip : m_listInfo) {
        chip->hide();
        // Chips are hidden and reused, not deleted. Without the disconnect, a chip connected again
        // later would call OnRemoveLine once per connection.
        disconnect(chip, &MyFlowStatisticsInfo::sgnClickClose, this, &FlowStatisticsForm::OnRemoveLine);
    }
    m_listInfo.clear();
}

bool FlowStatisticsForm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == ui->cmbChannelTime || watched == ui->cmbChannelTime->lineEdit())
        && event->type() == QEvent::MouseButtonPress)
        OnChannelTimePress();
    else if (watched == ui->cmbDateTime->lineEdit() && event->type() == QEvent::MouseButtonRelease)
        ui->cmbDateTime->showPopup();
    // The base class returns false, so the event still reaches the watched widget after the
    // reaction above.
    return QWidget::eventFilter(watched, event);
}

void FlowStatisticsForm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}

void FlowStatisticsForm::OnChannelTimePress()
{
    // The flag flips on each press, and a picker opens only on the change to true. From false, a
    // press opens one; ContrastTypeChanged then clears the flag if OpenContrastPicker returned
    // true, so the next press opens again. If the flag stayed true, the next press just flips it
    // back.
    m_bChannelTimeOpen = !m_bChannelTimeOpen;
    const int index = ui->cmbContrastType->currentIndex();
    qDebug("OnChannelTimePress: %d \n", m_bChannelTimeOpen ? 1 : 0);
    if (m_bChannelTimeOpen)
        ContrastTypeChanged(index);
}
