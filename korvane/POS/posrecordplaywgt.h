#pragma once

#include <QWidget>

class PlayCtrlToolBar;
class QVideoPlayDlg;
class TimeProgressBar;

// The playback area of the POS search page: video windows, the time bar of the day the page was built and
// the play controls, laid out for a POS record player.
class POSRecordPlayWgt : public QWidget
{
    Q_OBJECT
public:
    explicit POSRecordPlayWgt(QWidget* parent = nullptr);

    QVideoPlayDlg* VideoPlayDlg() const { return m_videoPlayDlg; }
    TimeProgressBar* TimeBar() const { return m_timeBar; }
    PlayCtrlToolBar* ToolBar() const { return m_toolBar; }

private:
    QVideoPlayDlg* m_videoPlayDlg = nullptr;
    TimeProgressBar* m_timeBar = nullptr;
    PlayCtrlToolBar* m_toolBar = nullptr;
};
