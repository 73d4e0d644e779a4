#pragma once

#include <QDateTime>
#include <QString>

// How local query results are ordered: newest first, then by the first title text, then by the second.
struct LocalQueryOrderKey
{
    QDateTime time;
    QString text1;
    QString text2;

    bool operator<(const LocalQueryOrderKey& other) const;
};
