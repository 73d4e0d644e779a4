#pragma once

#include <cstdint>

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include "meridlogic/imeridlogic.h"

// One video channel's user-defined number.
struct DefinedChannelInfo
{
    int64_t idUnique = 0;   // the channel's identifier in the device manager
    QString DefinedNumber;  // decimal text; empty for none
    int No = 0;             // the channel number, from 0
};

struct DefinedDeviceInfo
{
    int64_t idUnique = 0;
    QVector<DefinedChannelInfo> channels;
};

// The user-defined channel numbers of every device (DefineDeviceChannelNumber.xml). It hears from the
// device manager when a device goes or changes; the map and the file are touched on the GUI thread only.
class DevChlNumDefinedManager : public QObject, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit DevChlNumDefinedManager(QObject* parent = nullptr);
    ~DevChlNumDefinedManager() override;

    // Loads the file into the map. False, with an error line in the print log, when the file does not
    // parse or has no root; a file of another version loads nothing and answers true.
    bool ReadFromXml();
    // Writes the whole map; the file is replaced as a whole.
    void WriteToXml();
    static QString FilePath();

    // The Excel-readable table "Defined Channel Number"; false when the file cannot be created or the
    // table header file is missing (the previous file is then left in place).
    bool ExportToExcel(const QString& path);

    // Replaces the entries of a device that has a record (true); false and no change otherwise. The file
    // is not written.
    bool SetDeviceChlNum(int64_t deviceId, const QVector<DefinedChannelInfo>& entries);
    void GetDeviceChlNum(int64_t deviceId, QVector<DefinedChannelInfo>& out) const;
    // Appends the numbers of every entry of every other device, empty ones included, in map order.
    void GetOtherDefinedNumbers(int64_t deviceId, QStringList& out) const;
    QString GetChlNumByChannelId(int64_t channelId) const;
    // "<device>$1$0$<No>" of the first entry holding exactly this number; empty when none does.
    QString GetChannelIdByChlNum(const QString& number) const;
    // Whether any entry holds exactly this number. An empty number means "no number" and is never used.
    bool IsChlNumUsed(const QString& number) const;

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalDeleteDev(int iResult, int64_t iDevID);
    void SignalUpdateDeviceChlNum(int64_t iDevID);

private slots:
    void OnDealWithDeleteDev(int iResult, int64_t iDevID);
    void OnUpdateDeviceChlNum(int64_t iDevID);

private:
    QMap<int64_t, DefinedDeviceInfo> m_devices;
};
