#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include <QDate>
#include <QDateTime>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "ACS/ACSUserManager/controllerreaderitems.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "meridmodel/acsperson.h"
#include "misc/cardixpersonidreader.h"

class QTreeWidget;
class QTreeWidgetItem;
class ACSTreeWidget;
class ACSUserBasicInfoVistorSnap;
class AlarmEventManager;
class AlarmSchemeManager;
struct ACSServices;
struct ACSUserBasicInfoForm;
namespace Cardix {
class CardIssuer;
class ChinaIDCardix;
}
namespace MeridLogic {
class IDevice;
class IDeviceManager;
struct ChannelRecord;
}
namespace MeridModel {
class ACSTreeModelExpand;
class ACSUserDataManager;
}
namespace OrbSdk {
class IORBSDKDataQuery;
class ORBSDKCBMessage;
class IORBSDKEntity;
}
class RightManagerAnalyse;

// The "Basic Info" tab of the person dialog: shows and edits the basic fields of one person record, checks
// them on save and writes them into a record for the dialog to store. It never writes to the person store;
// it only asks it for checks, lookups and the shown forms of card numbers.
class ACSUserBasicInfoWidget : public QWidget, public IACSAlarmEventListener
{
    Q_OBJECT
public:
    // Takes the person store, the desk card issuer and the platform SDK entity from the services; a null
    // store leaves every check that needs it passing.
    explicit ACSUserBasicInfoWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~ACSUserBasicInfoWidget() override;

    void SetDepartmentID(unsigned long departmentId);
    // Fills the page for a new person (person code 0) or an existing one.
    void InitPersonInfo(const MeridModel::_PERSON& person);
    // Runs the checks in order; true: the record holds the page's values; false: a check failed and its
    // message was shown.
    bool GetPersonInfo(MeridModel::_PERSON& person);
    void StopCardReading();
    void HideDepartmentTree();
    void ShowPersonPicture(const QString& path);
    void ProbeCardIssuer();

    int OnACSEventOccur(const AlarmEvent_t& event) override;
    int OnACSEventDisappear(const AlarmEvent_t& event) override;

    // "pic_" + the stamp of that moment + "." + extension; a name already in the photo folder gets
    // "_1", "_2", ... before the point, so that no person is saved onto another person's picture.
    static QString NewPhotoName(const QString& extension, const QDateTime& moment = QDateTime::currentDateTime());
    // The name itself while the photo folder has no file of it, else the first free numbered form.
    static QString FreePhotoName(const QString& name);
    // A picture file an operator chose (upload, visitor snapshot): an empty or missing file is ignored,
    // one above 120 KB refused with a message; otherwise it becomes the photo saved next. True when taken.
    bool TakePictureFile(const QString& path);
    static bool CopyPictureFile(const QString& source, const QString& target);

    // Day count of a validity period: calendar days between the dates, one more when the end's time of
    // day is later than the start's.
    static qint64 ValidityDayCount(const QDateTime& start, const QDateTime& end);
    // The deepest level name that is not empty.
    static QString GetDepartmentShowName(const MeridModel::_DepartmentnodeInfo& department);

signals:
    void sgnclickEdit(QString strText);
    void sgnCollerReadCardID();
    void SignalGetFaceDataFinish(const bool& bSuccess, const QString& strFaceData);
    void SignalGetPersonIDEvent(QString strCertificateNumber, QString strAddress, QDate dtBirthDay, int iSex,
                                QString strNation);

public slots:
    void OnEditChanged(const QString& text);
    void OnCalendarDateChanged(const QDateTime& date);
    void OnSelCardTypeCboItem(int index);
    void OnClickEdit(const QString& text);
    void OnSelectComboxDepartment();
    void OnClickedNull();
    void OnCloseBtmClicked();
    void OnClickDepartmentTreeItem(QTreeWidgetItem* pCurrentItem, int iIndex);
    // --- desk card issuer ---
    void OnTimerReadCard();
    void OnUpdateCardReadding();
    void SetHasFaceData(bool bHasData);

    // --- card reading and face data ---
    void OnSelectReadCard(int index);
    void OnClickControllerTreeItem(QTreeWidgetItem* item, int column);
    void OnCollerReadCardID();
    void OnExtractFaceData();
    void OnGetFaceDataFinish(const bool& bSuccess, const QString& strFaceData);

