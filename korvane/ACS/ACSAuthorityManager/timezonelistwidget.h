#pragma once

#include <list>

#include <QModelIndex>
#include <QScopedPointer>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSAuthorityManager/timezonepanelhost.h"
#include "ACS/ACSMainControl/acsservices.h"

class AcsStandardItemModel;
class TimeZoneSpecialDayWidget;
class TimeZoneWidget;
struct TimeZoneListWidgetForm;
namespace Facetta {
class LXImpPushButton;
}
namespace LXGUI {
class LXTableView;
}
namespace OrbSdk {
class DevSetACSTimeZone;
class IORBSDKDevConfig;
class ORBSDKCBMessage;
}

// The time-zone page of the access-control module: week zones and special-day zones in a table beside the
// editor of the current zone's kind. Saved zones are stored in the authority database; a changed zone that
// devices use, or any changed special-day zone, is downloaded first. Special-day zones also go straight to
// the gate-lane (ASG) devices, and leave them when deleted.
class TimeZoneListWidget : public QWidget, public TimeZonePanelHost
{
    Q_OBJECT
public:
    enum Column { ColCheck = 0, ColName, ColOperation, ColCount };
    // The time-zone slots of one controller.
    static constexpr int kMaxTimeZones = 128;

    // Uses the authority database, the device manager, the device classes and the SDK's
    // device-configuration module of the services; a null one leaves out what needs it.
    explicit TimeZoneListWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~TimeZoneListWidget() override;

    // The editors' Save: 0 saved, -1 refused or not written.
    int SaveTimeZone(const Nexa::AcsTimeZone_t& zone, Nexa::OperatorRight_e mode) override;
    // The editors' Cancel.
    void ShowCurrentTimeZone() override;

    // What a test reads and drives.
    const std::list<Nexa::AcsTimeZone_t>& TimeZones() const { return m_listTimeZone; }
    AcsStandardItemModel* Model() const { return m_pModel; }
    LXGUI::LXTableView* Table() const;
    TimeZoneWidget* WeekEditor() const;
    TimeZoneSpecialDayWidget* SpecialEditor() const;
    Facetta::LXImpPushButton* AddButton() const;
    Facetta::LXImpPushButton* DeleteButton() const;
    Facetta::LXImpPushButton* NormalButton() const;
    Facetta::LXImpPushButton* SpecialButton() const;
    QWidget* DetailsLabel() const;
    QWidget* OperationCell(int row) const;
    int CurrentRow() const { return m_iCurRow; }
    int Mode() const { return m_iOperatorType; }
    bool IsSpecial() const { return m_bSpecial; }

signals:
    void TimeZoneSpecialDayWidgetShow();

public slots:
    void OnTableItemBtnClicked();
    void OnBnClickedBtnAdd();
    void OnBnClickedBtnDel();
    void OnBnNormalClicked();
    void OnBnSpecialClicked();
    void ShowTimeZone();
    void SetTimeZoneData(int iRow, Nexa::OperatorRight_e emOperatorType = Nexa::OperatorNone);
    void TimeZoneIndexChange(const QModelIndex& index);
    void OnDoubleClickedTimeZoneIndex(const QModelIndex& index);
    QString GetNewTimeZoneName();
    bool IsExistTimeZoneName(const QString& strName, qint64 ulTimeZoneID = -1);
    bool GetTimeGroupByID(Nexa::AcsTimeZone_t& stuTimeZone, uint32_t ulTimeZoneID);
    void DownSpecialTimeZoneDirect(const Nexa::AcsTimeZone_t& stuTimeZone);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitTimeZoneTable();
    void ResizeColumns();
    void ReloadList();
    void EnableBrowsing(bool enable);
    void ShowTypeButtons(bool show);
    void SelectTimeZoneRow(int row);
    bool DeleteTimeZoneAtRow(int row);
    // Takes a special-day zone off every door of the ASG devices, one send per door.
    void RemoveSpecialTimeZoneDirect(const Nexa::AcsTimeZone_t& zone);
    uint32_t TimeZoneIdAtRow(int row) const;
    void Notice(const QString& text);
    bool Confirm(const QString& text);
    static void FillAsgTimeZone(OrbSdk::DevSetACSTimeZone* asg, const Nexa::AcsTimeZone_t& zone, bool enable);

    // The SDK calls this on its own thread; it only hands the answer to the page's thread.
    static int OnDevConfigMessage(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);
    Q_INVOKABLE void OnAsgTimeZoneResult(qint64 deviceId, int result, int enable, quint32 zoneId);

    ACSServices m_services;
    QScopedPointer<TimeZoneListWidgetForm> m_pUi;
    AcsStandardItemModel* m_pModel = nullptr;
    OrbSdk::IORBSDKDevConfig* m_pDevConfig = nullptr;
    uint32_t m_ulCurTimeZoneID = 0;
    int m_iOperatorType = -1;
    std::list<Nexa::AcsTimeZone_t> m_listTimeZone;
    int m_iCurRow = -1;
    bool m_bSpecial = false;
};
