#pragma once

#include <QDateTime>
#include <QString>

#include "lxgui/lxdialog.h"

class QAbstractButton;
class QRealPlayCtrl;
class QMiniLocalRecordPlayer;
class QMiniDevRecordPlayer;
class QTaskPlanPlayCtrlListener;
struct QAlarmEventPlayerForm;

// Plays the video of one alarm in three tabs: "Local Record" the local recording made for it, "Device
// Record" the recorder's recording from 5 seconds before to 15 seconds after it, "Real" the channel live.
// A panel on the right may hold a caller's widget (the person of an access-control event). The dialog is
// kept between uses; each use hands it new values with SetAlarmInfo.
class QAlarmEventPlayer : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit QAlarmEventPlayer(QWidget* parent = nullptr);
    ~QAlarmEventPlayer() override;

    // Nothing plays until the dialog is shown or a tab is clicked.
    void SetAlarmInfo(QString channelId, QString filePath, QDateTime alarmTime, QString title);
    // Puts the widget (owned from here on) into the right panel, or removes the panel for null, and fixes
    // the dialog's size.
    void AdjustDialogSize(QWidget* personWidget);
    // The next showing opens on "Device Record" instead of "Local Record" (a reading without a local
    // recording of its own); SetAlarmInfo goes back to "Local Record".
    void StartOnDeviceRecord();
    void ShowCurrentTab();

    QRealPlayCtrl* GetRealPlayCtrl() const;
    QMiniLocalRecordPlayer* GetLocalPlayer() const;
    QMiniDevRecordPlayer* GetDevPlayer() const;
    QWidget* GetPersonWidget() const { return m_pPersonWidget; }
    QString GetFilePath() const { return m_strFilePath; }

public slots:
    // -1 without the playback right (the dialog is not shown); else the dialog's result.
    int exec() override;
    void OnTabBtnClicked();
    void OnClosePreview();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildForm();
    void LoadStyleSheet();
    void PrepareRealCtrl();
    void StopAll();
    void LayOutTabs();
    void OpenReal();
    void ClickStartTab();

    QAlarmEventPlayerForm* m_pForm = nullptr;
    QString m_strChannelId;
    QString m_strFilePath;
    QDateTime m_dtAlarmTime;
    QString m_strTitle;
    QTaskPlanPlayCtrlListener* m_pListener = nullptr;
    QWidget* m_pPersonWidget = nullptr;
    bool m_bFirstShow = true;
    bool m_bStartOnDevice = false;
};
