// The IoT report's readings: kept in arrival order, listed a page at a time, played back per row.
#include "FormView/IOTReport/iotreport.h"

#include <QStandardItemModel>

#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "AlarmCtrl/qalarmeventplayer.h"
#include "FormView/IOTReport/iotreportform.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/qlinechart.h"
#include "meridcomponent/taltableview.h"

namespace {
// Holds the readings in m_listSensorData and shows one page of them in the table model.
// OnUpdateSensorDataList filters a batch, then UpdateSensorData stores it, refreshes the chart
// lines and the page, and sets the value axis. Paging rebuilds the model's rows from the list
// through FillRows and AddTableRow, so a row number on a page is not a position in the list. The
// row's button therefore carries the position, and OnClickListRecordBtn uses it to find the
// reading to play.
const int kPlayBackColumn = 7;
const char kRowProperty[] = "iotReading";

// Access point, type and key together identify a sensor; the name is not compared. UpdateLines
// applies the same test, so a reading kept here also matches there.
bool SameSensor(const OrbSdk::OrbSensorInfo_t& sensor, const OrbSdk::OrbSensorData_t& reading)
{
    return sensor.nAccessPoint == reading.nAccessPoint && sensor.nSensorType == reading.nSensorType
           && sensor.nKey == reading.nKey;
}
} // namespace

// Takes the type code stored in a reading or sensor, not the combo index 0 or 1 that OnTypeChanged
// receives.
QString IOTReport::TypeText(int type)
{
    if (type == 11)
        return tr("TempSensor");
    if (type == 12)
        return tr("HumiditySensor");
    return tr("Unknown");
}

QString IOTReport::StatusText(int status)
{
    switch (status) {
    case 0:
        return tr("Normal");
    case 1:
        return tr("High temperature");
    case 2:
        return tr("Low temperature");
    case 3:
        return tr("High humidity");
    case 4:
        return tr("Low humidity");
    default:
        return tr("Unknown");
    }
}

void IOTReport::OnUpdateSensorDataList(std::vector<OrbSdk::OrbSensorData_t> readings)
{
    // Readings of no sensor of the list belong to nothing this page shows.
    std::vector<OrbSdk::OrbSensorData_t> kept;
    kept.reserve(readings.size());
    for (OrbSdk::OrbSensorData_t& reading : readings) {
        for (const OrbSdk::OrbSensorInfo_t& sensor : m_listSensorInfo) {
            if (SameSensor(sensor, reading)) {
                kept.push_back(std::move(reading));
                // Needed after the move: a second matching sensor would otherwise add the emptied
                // reading again.
                break;
            }
        }
    }
    UpdateSensorData(kept);
}

void IOTReport::UpdateSensorData(const std::vector<OrbSdk::OrbSensorData_t>& readings)
{
    // An empty batch, or one whose readings were all filtered out, leaves the picture, list and
    // chart as they are.
    if (readings.empty())
        return;
    IOTReportForm* ui = m_pForm;
    ui->wgtPic->hide();
    const bool list = ui->cmbDisplayType->currentIndex() == 0;
    ui->ptvDataTablelist->setVisible(list);
    ui->lineChart->setVisible(!list);
    const int perPage = ui->ptvDataTablelist->GetNumOfOnePage();
    for (const OrbSdk::OrbSensorData_t& reading : readings) {
        m_listSensorData.append(reading);
        if (m_pDataModel->rowCount() < perPage)
            AddTableRow(m_listSensorData.size() - 1);
    }
    UpdateLines(readings);
    OnPerPage(std::max(1, ui->ptvDataTablelist->GetCurPage()));
    // Comes after UpdateLines, which widens the range that this turns into the axis.
    SetValueAxis();
}

