#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <utility>
#include <vector>

class PixmapButtonEx;

// The 20-pixel bar under a window that plays an instant replay: the replay span as a time line with the
// recorded stretches in green and a red line at the playing position, resume, pause and close buttons,
// and a click into a recorded stretch that asks for a seek. Every signal carries the window's index.
class QInstantReplayControl : public QWidget
{
    Q_OBJECT
public:
    explicit QInstantReplayControl(QWidget* parent = nullptr);

    void SetWndId(int index) { nWndId = index; }
    int GetWndId() const { return nWndId; }
    void SetEndTime(uint64_t end) { tEnd = end; }
    // The playing position; the line moves there.
    void SetCurTime(uint64_t time);
    // Length of the span in seconds.
    void SetTotalTime(int seconds);
    // Recorded stretches (begin, end) in seconds since 1970.
    void SetRecords(const std::vector<std::pair<int32_t, int32_t>>& records);
    // Back to the playing look: pause shown, resume hidden.
    void ResetButtons();

    uint64_t GetEndTime() const { return tEnd; }
    int GetTotalTime() const { return nTotalSecs; }
    int GetRemainTime() const { return nRemainSecs; }
    QRect GetTimeLine() const { return rcTimeLine; }
    PixmapButtonEx* ResumeButton() const { return btnResume; }
    PixmapButtonEx* PauseButton() const { return btnPause; }
    PixmapButtonEx* CloseButton() const { return btnClose; }

signals:
    void sgnSeekInstantReplay(int nWndId, uint64_t tBegin, uint64_t tEnd);
    void sgnResumeInstantReplay(int nWndId);
    void sgnPauseInstantReplay(int nWndId);
    void sgnCloseInstantReplay(int nWndId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void OnBtnResumeClicked();
    void OnBtnPauseClicked();
    void OnBtnCloseClicked();

private:
    // Pixels per second of the time line; 0 when the line or the span has no length.
    double PixPerSec() const;

    PixmapButtonEx* btnResume = nullptr;
    PixmapButtonEx* btnPause = nullptr;
    PixmapButtonEx* btnClose = nullptr;
    QPixmap pixRecord;
    QColor clrCursor{255, 0, 0};
    QRect rcTimeLine;
    double dPixPerSec = 0.0;
    int32_t nWndId = 0;
    uint64_t tEnd = 0;
    int32_t nTotalSecs = 300;
    int32_t nRemainSecs = 0;
    std::vector<std::pair<int32_t, int32_t>> vecRecords;
};
