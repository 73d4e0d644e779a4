#pragma once

#include <map>
#include <vector>

#include <QMap>
#include <QSharedPointer>
#include <QTimer>

#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/controllerreaderitems.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "lxgui/lxcustomdialog.h"
#include "meridmodel/acsperson.h"

class AlarmEventManager;
class AlarmSchemeManager;
class ACSMassSendCardDlgForm;
class QListSortFilterProxyModel;
class QModelIndex;
class QStandardItemModel;
class QTreeWidgetItem;

// "Mass Send Card": gives a card to each of the checked persons who have none, one after the other. Cards
// come from the desk card issuer, polled while issuing, or from one chosen reader of an online controller,
// whose swipes the alarm hub reports. Each card is checked against the list and the store before it is
// given; OK writes the cards, downloads the persons and tells the persons page.
// The opening page creates it once and, for every run, calls SetPersonList and then exec().
class ACSMassSendCardDlg : public LXGUI::LXCustomDialog, public IACSAlarmEventListener
{
    Q_OBJECT
public:
    // Columns of the persons table.
    enum Column { ColPersonId = 0, ColName = 1, ColCardNo = 2, ColOperation = 3, ColCount = 4 };
    // Roles of the reader tree's items: device identifier, door number (-1 on a sub-controller item),
    // reader number (above 0 on a reader item).
    static constexpr int kDeviceRole = ControllerReaderItems::kRoleDevice;
    static constexpr int kDoorRole = ControllerReaderItems::kRoleDoor;
    static constexpr int kReaderRole = ControllerReaderItems::kRoleReader;
    // Sources of the "Device:" combo.
    enum Source { SourceCardIssuer = 0, SourceController = 1 };
    static constexpr int kPollMs = 100;

    // parent: the opening page (the persons page gets the issued cards after OK).
    ACSMassSendCardDlg(const ACSServices& services, QWidget* parent);
    ~ACSMassSendCardDlg() override;

    // Prepares a run for the persons of these codes: those that exist and have no card are listed.
    void SetPersonList(const std::vector<unsigned long>& personCodes);

    int OnACSEventOccur(const AlarmEvent_t& event) override;
    int OnACSEventDisappear(const AlarmEvent_t& event) override;

    // --- read by tests ---
    ACSMassSendCardDlgForm* Form() const { return m_pUi; }
    QStandardItemModel* TableModel() const { return m_pTableModel; }
    const QMap<QString, MeridModel::_PERSON>& PersonList() const { return m_mapPersons; }
    int SelectedReader() const { return m_iSelectedReader; }
    qint64 SelectedController() const { return m_lSelectedController; }
    bool IsIssuing() const;
    bool IsListening() const { return !m_alarmHub.isNull(); }
    QString LastCard() const { return m_strLastCard; }

signals:
    void SignalHandleFinger(int iReadID, QString strCard);

public slots:
    void OnTableViewSelectRow(const QModelIndex& index);
    void OnClickListDeleteBtn();
    void OnClickStartRead();
    void OnClickGetPersonInfoBtn();
    void OnClickOKBtn();
    void OnClickCancelBtn();
    void OnEnableSearchPerson(bool bEnable);
    void OnSelCboItem(int index);
    void OnTimerReadCard();
    void OnSelectCmbController();
    void OnClickControllerTreeItem(QTreeWidgetItem* pCurrentItem, int iIndex);
    void OnSlotHandleFinger(int iReadID, QString strCard);
    void OnCloseBtmClicked() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // --- the list (acsmasssendcarddlg.cpp) ---
    void RefreshPersonTable();
    void ShowPersonDetail();
    void UpdateRestCount();
    void SelectRow(int row);
    // The first table row showing the card; -1 when none does.
    int RowOfCard(const QString& card) const;
    void RemoveRowByCard(const QString& card);
    void ClearRowCard(const QString& card);
    void ClearDetail();
    // Asks "Are you sure to cancel?" while the table has rows; true to go on.
    bool ConfirmCancel();
    // Ends issuing, forgets the reader choice and hides: what Cancel and the close button share.
    void CloseRun();
    void ShowNotice(const QString& text);

    // --- the reader tree (acsmasssendcarddlg_tree.cpp) ---
    void BuildControllerTree();

    // --- the alarm hub (acsmasssendcarddlg.cpp) ---
    int AttachEventListener(QSharedPointer<AlarmEventManager> hub, QSharedPointer<AlarmSchemeManager> schemes);
    void DetachEventListener();

    // --- reading and issuing (acsmasssendcarddlg_reading.cpp) ---
    // Stops the poll and the desk's reading and leaves the alarm hub.
    void EndIssuing();
    bool OpenCardIssuer();
    bool SetCurrentRowCard(const QString& card);
    void MoveToNextPerson();
    bool IsCardInList(const QString& card);
    Source CurrentSource() const;

    ACSServices m_services;
    ACSMassSendCardDlgForm* m_pUi = nullptr;
    QStandardItemModel* m_pTableModel = nullptr;
    QListSortFilterProxyModel* m_pTableProxy = nullptr;
    // By person ID.
    QMap<QString, MeridModel::_PERSON> m_mapPersons;
    int m_iSelectedReader = -1;
    qint64 m_lSelectedController = 0;
    QTimer m_pollTimer;
    bool m_bIssuerOpened = false;
    // Display form of the card handled last: a card left lying on the desk is given once.
    QString m_strLastCard;
    QSharedPointer<AlarmEventManager> m_alarmHub;
    QSharedPointer<AlarmSchemeManager> m_schemeManager;
};
