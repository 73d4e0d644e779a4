// The door groups and the person visited of the visitor registration form: a new visitor starts in the
// first door group, a stored one shows its own; the door-group dialog and the person picker change them.
#include "ACS/ACSVisitor/visitordetailinfowidget.h"

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/userauthorityeditdoorgroupdlg.h"
#include "ACS/ACSVisitor/usersingleselectdlg.h"
#include "ACS/ACSVisitor/visitordetailinfoform.h"
#include "lxgui/lxlineedit.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
constexpr int kPickerHeight = 330;
}

void VisitorDetailInfoWidget::LoadDoorGroups()
{
    m_doorGroups.clear();
    if (m_rights) {
        if (m_editedCode != 0) {
            m_rights->LoadUserDoorGroups(m_editedCode);
            m_rights->GetUserDoorGroups(m_editedCode, m_doorGroups, false);
        } else {
            std::vector<Nexa::AcsDoorGroupTimeZone_t> every;
            m_rights->GetUserDoorGroups(0, every, true);
            if (!every.empty())
                m_doorGroups.push_back(every.front());
        }
    }
    ShowDoorGroupNames();
}

void VisitorDetailInfoWidget::ShowDoorGroupNames()
{
    QString names;
    for (const Nexa::AcsDoorGroupTimeZone_t& group : m_doorGroups)
        names += group.DoorGroupName + QLatin1Char(';');
    ui->lineEditDoorGroup->setText(names);
}

void VisitorDetailInfoWidget::OnSetDoorGroup()
{
    if (!m_doorGroupDlg) {
        m_doorGroupDlg = new UserAuthorityEditDoorGroupDlg(m_rights, this);
        connect(m_doorGroupDlg, &UserAuthorityEditDoorGroupDlg::SignalAddOrDeleteDoorGroupUser, this,
                &VisitorDetailInfoWidget::OnAddOrDeleteDoorGroupUser);
        m_doorGroupDlg->LoadDoorGroups(m_editedCode);
    }
    QList<uint32_t> ids;
    for (const Nexa::AcsDoorGroupTimeZone_t& group : m_doorGroups)
        ids.append(group.DoorGroupID);
    m_doorGroupDlg->SetCheckedDoorGroups(ids);
    m_doorGroupDlg->show();
}

void VisitorDetailInfoWidget::OnAddOrDeleteDoorGroupUser(
    const std::vector<Nexa::AcsDoorGroupTimeZone_t>& vecDoorGroupTimeZone)
{
    m_doorGroups = vecDoorGroupTimeZone;
    ShowDoorGroupNames();
}

void VisitorDetailInfoWidget::OnSetInterviewee()
{
    if (!m_intervieweePicker) {
        m_intervieweePicker = new UserSingleSelectDlg(m_store, this);
        connect(m_intervieweePicker, &UserSingleSelectDlg::SignalRowDoubleClicked, this,
                &VisitorDetailInfoWidget::OnSingleUserRowDoubleClick);
    }
    QWidget* field = ui->EditInterviewee;
    m_intervieweePicker->move(field->mapToGlobal(QPoint(0, field->height())));
    m_intervieweePicker->resize(field->width(), kPickerHeight);
    m_intervieweePicker->show();
    m_intervieweePicker->ReloadAndFocus();
}

void VisitorDetailInfoWidget::OnSingleUserRowDoubleClick()
{
    const uint32_t code = m_intervieweePicker ? m_intervieweePicker->GetSelectedPersonId() : 0;
    if (code == 0 || !m_store)
        return;
    MeridModel::_PERSON person;
    if (!m_store->GetPersonByID(qint64(code), person) || person.personCode == 0)
        return;
    m_loadedRecord.interviewee = person.personId;
    ui->EditInterviewee->setText(person.name);
}
