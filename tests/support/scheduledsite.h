#pragma once

#include <QList>
#include <QString>

// The times an end-to-end test gives the site's scheduled entries of one kind, in seconds from the start of
// the schedule.
struct ScheduledKind
{
    QString kind;
    double first = 0.2;
    double period = 1;
    double duration = 0.3;
};

// The default site file written into folder with only the scheduled entries of the given kinds, at the given
// times; the path of the written file, empty when it could not be written.
QString ScheduledSite(const QString& folder, const QList<ScheduledKind>& kinds);
