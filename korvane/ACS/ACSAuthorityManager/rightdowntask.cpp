/*
 * Gives person tasks their default card dates and limits how much message text a download task
 * collects.
 */
#include "ACS/ACSAuthorityManager/rightdowntask.h"

PersonDownTask_t::PersonDownTask_t()
{
    const QDateTime now = QDateTime::currentDateTime();
    dtCardStart = now.addDays(-1);
    dtCardEnd = now.addYears(10);
}

void RightDownTask_t::AppendMessage(const QString& text)
{
    // Messages 1 to 100 are kept, the next one becomes the dots and raises the count to 101, and
    // later ones are dropped.
    if (text.isEmpty() || nMessageLines > kMaxMessageLines)
        return;
    FailDescribe += nMessageLines < kMaxMessageLines ? text + QStringLiteral("\r\n") : QStringLiteral("......\r\n");
    ++nMessageLines;
}
