#include "ACS/ACSAuthorityManager/timezonetimeinputdlg.h"

#include <QMap>
#include <QStringList>
#include <QTime>

#include "ACS/ACSAuthorityManager/timezonetimeinputdlgform.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxtimeedit.h"

namespace {
uint32_t MinuteOf(const QTime& time)
{
    return static_cast<uint32_t>(time.hour() * 60 + time.minute());
}

QTime TimeOf(uint32_t minute)
{
    return QTime(static_cast<int>(minute / 60), static_cast<int>(minute % 60), 0);
}
} // namespace

TimeZoneTimeInputDlg::TimeZoneTimeInputDlg(int8_t day, const TimePeriodList* periods, QWidget* parent, int mode)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton)
    , ui(new TimeZoneTimeInputDlgForm)
{
    ui->SetupUi(GetCentralWidget());
    SetTitle(tr("Alarm time input"));
    resize(400, 320);

    chkSun = ui->chkDay[0];
    chkMon = ui->chkDay[1];
    chkTue = ui->chkDay[2];
    chkWed = ui->chkDay[3];
    chkThu = ui->chkDay[4];
    chkFri = ui->chkDay[5];
    chkSat = ui->chkDay[6];
    chkAll = ui->chkAll;
    tmBegin_1 = ui->tmBegin[0];
    tmEnd_1 = ui->tmEnd[0];
    tmBegin_2 = ui->tmBegin[1];
    tmEnd_2 = ui->tmEnd[1];
    tmBegin_3 = ui->tmBegin[2];
    tmEnd_3 = ui->tmEnd[2];
    tmBegin_4 = ui->tmBegin[3];
    tmEnd_4 = ui->tmEnd[3];

    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &TimeZoneTimeInputDlg::OnBtnOK);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &QDialog::reject);

    // Shown by ascending begin; a second period with the same begin is not shown.
    QMap<uint32_t, uint32_t> byBegin;
    if (periods) {
        for (const TimePeriod& period : *periods) {
            if (!byBegin.contains(period.first))
                byBegin.insert(period.first, period.second);
        }
    }
    int section = 0;
    for (auto it = byBegin.cbegin(); it != byBegin.cend() && section < kSections; ++it, ++section) {
        ui->tmBegin[section]->setTime(TimeOf(it.key()));
        ui->tmEnd[section]->setTime(TimeOf(it.value()));
    }

    tmBegin_1->setFocus();
    connect(chkAll, &QCheckBox::clicked, this, &TimeZoneTimeInputDlg::OnCheckBoxChanged);
    for (LXGUI::LXCheckBox* box : ui->chkDay)
        connect(box, &QCheckBox::clicked, this, &TimeZoneTimeInputDlg::OnCheckBoxChanged);

    if (day >= 0 && day < TimeZoneTimeInputDlgForm::kDays)
        ui->chkDay[day]->setChecked(true);

    const bool editable = mode != Nexa::OperatorNone;
    for (int k = 0; k < kSections; ++k) {
        ui->tmBegin[k]->setEnabled(editable);
        ui->tmEnd[k]->setEnabled(editable);
    }
    chkAll->setEnabled(editable);
    for (LXGUI::LXCheckBox* box : ui->chkDay)
        box->setEnabled(editable);
    SetButtonVisible(Ok, editable);
}

TimeZoneTimeInputDlg::~TimeZoneTimeInputDlg()
{
    delete ui;
}

void TimeZoneTimeInputDlg::GetTimeSections(TimePeriodList& sections) const
{
    sections.clear();
    for (int k = 0; k < kSections; ++k) {
        const uint32_t begin = MinuteOf(ui->tmBegin[k]->time());
        const uint32_t end = MinuteOf(ui->tmEnd[k]->time());
        if (end > begin)
            sections.append(TimePeriod(begin, end));
    }
}

bool TimeZoneTimeInputDlg::Run(int day, const TimePeriodList& periods, QWidget* parent,
                               Nexa::OperatorRight_e mode, TimeSectionChoice& choice)
{
    TimeZoneTimeInputDlg dialog(static_cast<int8_t>(day), &periods, parent, mode);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.GetTimeSections(choice.sections);
    choice.allDays = dialog.chkAll->isChecked();
    for (int d = 0; d < TimeZoneTimeInputDlgForm::kDays; ++d)
        choice.days[d] = dialog.ui->chkDay[d]->isChecked();
    return true;
}

void TimeZoneTimeInputDlg::OnCheckBoxChanged()
{
    auto* box = qobject_cast<LXGUI::LXCheckBox*>(sender());
    if (!box)
        return;
    if (box == chkAll) {
        for (LXGUI::LXCheckBox* day : ui->chkDay)
            day->setChecked(chkAll->isChecked());
        return;
    }
    bool all = true;
    for (LXGUI::LXCheckBox* day : ui->chkDay)
        all = all && day->isChecked();
    chkAll->setChecked(all);
}

void TimeZoneTimeInputDlg::OnBtnOK()
{
    QStringList wrong;
    for (int k = 0; k < kSections; ++k) {
        if (ui->tmBegin[k]->time() > ui->tmEnd[k]->time())
            wrong << QString::number(k + 1);
    }
    if (wrong.isEmpty()) {
        accept();
        return;
    }
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                         tr("Section") + QStringLiteral("(") + wrong.join(QLatin1Char(','))
                                             + QStringLiteral(") ") + tr("begin time should less than end time!"),
                                         LXGUI::LXMessageBox::Yes);
}