    // --- controller readers ---

    // --- photo sources ---
    void OnClickUploadPicBtn();
    void OnCameraBtnClick();
    void OnClickReadIDCardBtn();
    void OnVistorSnapBtnClick();
    void OnLoadVisitorEvent(Cardix::PersonIDEvent_t event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetCardNumberValidator();
    void LoadDepartmentTree();
    void StartCardReading();
    void SavePersonPicture();
    void SetDefaultValidity(bool start, bool end);
    void SetValidity(const QDateTime& start, const QDateTime& end);
    void ShowDayCount();
    void ShowPrompt(QWidget* field, const QString& text);
    void ShowBox(const QString& text);
    // Shows why a check refused the save (taken, or the store could not be read: checked names what was
    // being checked); false when the value is free.
    bool RefusedByCheck(MeridModel::PersonStoreCheck result, const QString& taken, const QString& checked);
    bool CheckOpenDoorPassword(const QString& password);
    bool IsCardTypeText(const QString& text, const char* typeName) const;
    void EnablePasswordGroup(bool enabled);
    void EnableUseCountGroup(bool enabled);

    ACSUserBasicInfoForm* ui = nullptr;
    MeridModel::ACSUserDataManager* m_store = nullptr;
    Cardix::CardIssuer* m_cardIssuer = nullptr;

    qint64 m_departmentId = 0;
    QString m_photoName;
    QString m_newPhotoPath;
    QTimer m_readCardTimer;
    QTimer m_readerStateTimer;
    bool m_readerOpened = false;
    bool m_cardEditable = true;
    qint64 m_personCode = 0;
    QString m_loadedPersonId;
    bool m_needProbeReader = true;
    MeridModel::_PERSON m_loadedPerson;
    qint64 m_controllerDeviceId = 0;
    int m_controllerReaderNo = -1;
    QSharedPointer<AlarmEventManager> m_alarmHub;
    QSharedPointer<AlarmSchemeManager> m_alarmSchemes;
    bool m_controllerMode = false;
    QTreeWidget* m_controllerTree = nullptr;
    ACSTreeWidget* m_departmentTree = nullptr;
    OrbSdk::IORBSDKDataQuery* m_faceModule = nullptr;
    QString m_faceData;
    bool m_faceDataFetched = false;
    ACSUserBasicInfoVistorSnap* m_visitorSnapDlg = nullptr;
    Cardix::ChinaIDCardix* m_identityReader = nullptr;

    // --- card reading and face data ---
public:
    // The face module's callback, on the SDK's thread: takes only the answer to the request under way.
    static int OnSdkMessage(int reserved, OrbSdk::ORBSDKCBMessage* message, void* user);

private:
    void ForgetFaceRequest();
    // The face-data request under way (device 0: none), read by OnSdkMessage on the SDK's thread.
    std::mutex m_faceRequestMutex;
    int64_t m_faceRequestDevice = 0;
    std::string m_faceRequestPersonId;

    // --- controller readers ---
public:
    // Item data of the controller tree's rows (column 0): the controller, the door number (-1 on a
    // sub-controller row) and the reader number (from 1 on reader rows, else 0).
    static constexpr int kRoleControllerDevice = ControllerReaderItems::kRoleDevice;
    static constexpr int kRoleControllerDoor = ControllerReaderItems::kRoleDoor;
    static constexpr int kRoleControllerReader = ControllerReaderItems::kRoleReader;
    void LoadControllerTree();
    int RegisterACSListener(const QSharedPointer<AlarmEventManager>& alarmHub,
                            const QSharedPointer<AlarmSchemeManager>& alarmSchemes);
    void UnregisterACSListener();
    QTreeWidget* ControllerTree() const { return m_controllerTree; }

private:
    MeridLogic::IDeviceManager* m_deviceManager = nullptr;
    MeridModel::ACSTreeModelExpand* m_treeExpand = nullptr;
    RightManagerAnalyse* m_rightManager = nullptr;

    // --- photo sources ---
    // Connects the photo widget's buttons for the language and makes the ID-card reader; the constructor's.
    void ConnectPhotoSources(const ACSServices& services);
    void DestroyPhotoSources();
    OrbSdk::IORBSDKEntity* m_sdkEntity = nullptr;
};
