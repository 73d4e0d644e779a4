#include "ACS/ACSLogManager/eventpersondetails.h"

#include <QStringList>

#include "ACS/ACSLogManager/eventpersondata.h"
#include "meridmodel/acsuserdatamanager.h"

EventPersonDetails::EventPersonDetails(const MeridModel::ACSUserDataManager* persons) : m_persons(persons)
{
}

qint64 EventPersonDetails::PersonOf(const QString& cardNo, qint64 named, QString* name) const
{
    qint64 personCode = 0;
    QString found;
    if (m_persons && !cardNo.isEmpty())
        m_persons->GetPersonByID(cardNo, personCode, found);
    if (name)
        *name = found;
    return personCode != 0 ? personCode : named;
}

bool EventPersonDetails::Fill(const QString& cardNo, qint64 named, EventPersonData_t* data) const
{
    if (!m_persons || !data)
        return false;
    QString name;
    const qint64 code = PersonOf(cardNo, named, &name);
    MeridModel::_PERSON person;
    if (code == 0 || !m_persons->GetPersonByID(code, person))
        return false;
    data->strName = name.isEmpty() ? person.name : name;
    data->strJobNum = person.personId;
    data->strGender = person.sex != 0 ? tr("woman") : tr("man");
    data->strDepartment = m_persons->ChangeDepStuToString(m_persons->GetDepartmentByDepID(person.departmentId));
    data->strTelephone = person.phone;
    data->strIDNum = person.certificateNo;
    data->strPhoto = PhotoFileOf(person.photoFile);
    return true;
}

QString EventPersonDetails::PhotoFileOf(const QString& picture)
{
    const QStringList parts = picture.split(QLatin1Char('?'));
    return parts.size() >= 2 && !parts.at(1).isEmpty() ? parts.at(1) : picture;
}
