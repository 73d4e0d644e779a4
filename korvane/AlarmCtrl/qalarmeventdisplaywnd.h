#pragma once

#include <QFrame>
#include <QSharedPointer>

class AlarmEventManager;
class QAlarmEventPlayer;
class QAlarmEventModel;
class QAlarmEventView;
class QHBoxLayout;
class QIvsAlarmAtlasDlg;
class QIvsFaceAtlasDlg;
class QLabel;
class QModelIndex;
class QPageComponent;
class QVBoxLayout;

namespace LXGUI {
class LXCheckBox;
class LXPushButton;
}

// The window of the event module: the alarms received since start-up in a paged table, the handled and
// unhandled counts, batch handling of the checked rows, and the operator's switches "Stop link video
// popup" and "Stop Refresh". A row's picture button opens its stored picture in an atlas; its play button
// lists the alarm's local recordings. The alarms themselves live in the hub's table model, the switches
// in the hub's status flags, so both stay in step with every other place that shows them.
class QAlarmEventDisplayWnd : public QFrame
{
    Q_OBJECT
public:
    explicit QAlarmEventDisplayWnd(QWidget* parent = nullptr);
    ~QAlarmEventDisplayWnd() override;

    QAlarmEventView* TableView() const { return m_ui->tableView; }
    QPageComponent* PageBar() const { return m_ui->wndPage; }
    QLabel* CountLabel() const { return m_ui->lblEvents; }
    QIvsAlarmAtlasDlg* IvsAtlas() const { return m_ivsAtlas; }
    QIvsFaceAtlasDlg* FaceAtlas() const { return m_faceAtlas; }
    QAlarmEventPlayer* Player() const { return m_player; }

public slots:
    void OnDisabledSound(bool disabled);
    void OnDisabledVideo(bool disabled);
    void OnStopDisplay(bool stopped);
    void OnChangeEventSatus();
    void OnBtnConfirmSelections();
    void OnHandledCountChanged(int handled, int unhandled);
    void OnPicBtnClicked(const QModelIndex& index);
    void OnRecoredBtnClicked(const QModelIndex& index);
    void OnRecordMenuClicked();
    void OnPage(int page);
    void OnPerPage(int count);

protected:
    void customEvent(QEvent* event) override;

private:
    struct Form
    {
        QVBoxLayout* verticalLayout_2 = nullptr;
        QHBoxLayout* horizontalLayout_2 = nullptr;
        LXGUI::LXPushButton* btnConfirmSelections = nullptr;
        QLabel* lblEvents = nullptr;
        LXGUI::LXCheckBox* chkDisableSound = nullptr;
        LXGUI::LXCheckBox* chkDisableLinkVideo = nullptr;
        LXGUI::LXCheckBox* chkStopRefresh = nullptr;
        QVBoxLayout* verticalLayout = nullptr;
        QAlarmEventView* tableView = nullptr;
        QPageComponent* wndPage = nullptr;
    };

    void SetupUi();
    void Initialize();
    QAlarmEventModel* Model() const;
    // Hands the chosen recording to the alarm player dialog, which lives in its own files.
    void PlayRecord(const QString& cameraId, const QString& filePath, qint64 time, const QString& title);

    Form* m_ui = nullptr;
    QSharedPointer<AlarmEventManager> m_hub;
    QIvsAlarmAtlasDlg* m_ivsAtlas = nullptr;
    QIvsFaceAtlasDlg* m_faceAtlas = nullptr;
    QAlarmEventPlayer* m_player = nullptr;
};
