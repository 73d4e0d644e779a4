#pragma once

#include <QCoreApplication>
#include <QString>

struct EventPersonData_t;
namespace MeridModel {
class ACSUserDataManager;
}

// The person a stored record (or a taken event) names, as it names it: the record's own number and name stand,
// whatever the person is called today. A record that kept them belongs to the person of its code; one stored
// before numbers were kept (when codes were still given again) only where the store can tell it is the same one.
struct RecordPerson
{
    qint64 code = 0;     // 0: the record names nobody
    QString number;      // the number to show; empty when nothing tells it for sure
    QString name;        // as kept with the record
    bool today = false;  // the store's person of that code today is the record's person
};

// The person an access-control event or record names, as every person panel (the console's, the record
// player's beside it, the access-record page's) and the record list show it: the person it was taken or stored
// with, whoever holds its card or its code by now.
class EventPersonDetails
{
    Q_DECLARE_TR_FUNCTIONS(EventPersonDetails)

public:
    explicit EventPersonDetails(const MeridModel::ACSUserDataManager* persons);

    // The person of a record that kept the person's number and name with it: today's person of its code.
    RecordPerson OfKept(qint64 code, const QString& number, const QString& name) const;
    // The person of a record stored before numbers were kept: its code and name, the number later rows of the
    // code kept (empty none) and whether every row of the code names one person. Today's person of the code is
    // taken for it only when it bears the record's name, that number where one was kept, and every row agrees.
    RecordPerson OfEarlier(qint64 code, const QString& laterNumber, bool codeOnePerson, const QString& name) const;
    // Fills the person's fields of data for that person: number and name as the record has them, the rest
    // (gender, department, telephone, certificate, photo) only when today's person is the record's. False when
    // it names nobody.
    bool Fill(const RecordPerson& person, EventPersonData_t* data) const;
    // The photo's file name of a stored picture text: its second "?"-part when there is one, else the whole.
    static QString PhotoFileOf(const QString& picture);

private:
    const MeridModel::ACSUserDataManager* m_persons;
};
