#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The state cell of a download or export row: a progress bar, or in its place an error mark.
class QDownloadingProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit QDownloadingProgressBar(QWidget* parent = nullptr);

    // Range 0 to 100 at 0; stage 0 a new row, 1 a running transfer, 2 a conversion. The display stays.
    void Reset(int stage);
    int Stage() const { return m_stage; }
    // Values outside 0 to 100 are ignored.
    void SetProgress(int value);
    int GetProgress() const;
    // Marks the row finished; with showErrorIcon the bar gives way to the error mark.
    void SetFinished(bool showErrorIcon);
    bool IsFinished() const { return m_finished; }
    // false: the bar again instead of the error mark. The finished mark stays.
    void ShowBar(bool show);
    bool IsErrorShown() const;

private:
    QProgressBar* m_bar = nullptr;
    QLabel* m_errorIcon = nullptr;
    int m_stage = 1;
    bool m_finished = false;
};
