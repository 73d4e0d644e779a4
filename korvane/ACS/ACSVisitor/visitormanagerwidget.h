#pragma once

#include <memory>
#include <vector>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "meridmodel/acsperson.h"
#include "misc/cardixpersonidreader.h"

class AddACHDevice;
namespace Cardix {
class CardIssuer;
}
class QModelIndex;
class VisitorManagerWidgetForm;
class VistorTableListOperateBtn;
namespace LXGUI {
class LXTableView;
}
namespace MeridModel {
class UserModel;
class UserProxyModel;
}

// Where a long export of the visits is split: only for an older workbook generation, whose sheet holds
// sheetRows rows beside its header, and only when there are more; the first file then takes firstFileRows
// and a second file the rest.
struct VisitExportLimits
{
    int sheetRows = 65535;
    int firstFileRows = 50000;
};

// The visitor page of the access-control module: a paged table of the visitors (persons of the person
// store with the visitor card type) under a search bar, and beside it the registration form with its
// Edit, Ok and Cancel buttons. Every change of a visitor is sent to the door controllers; an identity card
// presented at the ACH reader opens the form filled with its read-out.
class VisitorManagerWidget : public QWidget, public Cardix::IPersonEventListener
{
    Q_OBJECT
public:
    // Table columns the page itself fills.
    static constexpr int kCheckColumn = 0;
    static constexpr int kCodeColumn = 1;
    static constexpr int kOperateColumn = 7;
    static constexpr int kColumnCount = 8;
    // The proxy gives a row's person code at the code column under this role.
    static constexpr int kPersonCodeRole = 1057;
    // The store refuses new persons (of every kind) from this many on.
    static constexpr int kMaxPersons = 20000;
    // The store hands visitors over in blocks of this many.
    static constexpr int kBlockSize = 1000;

    explicit VisitorManagerWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~VisitorManagerWidget() override;

    // The first call sets the page up (models, reader registration); later calls return at once.
    void ActivatePage();
    // Page 1 of all visitors.
    void ReloadVisitors();

    // The ID-card reader's read-outs, on the reader's thread: only signals leave here.
    int OnPersonIDEvent(Cardix::PersonIDEvent_t event) override;

    VisitorManagerWidgetForm* Form() const { return m_pUi; }
    MeridModel::UserModel* VisitorModel() const { return m_pUserModel; }
    MeridModel::UserProxyModel* ProxyModel() const { return m_pProxyModel; }
    const MeridModel::_PERSON& CurrentRecord() const { return m_curPerson; }
    bool IsEditing() const { return m_bEditing; }
    bool IsHighSearchOpen() const { return m_bHighSearchOpen; }
    AddACHDevice* DeviceDialog() const { return m_pAddACHDevice; }

    // The default visit-time range of the search on that day: the same day of the month before (its last
    // day when the month before is shorter) at 00:00:00, to the day itself at 23:59:59.
    static void DefaultVisitRange(const QDate& today, QDateTime& begin, QDateTime& end);
    // Writes the visits the filter selects to the workbook at path (and a second one when the store holds
    // more than one workbook generation can take).
    void ExportExcelFile(const QString& path, MeridModel::_PERSON filter, const VisitExportLimits& limits = VisitExportLimits());

signals:
    void SignalTextNotification(const QString& strNotification);
    void SignalPersonIDEventOccur(const Cardix::PersonIDEvent_t& stuEvent);

public slots:
    void OnManualSendCard();
    void OnClickDelete();
    void OnOutputVisitData();
    void OnASHDeviceSet();
    void OnClickHighSearchBtn();
    void OnClickQueryBtn();
    void OnClickRestoreBtn();
    void OnClickDetail();
    void OnRowDoubleClicked(int iRow);
    void OnTableViewSelect(const QModelIndex& index);
    void OnTableViewCurrentRowChanged(const QModelIndex& current, const QModelIndex& previous);
    void OnPerPage(int nCount);
    void OnPage(int nPage);
    void OnBtnClickListEdit();
    void OnBtnClickListDelete();
    void OnTextNotification(const QString& strNotification);
    void OnIDEventOccur(const Cardix::PersonIDEvent_t& stuEvent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetHighSearchImages(const QString& strip);
    void SetDefaultVisitRange();
    void CreateModels();
    void ConnectDevice();

    // --- table ---
    int PageSize() const;
    void UpdateTotalPage();
    // Destroys the row widgets and puts new ones into every row with a person code; the row of
    // selectPersonCode (0: none) becomes current.
    void RebuildRowWidgets(unsigned long selectPersonCode);
    void DestroyRowWidgets();
    // The visitor filter of the search text, with the visit-time range while the high search is open.
    MeridModel::_PERSON SearchFilter(const QString& text) const;
    void RerunSearch();
    void RefreshAfterDelete();
    // The row of the row widget whose button sent the click (made current), -1 when none.
    int ClickedRow();
    unsigned long RowPersonCode(int row) const;
    MeridModel::_PERSON StoredPerson(unsigned long personCode) const;

    // --- edit ---
    void SetEditMode(bool editing);
    void OpenForEdit(int row);
    bool SaveVisitor();
    // Stores the form's record; false when the store refused it. changed tells whether the controllers'
    // copy is now out of date.
    bool StorePerson(MeridModel::_PERSON& person, bool& changed);
    bool DownloadPerson(unsigned long personCode, MeridModel::RightUserOperatorType_e type);
    // The authority store refused the chosen door groups of the visitor stored under code: the edit stays
    // open with them and the operator is told.
    void KeepRefusedDoorGroups(unsigned long code, const std::vector<Nexa::AcsDoorGroupTimeZone_t>& groups);
    bool ConfirmDelete();
    void Notify(const QString& text);
    int Prompt(const QString& text, int buttons);

    ACSServices m_services;
    VisitorManagerWidgetForm* m_pUi = nullptr;
    LXGUI::LXTableView* m_pTableView = nullptr;
    MeridModel::UserModel* m_pUserModel = nullptr;
    MeridModel::UserProxyModel* m_pProxyModel = nullptr;
    MeridModel::_PERSON m_curPerson;
    AddACHDevice* m_pAddACHDevice = nullptr;
    unsigned long m_uDepartment = 0;
    bool m_bActivated = false;
    bool m_bHighSearchOpen = false;
    bool m_bEditing = false;
    int m_iDevicePort = 0;
    QString m_strDeviceAddress;
    QString m_strDeviceUser;
    QString m_strDevicePassword;
    std::unique_ptr<Cardix::CardIssuer> m_pCardIssuer;
};
