#pragma once

#include <functional>

#include <QDate>
#include <QSharedPointer>

#include "ACS/ACSMainControl/acsservices.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "lxgui/lxcustomdialog.h"
#include "meridmodel/acsperson.h"

class AlarmEventManager;
class ACSUserBasicInfoWidget;
class ACSUserDetailedInfoWidget;
class ACSUserDlgForm;
class ACSUserFingerPrintInfoWidget;

// The dialog in which the operator adds or edits one person: basic, fingerprint and detailed tabs. It
// holds no person itself: it loads a record into the tabs, collects them back in a fixed order on save,
// hands the record to the persons page's save and, once the store holds the person, links the person to
// its department's authority link. A save the store refuses leaves the dialog open with what was typed.
// While in use it listens to the alarm hub for fingerprint capture results.
class ACSUserDlg : public LXGUI::LXCustomDialog, public IACSAlarmEventListener
{
    Q_OBJECT
public:
    // The alarm type of a fingerprint capture result.
    static constexpr int kFingerprintCaptureType = 23;
    static constexpr int kMaxPersons = 20000;

    // The persons page's save: the code of the person loaded for editing (0 when adding) and the record;
    // true once the store holds the person, false when it refused (the page has said why).
    using SavePersonFn = std::function<bool(unsigned long oldPersonCode, const MeridModel::_PERSON& person)>;

    // parent: the persons page, which also gives its save.
    ACSUserDlg(const ACSServices& services, SavePersonFn savePerson, QWidget* parent);
    ~ACSUserDlg() override;

    void SetDefaultDepartment(int iDepID);
    // 0, or -1 when no alarm hub can be had.
    int SetPerson(const MeridModel::_PERSON& person);

    int OnACSEventOccur(const AlarmEvent_t& event) override;
    int OnACSEventDisappear(const AlarmEvent_t& event) override;

    ACSUserDlgForm* Form() const { return m_pUi; }
    ACSUserBasicInfoWidget* BasicInfoPage() const;
    ACSUserFingerPrintInfoWidget* FingerprintPage() const;
    ACSUserDetailedInfoWidget* DetailedInfoPage() const;
    bool IsListening() const { return !m_alarmHub.isNull(); }

signals:
    void SignalAlarmCallBack(QString strFinger, int iType, bool bRet);

public slots:
    void OnClickOKBtn();
    void OnClickContinueAddBtn();
    void OnClickCancelBtn();
    void OnCloseBtmClicked() override;
    void OnClickTab(int iIndex);
    void OnAlarmCallBack(QString strFinger, int iType, bool bRet);
    void OnGetPersonIDEvent(QString strCertificateNumber, QString strAddress, QDate dtBirthDay, int iSex,
                            QString strNation);

private:
    // Collects the tabs and hands the record on; true once it is stored. departmentId is the record's
    // department after the basic tab, also when a later tab or the store refuses.
    bool SaveUser(qint64& departmentId);
    void LinkPersonToDepartment(const MeridModel::_PERSON& person);
    int DepartmentMatchLevel(qint64 candidateId, qint64 personDepartmentId) const;
    void LeaveAlarmHub();
    void StopReading();

    ACSServices m_services;
    SavePersonFn m_savePerson;
    ACSUserDlgForm* m_pUi = nullptr;
    qint64 m_uPersonCode = 0;
    QSharedPointer<AlarmEventManager> m_alarmHub;
};
