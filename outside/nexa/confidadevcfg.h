#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include <QList>
#include <QString>
#include <QWidget>

class QFormLayout;
class QLabel;
class QStackedWidget;

namespace OrbSdk {
class IORBSDKEntity;
}

namespace Nexa {

// The device descriptor the configuration component is handed for the clicked device.
struct DevCfgDeviceInfo
{
    QString idText;
    QString name;
    QString model;
    int port = 0;
    int port2 = 0;
    QString typeName;
    QString address;
    QString address2;
    QString userName;
    QString text9;
    QString serialNumber;
    QString model2;
    bool cloudAccess = false;
    int kind = 0;
    int value1 = 0;
    int value2 = 8;
    bool flag1 = false;
    bool flag2 = false;
    int alarmInCount = 0;
    int videoCount = 0;
    bool flag3 = false;
};

// The device-configuration component (Confida): a host page lays its device tree and preview into it and
// hands it the clicked device. This stand-in shows the device's descriptor and channel lists on its
// configuration page; a blanked component shows a hint instead.
class QDevCfgComp : public QWidget
{
    Q_OBJECT
public:
    static QDevCfgComp* CreateDevCftHomePage();
    static void SetTransFilepath(const QString& path);

    void Init();
    void SetConfigEnabled(bool enabled);
    bool IsConfigEnabled() const { return m_enabled; }
    void SetSkinPath(const QString& path) { m_skinPath = path; }
    void SetSdkEntity(OrbSdk::IORBSDKEntity* entity) { m_entity = entity; }
    void SetLeftBar(QWidget* bar);
    void SetPreviewCtrl(QWidget* preview);
    void SetPreviewFactory(std::function<QObject*()> factory) { m_factory = std::move(factory); }
    void SetDeviceInfo(const DevCfgDeviceInfo* info);
    void SetChannelList1(const QList<int>& list) { m_lists[0] = list; }
    void SetChannelList2(const QList<int>& list) { m_lists[1] = list; }
    void SetChannelList3(const QList<int>& list) { m_lists[2] = list; }
    void SetChannelList4(const QList<int>& list) { m_lists[3] = list; }
    void SetChannelList5(const QList<int>& list) { m_lists[4] = list; }
    void SetChannelList6(const QList<int>& list) { m_lists[5] = list; }
    // The analysed stream of each channel (1 main, 2 assist) of an analysing device.
    void SetChannelMap(const std::map<int, int>& map);
    void SetChannelMapReady(bool ready);
    void SetWebLink(int64_t link, bool open);
    void SetWebPort(int port) { m_webPort = port; }

    // What the component was handed last, as its pages would read it.
    const DevCfgDeviceInfo& DeviceInfo() const { return m_info; }
    QList<int> ChannelList(int n) const { return n >= 1 && n <= 6 ? m_lists[n - 1] : QList<int>(); }
    std::map<int, int> ChannelMap() const { return m_map; }
    bool IsChannelMapReady() const { return m_mapReady; }
    int DeviceInfoCount() const { return m_infoCount; }
    QString ShownText() const;

signals:
    void sgnOperaMsg(QString text);
    void sgnOperaError(QString text);
    void SignalOpenVideo(int64_t deviceId, int channel);
    void SignalOpenVideoTest(int64_t deviceId, int channel, QWidget* preview, int scaleType);
    void SignalP2PDeviceLinkToWeb();
    void SignalCrowdDistriMapPaintTextInfo(QWidget* preview, const QString& text);
    void SignalCrowdDistriMapPaintEnabled(QWidget* preview, bool enabled);
    void SignalCrowdDistriMapTextPaintEnabled(QWidget* preview, bool enabled);

private:
    QDevCfgComp();
    void ShowPage();

    bool m_enabled = false;
    QString m_skinPath;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    std::function<QObject*()> m_factory;
    DevCfgDeviceInfo m_info;
    int m_infoCount = 0;
    QList<int> m_lists[6];
    std::map<int, int> m_map;
    bool m_mapReady = true;
    int64_t m_webLink = 0;
    int m_webPort = 0;
    QWidget* m_leftHolder = nullptr;
    QWidget* m_previewHolder = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_details = nullptr;
};

} // namespace Nexa
