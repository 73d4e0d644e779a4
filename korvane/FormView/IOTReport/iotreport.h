#pragma once

#include <map>
#include <vector>

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QRandomGenerator>
#include <QWidget>

#include "meridcomponent/chartdata.h"
#include "orbsdk/orbsdksensormsg.h"

class QAlarmEventPlayer;
class QListSortFilterProxyModel;
class QModelIndex;
class QStandardItemModel;
class WaitingWidget;
struct IOTReportForm;
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class GroupTreeModel;
}
namespace OrbSdk {
class IORBSDKDataQuery;
class IORBSDKEntity;
}

Q_DECLARE_METATYPE(std::vector<OrbSdk::OrbSensorData_t>)
Q_DECLARE_METATYPE(std::vector<OrbSdk::OrbSensorInfo_t>)

// The IoT sensor report (module 9): the temperature and humidity readings of the sensors of a device of
// type 17 or 2, queried by access point, type, status and period, shown as a paged list or as one chart
// line per named sensor, exported as a workbook or a chart picture.
//
// The SDK answers on its own thread; the callback only copies what a message carries into queued signals,
// so both lists change on the GUI thread alone.
class IOTReport : public QWidget
{
    Q_OBJECT
public:
    // devices: the tree and the access points; sdk: module 101, which may be missing (a query then fails).
    IOTReport(MeridLogic::IDeviceManager* devices, OrbSdk::IORBSDKEntity* sdk, QWidget* parent = nullptr);
    ~IOTReport() override;

    IOTReportForm* Form() const { return m_pForm; }
    MeridComponent::GroupTreeCtrl* GroupTree() const { return m_pGroupTreeCtrl; }
    WaitingWidget* Waiting() const { return m_pWaiting; }
    QAlarmEventPlayer* Player() const { return m_pPlayer; }
    const QList<OrbSdk::OrbSensorInfo_t>& SensorInfos() const { return m_listSensorInfo; }
    const QList<OrbSdk::OrbSensorData_t>& SensorData() const { return m_listSensorData; }
    QStandardItemModel* DataModel() const { return m_pDataModel; }
    qint64 DeviceId() const { return m_nDeviceId; }

    // The slot points of one sensor's readings (in time order) over the period: each slot shows the
    // reading nearest its centre. A period under a minute is one slot.
    static QList<MeridComponent::lineChartPoint> BuildLinePoints(const QList<OrbSdk::OrbSensorData_t>& readings,
                                                                 const QDateTime& begin, const QDateTime& end);
    // The value axis for the range drawn: the tick step, the lowest and the highest value.
    static void ValueAxis(float minValue, float maxValue, int* step, double* low, double* high);
    static QString TypeText(int type);
    static QString StatusText(int status);

signals:
    void SignalQueryFinish(int result);
    // The sensor list of a device, as the device answered; deviceId names that device.
    void SignalUpdateSensorDeviceList(qint64 deviceId, int result, std::vector<OrbSdk::OrbSensorInfo_t> sensors);
    void SignalSensorDataBegin(int result);
    void SignalUpdateSensorDataList(std::vector<OrbSdk::OrbSensorData_t> readings);

public slots:
    void OnQuery();
    void OnExport();
    void OnQueryFinish(int result);
    void OnGroupTreeClick(const QModelIndex& index, int button);
    void OnDisplayTypeChanged(int index);
    void OnTypeChanged(int index);
    void OnUpdatePoint(int line, int point, qreal value);
    void OnUpdateSensorDeviceList(qint64 deviceId, int result, std::vector<OrbSdk::OrbSensorInfo_t> sensors);
    void OnSensorDataBegin(int result);
    void OnUpdateSensorDataList(std::vector<OrbSdk::OrbSensorData_t> readings);
    void OnPerPage(int count);
    void OnPage(int page);
    void OnClickListRecordBtn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    static int OnSdkMessage(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);

    void SetupUi();
    void Init();
    void InitDeviceTree();
    void InitTable();
    void InitChart();
    void ShowDeviceMenu(const QModelIndex& index);
    void StartQuery();
    void CancelRunningQuery();
    void ShowPicture(const QString& path);
    void UpdateSensorData(const std::vector<OrbSdk::OrbSensorData_t>& readings);
    void AddTableRow(int position);
    void FillRows(int first, int count);
    void UpdateTotalPages(int count);
    void UpdateLines(const std::vector<OrbSdk::OrbSensorData_t>& readings);
    void SetValueAxis();
    QString SensorPreviewChannelText(const OrbSdk::OrbSensorData_t& reading) const;
    void ExportImage();
    void ExportList();
    void Notify(const QString& text) const;

    IOTReportForm* m_pForm = nullptr;
    MeridLogic::IDeviceManager* m_pDevices = nullptr;
    MeridComponent::GroupTreeCtrl* m_pGroupTreeCtrl = nullptr;
    MeridModel::GroupTreeModel* m_pGroupTreeModel = nullptr;
    WaitingWidget* m_pWaiting = nullptr;
    QAlarmEventPlayer* m_pPlayer = nullptr;
    QDateTime m_beginTime;
    QDateTime m_endTime;
    OrbSdk::IORBSDKDataQuery* m_pDevExtension = nullptr;
    bool m_bSensorDevice = false;
    qint64 m_nDeviceId = 0;
    // The device whose data query runs (0 none): cancelled when another device is chosen, so its late
    // batches never mix into another device's readings.
    qint64 m_nQueryDeviceId = 0;
    float m_fMinValue = 0;
    float m_fMaxValue = 0;
    int m_nAccessPoint = -1;
    QList<OrbSdk::OrbSensorInfo_t> m_listSensorInfo;
    QList<OrbSdk::OrbSensorData_t> m_listSensorData;
    // Chart line of each sensor, by its position in m_listSensorInfo (the list is replaced only together
    // with this map).
    std::map<int, int> m_mapSensorLine;
    QStandardItemModel* m_pDataModel = nullptr;
    QListSortFilterProxyModel* m_pDataProxy = nullptr;
    QRandomGenerator m_random;
};
