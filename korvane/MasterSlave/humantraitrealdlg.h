#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include <QMutex>
#include <QStringList>
#include <QWidget>

#include "MasterSlave/humanattributesinfo.h"
#include "MasterSlave/humantraitpicinfo.h"

class CSystemCfgManager;
class HumanFaceThumbnail;
class HumanTraitThumbnail;
class QSystem;
namespace MeridLogic {
class IDeviceManager;
}
namespace Nexa {
class IRecordAccessComponent;
}
namespace OrbSdk {
class IORBSDKAlarm;
class IORBSDKEntity;
class ORBSDKCBMessage;
}

// What the human-trait panel takes from the application: the SDK for its alarms, the device list for the
// names, the record access that opens the picture files and the settings that say where they go.
struct HumanTraitServices
{
    OrbSdk::IORBSDKEntity* sdk = nullptr;
    MeridLogic::IDeviceManager* devices = nullptr;
    Nexa::IRecordAccessComponent* records = nullptr;
    QSystem* system = nullptr;
};

// The lower panel of the global camera's tracking window: it stores the pictures of the bound device's
// human-trait and face alarms as JPEG files in a folder of that device, keeps the newest 20 records per
// strip and hands them to the human-trait strip (its only visible child) and the face strip the host gives.
// The SDK calls it on the alarm thread; the pictures are written there and each record goes to the GUI
// thread, which the alarm thread waits for.
class HumanTraitRealDlg : public QWidget
{
    Q_OBJECT
public:
    // At most this many records per strip.
    static constexpr int kMaxRecords = 20;
    // Longest picture folder the record access takes.
    static constexpr int kMaxFolderLength = 250;

    HumanTraitRealDlg(const HumanTraitServices& services, QWidget* parent);
    ~HumanTraitRealDlg() override;

    // Binds the panel to the device and creates its picture folder.
    void SetDeviceInfo(int kind, int64_t deviceId, int channelCount);
    void AttachThumbnail(HumanFaceThumbnail* faceStrip);

    QString PictureDir() const;
    HumanTraitPicMap TraitMap() const;
    HumanTraitPicMap FaceMap() const;
    HumanTraitThumbnail* TraitStrip() const { return m_traitStrip; }

    static int HumanTraitAlarmCallback(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);

signals:
    void SignalAlarm(QStringList list, int iDetectObject, HumanAttributes::HumanAttributesInfo tHumanAttri);
    void SignalShowPicture(int iPictureNo);
    void SignalVisibleItemChange(std::vector<int> vecItem);
    void sgnNotification(QString strTitle, QString strContext, int eType);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnAlarm(QStringList list, int iDetectObject, HumanAttributes::HumanAttributesInfo stuAttriInfo);
    void OnShowPicture(int iPictureNo);
    void OnVisibleItemChange(std::vector<int> vecItem);
    void OnClearDir();

private:
    bool InitModel(const HumanTraitServices& services);
    void InitWidget();
    void CreatePictureDir();
    QString GetDeviceDirName();
    int HandleAlarmEvent(int type, int64_t deviceId, const char* pictures, uint32_t pictureLength,
                         const char* record, uint32_t recordLength);
    // The file name of the picture at [offset, offset + length) of the buffer written into the folder; empty
    // when the picture lies outside the buffer or the file could not be opened.
    QString SavePicture(const QString& folder, const char* buffer, uint32_t bufferLength, uint64_t offset,
                        int64_t length);
    void ClearPictureDir();
    void Report(const QString& text);
    // Lets an alarm through to the GUI thread unless the panel is going; false when it is.
    bool EnterDelivery();
    void LeaveDelivery();

    HumanTraitThumbnail* m_traitStrip = nullptr;
    HumanFaceThumbnail* m_faceStrip = nullptr;
    HumanTraitPicMap m_traitMap;
    HumanTraitPicMap m_faceMap;
    mutable QMutex m_mutex;
    QString m_pictureDir;
    int m_kind = -1;
    int64_t m_deviceId = -1;
    int m_channelCount = -1;
    QString m_lastChannelId;
    OrbSdk::IORBSDKAlarm* m_alarm = nullptr;
    Nexa::IRecordAccessComponent* m_records = nullptr;
    CSystemCfgManager* m_paths = nullptr;
    MeridLogic::IDeviceManager* m_devices = nullptr;

    // The alarm thread waits for the GUI thread while a record is delivered; the GUI thread, when it destroys
    // the panel, waits for the alarm thread to leave the callback. These keep the two from waiting for each
    // other: once m_closing is set no delivery starts, and those under way are released undelivered.
    std::mutex m_deliveryMutex;
    std::condition_variable m_deliveryDone;
    bool m_closing = false;
    int m_deliveries = 0;
};
