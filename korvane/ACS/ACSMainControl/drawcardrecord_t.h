#pragma once

#include <QString>
#include <QStringList>

// One card record drawn from an access controller.
struct DrawCardRecord_t
{
    QString index;            // empty when handed over; column 0's text when collected from the table
    QString jobNumber;
    QString name;
    QString cardNumber;       // as the controller reports it; the shown form when collected
    QString cardPassword;
    QString cardTypeName;
    int cardType = 0;
    QString department;
    int fingerprintCount = 0;
    QStringList fingerprints; // one text per fingerprint slot of the record: three
};
