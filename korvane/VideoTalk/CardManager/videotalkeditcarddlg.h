#pragma once

#include <memory>

#include "lxgui/lxcustomdialog.h"
#include "meridlogic/videotalkpersonrecords.h"

class QMouseEvent;
class Ui_VideoTalkEditCardDlg;
class VideoTalkPersonDataManage;
class WaitingWidget;

using MeridLogic::VideoTalkPerson_t;
using MeridLogic::VideoTalkPersonTask_t;

// "Write Card": edits one resident's name and room, gives a resident without a card a new one (typed or
// read at the desk reader), or changes which intercom devices hold the card. Save hands one update task to
// the resident store and waits, at most two minutes, for the devices' answers.
class VideoTalkEditCardDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    // The store defaults to the process's one; the device picker reaches the device manager through it.
    explicit VideoTalkEditCardDlg(QWidget* parent = nullptr, VideoTalkPersonDataManage* store = nullptr);
    ~VideoTalkEditCardDlg() override;

    // Loads the resident; called once, before exec.
    void SetPersonInfo(const VideoTalkPerson_t& person);

public slots:
    void OnCloseBtmClicked() override;
    void OnDownloadCardFinshedResponse(bool bError);
    void OnBtnSaveClicked();
    void OnBtnCancelClicked();
    void OnStartTimerReaderCard();
    void OnGetReadCard(QString strCardNo);
    void OnUnNormalExit();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void StopCardReading();
    void DisconnectFromDownload();
    // Splits the resident's stored devices and the checked ones into the task's add, update and delete lists.
    void FillDeviceLists(VideoTalkPersonTask_t& task);

    std::unique_ptr<Ui_VideoTalkEditCardDlg> m_ui;
    VideoTalkPersonDataManage* m_store = nullptr;
    std::unique_ptr<VideoTalkPerson_t> m_person;
    bool m_saveAllowed = false;
    // This dialog's Save has handed its task over and waits for that run to end.
    bool m_saving = false;
    WaitingWidget* m_waiting = nullptr;
    bool m_readingCard = false;
};
