#include "PlayBackCtrl/DownLoad/qdownloadingprogressbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

QDownloadingProgressBar::QDownloadingProgressBar(QWidget* parent)
    : QWidget(parent), m_bar(new QProgressBar(this)), m_errorIcon(new QLabel(this))
{
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setMinimumWidth(70);
    m_bar->setMaximumHeight(16);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar {border: none;background-color: #63676C;}"));
    const QPixmap icon(QStringLiteral("./Skin/theme1/playback/MentionIconError.png"));
    m_errorIcon->setPixmap(icon);
    if (!icon.isNull())
        m_errorIcon->setFixedSize(icon.size());
    m_errorIcon->hide();
    auto* layout = new QHBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_bar);
    layout->addWidget(m_errorIcon);
    layout->addStretch();
}

void QDownloadingProgressBar::Reset(int stage)
{
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_stage = stage;
}

void QDownloadingProgressBar::SetProgress(int value)
{
    m_bar->setValue(value);
}

int QDownloadingProgressBar::GetProgress() const
{
    return m_bar->value();
}

void QDownloadingProgressBar::SetFinished(bool showErrorIcon)
{
    m_bar->setRange(0, 100);
    m_finished = true;
    if (showErrorIcon) {
        m_bar->hide();
        m_errorIcon->show();
    }
}

void QDownloadingProgressBar::ShowBar(bool keep)
{
    if (keep)
        return;
    m_errorIcon->hide();
    m_bar->show();
}

bool QDownloadingProgressBar::IsErrorShown() const
{
    return !m_errorIcon->isHidden();
}
