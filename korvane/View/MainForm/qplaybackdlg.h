#pragma once

#include <QWidget>

class PlayBackCtrlDlg;

// The page of the playback module: holds the record playback page and answers the frame's UI events on
// the module's behalf (closing warning, layout record, and the live view's playback requests).
class QPlayBackDlg : public QWidget
{
    Q_OBJECT
public:
    explicit QPlayBackDlg(QWidget* parent = nullptr);
    ~QPlayBackDlg() override;

    PlayBackCtrlDlg* GetPlayBackCtrl() const { return m_playBackCtrl; }

protected:
    void customEvent(QEvent* event) override;

private:
    PlayBackCtrlDlg* m_playBackCtrl = nullptr;
};
