#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The state cell of a download or export row: a thin progress bar, or an error icon in its place.
class QDownloadingProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit QDownloadingProgressBar(QWidget* parent = nullptr);

    // Range 0..100, value 0, the stage kept (0 new row, 1 transfer, 2 conversion); the display stays.
    void Reset(int stage);
    void SetProgress(int value);
    int GetProgress() const;
    // Marks the row finished; with true the error icon replaces the bar.
    void SetFinished(bool showErrorIcon);
    bool IsFinished() const { return m_finished; }
    // false shows the bar again in place of the error icon.
    void ShowBar(bool keep);
    int Stage() const { return m_stage; }
    bool IsErrorShown() const;

private:
    QProgressBar* m_bar;
    QLabel* m_errorIcon;
    int m_stage = 1;
    bool m_finished = false;
};