void IOTReport::AddTableRow(int position)
{
    const OrbSdk::OrbSensorData_t& reading = m_listSensorData.at(position);
    const int row = m_pDataModel->rowCount();
    m_pDataModel->insertRow(row);
    const QStringList cells{
        QDateTime::fromSecsSinceEpoch(reading.nTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
        QString::number(reading.nAccessPoint),
        TypeText(reading.nSensorType),
        QString::fromLocal8Bit(reading.strPositionName.c_str()),
        QString::number(reading.nValue),
        StatusText(reading.nStatus),
        QString::number(reading.nPreviewChannel)};
    for (int column = 0; column < cells.size(); ++column)
        m_pDataModel->setData(m_pDataModel->index(row, column), cells.at(column), Qt::EditRole);
    LXGUI::LXTableView* view = m_pForm->ptvDataTablelist->GetQtableview();
    // A reading without a positive preview channel has nothing to play, so its row gets no button.
    if (reading.nPreviewChannel <= 0 || view == nullptr)
        return;
    auto* button = new ACSListOperationBtn(this, 3);
    button->GetFirstButton()->setProperty(kRowProperty, position);
    connect(button->GetFirstButton(), &QPushButton::clicked, this, &IOTReport::OnClickListRecordBtn);
    // The view shows the proxy, so the source index must be mapped before a widget can be set on
    // it. The button goes in the column after the seven text cells, and the view takes ownership
    // of it.
    view->setIndexWidget(m_pDataProxy->mapFromSource(m_pDataModel->index(row, kPlayBackColumn)), button);
}

// Both ends are clamped to the list: with 45 readings and 20 per page, page 3 asks for 40 to 59
// and gets 40 to 44. A start past the end leaves the table empty.
void IOTReport::FillRows(int first, int count)
{
    m_pDataModel->removeRows(0, m_pDataModel->rowCount());
    const int last = std::min(m_listSensorData.size(), first + count);
    for (int position = std::max(0, first); position < last; ++position)
        AddTableRow(position);
}

// Reads the page size back from the table instead of using the argument, and returns to page 1,
// since the old page number may not exist under a new size.
void IOTReport::OnPerPage(int /*count*/)
{
    MeridComponent::TalTableView* paged = m_pForm->ptvDataTablelist;
    FillRows(0, paged->GetNumOfOnePage());
    paged->SetCurPage(1);
    UpdateTotalPages(m_listSensorData.size());
}

void IOTReport::OnPage(int page)
{
    const int perPage = m_pForm->ptvDataTablelist->GetNumOfOnePage();
    FillRows((page - 1) * perPage, perPage);
}

void IOTReport::UpdateTotalPages(int count)
{
    // The lower bound of 1 guards the division. The count is rounded up: 45 readings at 20 per
    // page make 2 + 1 = 3 pages, 40 make 2, and none make 0.
    const int perPage = std::max(1, m_pForm->ptvDataTablelist->GetNumOfOnePage());
    m_pForm->ptvDataTablelist->SetTotalPage(count / perPage + (count % perPage != 0 ? 1 : 0));
}

void IOTReport::OnClickListRecordBtn()
{
    // The reading's preview channel from the device's record, around the reading's time.
    const QVariant position = sender() != nullptr ? sender()->property(kRowProperty) : QVariant();
    // The property is invalid when no button sent the call, and the list may have become shorter
    // since the button was made.
    if (!position.isValid() || position.toInt() < 0 || position.toInt() >= m_listSensorData.size())
        return;
    const OrbSdk::OrbSensorData_t& reading = m_listSensorData.at(position.toInt());
    if (reading.nPreviewChannel <= 0)
        return;
    // The channel part counts from 0 while the reading's counts from 1: device 5 with preview
    // channel 3 gives 5$1$0$2.
    const QString channelId = QStringLiteral("%1$1$0$%2").arg(m_nDeviceId).arg(reading.nPreviewChannel - 1);
    // The player is created on the first click and reused afterwards; the page is its parent.
    if (m_pPlayer == nullptr) {
        m_pPlayer = new QAlarmEventPlayer(this);
        m_pPlayer->hide();
    }
    // Passing both values to one arg() call fills the places in a single pass, so a percent sign
    // in the sensor's name is not taken for a place marker.
    const QString title = QStringLiteral("%1 %2").arg(QString::fromLocal8Bit(reading.strPositionName.c_str()),
                                                      TypeText(reading.nSensorType));
    m_pPlayer->SetAlarmInfo(channelId, QString(), QDateTime::fromSecsSinceEpoch(reading.nTime), title);
    m_pPlayer->StartOnDeviceRecord();
    m_pPlayer->exec();
}
