#pragma once

#include <QString>

namespace MeridModel {
class ACSUserDataManager;
}

// The person and card an access record carries, worked out alike for an event the console takes live and
// for the same passage drawn later from the controller's records, so that the two are one record.
struct AcsRecordCard
{
    qint64 personCode = 0;  // 0: no person of the store
    QString cardNo;         // empty: the record names no card
};

// The person is the holder of the card the controller read, else the one whose person number the controller
// named (userId). A person who holds a card gives the record that card; otherwise the read card is kept only
// when it is a plain card number (letters and digits, at least 8 of them, not "00000000").
AcsRecordCard AcsRecordCardOf(const MeridModel::ACSUserDataManager* persons, const QString& readCard,
                              const QString& userId);

// What the controller named of the person, as it named it, for the store to know the passage by whoever holds
// the card later: empty when it named neither a card nor a person number.
QString AcsReportedOf(const QString& readCard, const QString& userId);
