#include "ACS/ACSMainControl/acsrecordcard.h"

#include <QRegularExpression>

#include "meridmodel/acsuserdatamanager.h"

namespace {
constexpr int kShortestCard = 8;

bool IsPlainCard(const QString& card)
{
    static const QRegularExpression plain(QStringLiteral("^[a-zA-Z0-9]*$"));
    return card.size() >= kShortestCard && card != QLatin1String("00000000") && plain.match(card).hasMatch();
}
} // namespace

AcsRecordCard AcsRecordCardOf(const MeridModel::ACSUserDataManager* persons, const QString& readCard,
                              const QString& userId)
{
    AcsRecordCard result;
    if (persons) {
        QString name;
        if (!readCard.isEmpty())
            persons->GetPersonByID(readCard, result.personCode, name);
        if (result.personCode == 0 && !userId.isEmpty())
            result.personCode = persons->GetPersonCode(userId);
        MeridModel::ACSPersonInfo_t person;
        if (result.personCode != 0 && persons->GetPersonByID(result.personCode, person) && !person.cardNo.isEmpty()) {
            result.cardNo = person.cardNo;
            return result;
        }
    }
    if (IsPlainCard(readCard))
        result.cardNo = readCard;
    return result;
}

QString AcsReportedOf(const QString& readCard, const QString& userId)
{
    if (readCard.isEmpty() && userId.isEmpty())
        return QString();
    return readCard + QLatin1Char('/') + userId;
}
