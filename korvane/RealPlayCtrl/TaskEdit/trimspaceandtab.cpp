/*
 * Moves an index inward from each end past spaces and tabs, then copies what lies between;
 * all-blank text gives an empty string.
 */
#include "RealPlayCtrl/TaskEdit/trimspaceandtab.h"

namespace {
bool IsSpaceOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
} // namespace

QString TrimSpaceAndTab(const QString& text)
{
    int begin = 0;
    while (begin < text.size() && IsSpaceOrTab(text.at(begin)))
        ++begin;
    int end = text.size();
    while (end > begin && IsSpaceOrTab(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}
