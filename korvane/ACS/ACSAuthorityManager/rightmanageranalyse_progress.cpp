// The progress window of the authority downloads: one per parent widget, reused and reset by each start.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include "ACS/ACSAuthorityManager/rightdownprogressdlg.h"

bool RightManagerAnalyse::BeginDownloadProgress(QWidget* parent, const QString& finishText, const QString& titleText,
                                                bool show)
{
    m_currentProgress.clear();
    m_progressOpen = false;
    if (!show)
        return true;
    QPointer<RightDownProgressDlg>& window = m_progressWindows[parent];
    if (!window)
        window = new RightDownProgressDlg(parent);
    window->Reset(finishText.isEmpty() ? tr("Down Right Finshed") : finishText,
                  titleText.isEmpty() ? tr("Down Right:") : titleText);
    window->show();
    window->raise();
    m_currentProgress = window;
    m_progressOpen = true;
    return true;
}

void RightManagerAnalyse::UpdateDownloadProgress(int done, int total, const QString& message)
{
    if (m_progressOpen && m_currentProgress)
        m_currentProgress->SetProgress(done, total, message);
}

void RightManagerAnalyse::EndDownloadProgress(const QString& message)
{
    if (m_progressOpen && m_currentProgress)
        m_currentProgress->Finish(message);
    m_progressOpen = false;
}

RightDownProgressDlg* RightManagerAnalyse::GetDownloadProgress(QWidget* parent) const
{
    return m_progressWindows.value(parent).data();
}
