#pragma once

#include <QList>
#include <QString>

#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxtreeviewdata.h"
#include "meridlogic/videotalkpersonrecords.h"

class AcsStandardItemModel;
class QListSortFilterProxyModel;
class QModelIndex;
class VideoTalkPersonDataManage;
class WaitingWidget;
namespace Ui {
class VideoTalkAddCardDlg;
}

using MeridLogic::VideoTalkPersonTask_t;

// "Issue Card": a batch of up to 200 new residents of one organisation, each with a card typed by hand or
// read one after another from the desk reader and the door stations it is to reach. Save hands the batch
// to the resident store, which stores the residents and downloads their cards; the dialog waits for the
// run behind the busy indicator. The opening page calls InitDialog before every exec().
class VideoTalkAddCardDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    enum Column { ColNo = 0, ColCardNo = 1, ColName = 2, ColRoomCode = 3, ColOperation = 4, ColCount = 5 };
    enum PutType { PutManual = 0, PutReader = 1 };
    static constexpr int kMaxBatch = 200;
    static constexpr int kMaxPersons = 10000;
    // Seconds of waiting granted to each resident of a saved batch.
    static constexpr int kWaitSecondsPerPerson = 20;
    static constexpr int kCardDigits = 8;

    explicit VideoTalkAddCardDlg(QWidget* parent = nullptr);
    ~VideoTalkAddCardDlg() override;

    // A new, empty batch for the organisation; an empty name shows the organisation's path.
    void InitDialog(qint64 organizationId, const QString& organizationName);

    // --- read by tests ---
    const QList<VideoTalkPersonTask_t>& Batch() const { return m_batch; }
    int Capacity() const { return m_capacity; }
    qint64 OrganizationId() const { return m_organizationId; }
    bool IsReading() const { return m_reading; }
    AcsStandardItemModel* TableModel() const { return m_pTableModel; }
    WaitingWidget* Waiting() const { return m_pWaiting; }

public slots:
    void OnCloseBtmClicked() override;
    void OnBtnSaveClicked();
    void OnBtnCancelClicked();
    void OnDelUserClicked();
    void OnClearClicked();
    void OnTableItemDeleteClicked(const QModelIndex& index, LXGUI::struTreeViewData::LXItemDataRole enumItemRole);
    void OnTableItemDeleteClicked();
    void OnAddUserClicked();
    void OnDownloadCardFinshedResponse(bool bError);
    void OnResetUserInfo();
    void OnStartTimerReaderCard();
    void OnItemIndexChanged(int iIndex);
    void OnGetReadCard(QString strCardNo);
    void OnUnNormalExit();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // --- set-up and ways out (videotalkaddcarddlg.cpp) ---
    void SetupTable();
    void ShowGroupName(const QString& name);
    // The organisation's online door stations become the picker's choice.
    void ResetSelectedDevices();
    void ConnectFinishSignal();
    void DisconnectFinishSignal();
    void ShowInformation(const QString& text);
    bool Confirm(const QString& text);

    // --- input (videotalkaddcarddlg_input.cpp) ---
    bool CheckUserCount(QString& text) const;
    bool CheckInput();
    // The task of the inputs with this card number; devices and room code follow once it is accepted.
    VideoTalkPersonTask_t BuildTask(const QString& cardNo) const;
    void CompleteTask(VideoTalkPersonTask_t& task) const;
    bool IsCardInBatch(const std::string& cardNo) const;
    bool IsCardUsed(const std::string& cardNo) const;
    QList<int64_t> GetSelectedDevices() const;
    void StopCardReading();
    void SetInputEnabled(bool enabled);
    void ShowManualInput();

    // --- the batch list (videotalkaddcarddlg_table.cpp) ---
    void AddTableRow(const VideoTalkPersonTask_t& task);
    // Removes the row with its resident and shows the new count.
    void RemoveRow(int row);
    void ShowRowCount();

    VideoTalkPersonDataManage* m_pStore = nullptr;
    Ui::VideoTalkAddCardDlg* m_pUi = nullptr;
    qint64 m_organizationId = 0;
    int m_capacity = 0;
    QList<VideoTalkPersonTask_t> m_batch;
    bool m_reading = false;
    // Only the run this dialog started may end it.
    bool m_saving = false;
    AcsStandardItemModel* m_pTableModel = nullptr;
    QListSortFilterProxyModel* m_pProxy = nullptr;
    WaitingWidget* m_pWaiting = nullptr;
};
