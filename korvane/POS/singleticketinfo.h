#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One item line of a POS receipt; the texts are shown as the till printed them.
struct Single_Ticket_Item
{
    QString strName;
    QString strUnitPrice;
    QString strQty;
    QString strAmount;
};

// One POS transaction as a receipt shows it.
struct Single_Ticket_Info
{
    qint64 nTime = 0;      // seconds since 1970-01-01 00:00 UTC
    qint32 nExtra1 = 0;
    qint32 nExtra2 = 0;
    QVector<Single_Ticket_Item> vecItems;
    QString strText1;
    QString strText2;
    QString strTotal;
    QString strText4;
};

Q_DECLARE_METATYPE(Single_Ticket_Info)
