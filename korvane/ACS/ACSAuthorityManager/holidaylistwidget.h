#pragma once

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QScopedPointer>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSMainControl/acsservices.h"

class AcsStandardItemModel;
struct HolidayListWidgetForm;
class HolidayWidget;
namespace LXGUI {
class LXTableView;
}
namespace OrbSdk {
class DevSetACSHoliday;
class ORBSDKCBMessage;
class IORBSDKDevConfig;
}
namespace Facetta {
class LXImpPushButton;
}

// The holiday page of the access-control module: the defined holidays (named ranges of whole days) in a
// table beside their editor. Changes are stored in the authority database and brought onto the
// controllers with holiday doors through the authority download; a new holiday also goes straight to
// every gate-lane (ASG) device, whose answer records the holiday on that device's doors.
class HolidayListWidget : public QWidget
{
    Q_OBJECT
public:
    enum Column { ColCheck = 0, ColName, ColOperation, ColCount };
    static constexpr int kMaxHolidays = 128;

    // Uses the authority database, the device manager, the device classes and the SDK's
    // device-configuration module of the services; a null one leaves out what needs it.
    explicit HolidayListWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~HolidayListWidget() override;

    // The editor's Save: 0 saved (or a mode that stores nothing), -1 refused or not written.
    int SaveHoliday(Nexa::AcsHoliday_t* holiday, Nexa::OperatorRight_e mode);
    // The editor's Cancel: view mode on the current row.
    void ShowCurrentHoliday();

    // What a test reads and drives.
    const QList<Nexa::AcsHoliday_t>& Holidays() const { return m_listHoliday; }
    AcsStandardItemModel* Model() const { return m_pModel; }
    LXGUI::LXTableView* Table() const;
    HolidayWidget* Editor() const;
    Facetta::LXImpPushButton* AddButton() const;
    Facetta::LXImpPushButton* DeleteButton() const;
    QWidget* OperationCell(int row) const;
    int CurrentRow() const { return m_iCurRow; }
    Nexa::OperatorRight_e Mode() const { return m_emOperatorType; }

public slots:
    void OnTableItemBtnClicked();
    void OnBnClickedBtnAdd();
    void OnBnClickedBtnDel();
    void ShowHoliday();
    void ClearHoliday();
    void SetHolidayData(int iRow, Nexa::OperatorRight_e emOperatorType = Nexa::OperatorNone);
    void HolidayIndexChange(const QModelIndex& index);
    QString GetNewHolidayName();
    bool IsExistHolidayName(const QString& strName, qint64 ulHolidayID = -1);
    bool IsExistHolidayDate(const Nexa::AcsHoliday_t& stuHoliday);
    void OnDoubleClickedHolidayIndex(const QModelIndex& index);
    bool GetHolidayByID(Nexa::AcsHoliday_t& stuHoliday, uint32_t ulHolidayID);
    void DownHolidayToAsg(const Nexa::AcsHoliday_t* stuHoliday);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitHolidayTable();
    bool DeleteHolidayAtRow(int row, bool download);
    void SelectHolidayRow(int row);
    static void FillAsgHoliday(OrbSdk::DevSetACSHoliday* asg, const Nexa::AcsHoliday_t* holiday, bool enable);
    void RetranslateButtons();
    void Notice(const QString& text);
    bool Confirm(const QString& text);
    uint32_t HolidayIdAtRow(int row) const;

    // The SDK calls this on its own thread; it only hands the answer to the page's thread.
    static int OnDevConfigMessage(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);
    Q_INVOKABLE void OnAsgHolidayResult(qint64 deviceId, int result, qint64 sentHolidayId);

    ACSServices m_services;
    OrbSdk::IORBSDKDevConfig* m_pDevConfig = nullptr;
    Nexa::AcsHoliday_t m_stuCurHoliday;
    QScopedPointer<HolidayListWidgetForm> m_pUi;
    AcsStandardItemModel* m_pModel = nullptr;
    Nexa::OperatorRight_e m_emOperatorType = static_cast<Nexa::OperatorRight_e>(-1);
    QList<Nexa::AcsHoliday_t> m_listHoliday;
    int m_iCurRow = -1;
    // The holidays sent to each ASG device and not answered yet, oldest first: an answer records the
    // holiday that went to that device, whatever the page shows meanwhile.
    QMap<qint64, QList<uint32_t>> m_mapAsgPending;
};
