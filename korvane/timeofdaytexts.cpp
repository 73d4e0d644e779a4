/*
 * Fills a table of 1440 labels during static initialisation and serves lookups from it by wrapping
 * the minute into its range.
 */
#include "timeofdaytexts.h"

namespace {
QVector<QString> BuildTimeOfDayTexts()
{
    QVector<QString> texts;
    texts.reserve(24 * 60);
    for (int minute = 0; minute < 24 * 60; ++minute) {
        texts.append(QStringLiteral("%1:%2")
                         .arg(minute / 60, 2, 10, QLatin1Char('0'))
                         .arg(minute % 60, 2, 10, QLatin1Char('0')));
    }
    return texts;
}
} // namespace

const QVector<QString> TimeOfDayTexts = BuildTimeOfDayTexts();

const QString& TimeOfDayText(int minute)
{
    const int count = TimeOfDayTexts.size();
    int index = minute % count;
    // The remainder keeps the sign of the dividend: -1 gives -1, which becomes 1439, "23:59".
    if (index < 0)
        index += count;
    return TimeOfDayTexts.at(index);
}
