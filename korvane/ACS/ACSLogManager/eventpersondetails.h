#pragma once

#include <QCoreApplication>
#include <QString>

struct EventPersonData_t;
namespace MeridModel {
class ACSUserDataManager;
}

// The person an access-control event names, as every person panel (the console's, the record player's beside
// it, the access-record page's) shows it: the holder of the event's card, else the person the event carries,
// whom the controller named by the person number (and who may hold no card, or another one).
class EventPersonDetails
{
    Q_DECLARE_TR_FUNCTIONS(EventPersonDetails)

public:
    explicit EventPersonDetails(const MeridModel::ACSUserDataManager* persons);

    // The person's code, 0 none; name gets the name found by the card (empty when the card found nobody).
    qint64 PersonOf(const QString& cardNo, qint64 named, QString* name) const;
    // Fills the person's fields of data (number, name, gender, department, telephone, certificate, photo) for
    // the event of that card and person; false, the fields left alone, when it names no stored person.
    bool Fill(const QString& cardNo, qint64 named, EventPersonData_t* data) const;
    // The photo's file name of a stored picture text: its second "?"-part when there is one, else the whole.
    static QString PhotoFileOf(const QString& picture);

private:
    const MeridModel::ACSUserDataManager* m_persons;
};
