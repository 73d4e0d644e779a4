#pragma once

#include <cstdint>
#include <vector>

#include <QDateTime>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "meridmodel/acsperson.h"

class QTreeWidget;
class QTreeWidgetItem;
class AlarmEventManager;
class AlarmSchemeManager;
class RightManagerAnalyse;
class UserAuthorityEditDoorGroupDlg;
class UserSingleSelectDlg;
struct ACSServices;
struct VisitorDetailInfoForm;
namespace Cardix {
class CardIssuer;
class ChinaIDCardix;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
class ACSUserDataManager;
}
namespace Facetta {
class VoPersonImage;
}

// The visitor registration form of the visitor page: shows one visitor, lets the operator register a new
// one or change a stored one (card read at a controller's reader or at the desk issuer, photos, identity
// card, person visited, door groups, validity), checks the input and hands back a filled person record with
// the chosen door groups. The page stores both; the form never writes to the person store.
class VisitorDetailInfoWidget : public QWidget, public IACSAlarmEventListener
{
    Q_OBJECT
public:
    // Takes the person store, the desk card issuer, the device manager, the tree model and the authority
    // database from the services; none of them is owned.
    explicit VisitorDetailInfoWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~VisitorDetailInfoWidget() override;

    // Loads a visitor: code 0 registers a new one.
    void SetPersonInfo(const MeridModel::_PERSON& record, bool editable, bool showCard);
    void SetEditable(bool editable);
    // Checks the form and fills out; false after a refusal, which the operator has been told.
    bool GetPersonInfo(MeridModel::_PERSON& out);
    std::vector<Nexa::AcsDoorGroupTimeZone_t> GetDoorGroups() const { return m_doorGroups; }
    // Two picture files to store with the visitor on the next save (either may be empty), shown at once.
    void SetPersonPictures(const QString& idPhotoSource, const QString& capturePhotoSource);
    void StopCardReading();

    int OnACSEventOccur(const AlarmEvent_t& event) override;
    int OnACSEventDisappear(const AlarmEvent_t& event) override;

    // The card text of a sequence number: "00000001" for 1; empty for 0 and for what is no card.
    static QString FormatCardNumber(const QString& decimalText);
    static QString NameTooLongTip();

    bool IsEditable() const { return m_editable; }
    QString IDPhotoSource() const { return m_idPhotoSource; }
    QString CapturePhotoSource() const { return m_capturePhotoSource; }
    QTreeWidget* ControllerTree() const { return m_controllerTree; }
    UserAuthorityEditDoorGroupDlg* DoorGroupDialog() const { return m_doorGroupDlg; }
    UserSingleSelectDlg* IntervieweePicker() const { return m_intervieweePicker; }
    bool IsListeningToCards() const { return !m_alarmHub.isNull(); }

signals:
    void sgnclickEdit(QString strText);
    void SignalSetInterviewee();
    void sgnCollerReadCardID();
    void timeout();
    void sgnclickTree(QTreeWidgetItem* pClickItem, bool bLeft);

public slots:
    void OnCloseBtmClicked();
    void OnEditChanged(const QString& text);
    void OnCalendarDateChanged(const QDateTime& date);
    void OnEditTimeChanged(const QString& strInput);
    void OnSetDoorGroup();
    void OnAddOrDeleteDoorGroupUser(const std::vector<Nexa::AcsDoorGroupTimeZone_t>& vecDoorGroupTimeZone);
    void OnSetInterviewee();
    void OnSingleUserRowDoubleClick();

    // --- card reading ---
    void OnTimerReadCard();
    void OnUpdateCardReadding();
    void OnSelectReadCard(int index);
    void OnClickControllerTreeItem(QTreeWidgetItem* item, int column);
    void OnCollerReadCardID();

    // --- photos and identity card ---
    // The picture file the operator chooses: its absolute path, or empty (nothing chosen, an empty file, or
    // one above 120 KB, which is refused with a notification).
    QString OnClickUploadPicBtn();
    void OnClickIDUploadPicBtn();
    void OnClickIDCaptureUploadPicBtn();
    void OnClickReadIDCardBtn();
    void OnClickCaptureUploadPicBtn();
    void OnClickCaptureCaptureUploadPicBtn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateCardValidator();
    void InitDateRanges();
    void ShowDayCount();
    void Notify(const QString& text);
    void ShowTip(QWidget* field, const QString& text);

    // --- door groups ---
    void LoadDoorGroups();
    void ShowDoorGroupNames();

    // --- card reading ---
    void StartCardRoute();
    void LoadControllerTree();
    void RegisterCardEventListener();
    void UnregisterCardEventListener();
    void ConnectCardIssuer();
    void StartIssuerRead();

    // --- photos and identity card ---
    void ConnectPhotoWidgets();
    void ShowButtonsOfPhotos(bool editable);
    void ShowRecordPhotos(const QString& photoField);
    void ShowPhotos(const QString& idPath, const QString& capturePath);
    void StorePhotos(MeridModel::_PERSON& out);
    QString TakeCameraPhoto(const QString& fileName);

    VisitorDetailInfoForm* ui = nullptr;
    MeridModel::ACSUserDataManager* m_store = nullptr;
    Cardix::CardIssuer* m_cardIssuer = nullptr;
    MeridLogic::IDeviceManager* m_deviceManager = nullptr;
    MeridModel::ACSTreeModelExpand* m_treeExpand = nullptr;
    RightManagerAnalyse* m_rights = nullptr;

    QTimer m_pollTimer;
    QTimer m_connectTimer;
    bool m_issuerOpened = false;
    bool m_readBusy = false;
    uint32_t m_editedCode = 0;
    QString m_loadedId;
    MeridModel::_PERSON m_loadedRecord;
    qint64 m_readerDevice = 0;
    int m_readerNumber = -1;
    QSharedPointer<AlarmEventManager> m_alarmHub;
    QSharedPointer<AlarmSchemeManager> m_alarmSchemes;
    bool m_controllerMode = false;
    QTreeWidget* m_controllerTree = nullptr;
    bool m_editable = false;
    bool m_showCard = false;
    QString m_idPhotoSource;
    QString m_capturePhotoSource;
    std::vector<Nexa::AcsDoorGroupTimeZone_t> m_doorGroups;
    UserAuthorityEditDoorGroupDlg* m_doorGroupDlg = nullptr;
    UserSingleSelectDlg* m_intervieweePicker = nullptr;
    Cardix::ChinaIDCardix* m_identityReader = nullptr;
};
