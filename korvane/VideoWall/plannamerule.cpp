/*
 * Cuts the ends of a name by moving two indexes inwards, and measures length in encoded bytes.
 */
#include "VideoWall/plannamerule.h"

namespace PlanNameRule {

namespace {
bool IsBlankOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
} // namespace

QString Trimmed(const QString& text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && IsBlankOrTab(text.at(begin)))
        ++begin;
    while (end > begin && IsBlankOrTab(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool IsTooLong(const QString& trimmedName)
{
    // Eleven three-byte characters make 33 bytes, one too many; 32 ASCII letters just fit.
    return trimmedName.toUtf8().size() > kMaxUtf8Bytes;
}

} // namespace PlanNameRule
