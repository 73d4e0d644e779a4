/*
 * Shows one download at a time through three child widgets: a state line, a bar and a message. A
 * run goes through Reset, any number of SetProgress calls and Finish; another Reset makes the same
 * window ready for the next run. The finish text is handed over at the start and kept until Finish
 * shows it.
 */
#include "ACS/ACSAuthorityManager/rightdownprogressdlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "lxgui/lxprogressbar.h"

RightDownProgressDlg::RightDownProgressDlg(QWidget* parent) : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    setObjectName(QStringLiteral("RightDownProgressDlg"));
    setModal(false);
    QWidget* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    m_state = new QLabel(body);
    m_state->setObjectName(QStringLiteral("labelState"));
    m_bar = new LXGUI::LXProgressBar(body);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_message = new QLabel(body);
    m_message->setObjectName(QStringLiteral("labelMessage"));
    m_message->setWordWrap(true);
    layout->addWidget(m_state);
    layout->addWidget(m_bar);
    layout->addWidget(m_message);
    AddCentralWidget(body);
    resize(360, 150);
}

void RightDownProgressDlg::Reset(const QString& finishText, const QString& titleText)
{
    m_finishText = finishText;
    m_titleText = titleText;
    m_finished = false;
    SetTitle(titleText);
    m_state->setText(titleText);
    // The previous run left its own total as the maximum, so the range is set back as well as the
    // value.
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_message->clear();
}

void RightDownProgressDlg::SetProgress(int done, int total, const QString& message)
{
    // The maximum is at least 1, so a total of 0 gives the range 0 to 1. The value is kept inside
    // it: 12 done of 10 shows 10.
    m_bar->setRange(0, qMax(1, total));
    m_bar->setValue(qBound(0, done, qMax(1, total)));
    m_message->setText(message);
}

void RightDownProgressDlg::Finish(const QString& message)
{
    m_finished = true;
    m_state->setText(m_finishText);
    // Fills the bar whatever the last report said: a run that stopped at 7 of 10 ends at 10.
    m_bar->setValue(m_bar->maximum());
    m_message->setText(message);
}

QString RightDownProgressDlg::StateText() const
{
    return m_state->text();
}

QString RightDownProgressDlg::MessageText() const
{
    return m_message->text();
}

int RightDownProgressDlg::Value() const
{
    return m_bar->value();
}

int RightDownProgressDlg::Maximum() const
{
    return m_bar->maximum();
}
