#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "meridlogic/videotalkpersonrecords.h"

// A resident of that organisation and room with that card (none for an empty number) of that type.
inline MeridLogic::VideoTalkPerson_t Resident(const std::string& name, qint64 organization, const std::string& room,
                                              const std::string& cardNo, int cardType = MeridLogic::VideoTalkNormalCard)
{
    MeridLogic::VideoTalkPerson_t person;
    person.name = name;
    person.organizationId = organization;
    person.roomCode = room;
    person.card.cardNo = cardNo;
    person.card.cardType = cardType;
    return person;
}

// The residents' names, in their order.
inline QStringList ResidentNames(const std::vector<MeridLogic::VideoTalkPerson_t>& persons)
{
    QStringList names;
    for (const MeridLogic::VideoTalkPerson_t& person : persons)
        names << QString::fromStdString(person.name);
    return names;
}
