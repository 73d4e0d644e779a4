#include "ACS/ACSVisitor/outputvisitdatadlg.h"

#include "ACS/ACSVisitor/outputvisitdatadlgform.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxmessagebox.h"

OutputVisitDataDlg::OutputVisitDataDlg(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton),
      m_pUi(std::make_unique<OutputVisitDataDlgForm>())
{
    m_pUi->SetupUi(GetCentralWidget());
    SetButtonText(Ok, tr("Save"));
    SetButtonText(Cancel, tr("Cancel"));
    setFixedSize(450, 300);
    SetTitle(tr("Export Visit Data"));

    // Days only: the time of day is not shown, so it stays at midnight whatever day is picked.
    const QDateTime today(QDate::currentDate(), QTime(0, 0, 0), Qt::LocalTime);
    for (LXGUI::LXDateTimeEdit* field : {m_pUi->exportBeginTime, m_pUi->exportEndTime}) {
        field->setDisplayFormat(QStringLiteral("yyyy/M/d"));
        field->setDateTime(today);
    }

    connect(this, &LXCustomDialog::SignalOkButtonClicked, this, &OutputVisitDataDlg::OnBtnAddClicked);
    connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QWidget::close);
}

OutputVisitDataDlg::~OutputVisitDataDlg() = default;

void OutputVisitDataDlg::GetTimeRange(QDateTime& begin, QDateTime& end) const
{
    begin = m_begin;
    end = m_end;
}

void OutputVisitDataDlg::OnBtnAddClicked()
{
    m_begin = m_pUi->exportBeginTime->dateTime();
    m_end = m_pUi->exportEndTime->dateTime();
    if (m_end > m_begin) {
        accept();
        return;
    }
    // The dialog opens on today to today: one day is a range the operator means, so it runs to that day's
    // last second (the visit query takes its end inclusively).
    if (m_end.date() == m_begin.date()) {
        m_end = QDateTime(m_begin.date(), QTime(23, 59, 59), Qt::LocalTime);
        accept();
        return;
    }
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Begin time can't exceed end time!"),
                                         LXGUI::LXMessageBox::Yes);
}
