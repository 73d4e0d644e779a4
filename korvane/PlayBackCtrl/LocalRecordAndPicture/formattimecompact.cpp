#include "PlayBackCtrl/LocalRecordAndPicture/formattimecompact.h"

#include "nexa/repliocomponents.h"

namespace {
// Writes value as exactly `digits` decimal digits; false when it does not fit.
template <typename Char>
bool PutDigits(Char* out, int value, int digits)
{
    if (value < 0)
        return false;
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = Char(u'0' + value % 10);
        value /= 10;
    }
    return value == 0;
}

template <typename Char>
bool PutTime(Char* out, const Nexa::TalRecordTime& time)
{
    return PutDigits(out, time.year, 4) && PutDigits(out + 4, time.month, 2) && PutDigits(out + 6, time.day, 2) &&
           PutDigits(out + 8, time.hour, 2) && PutDigits(out + 10, time.minute, 2) &&
           PutDigits(out + 12, time.second, 2);
}
} // namespace

QString FormatTimeCompact(const Nexa::TalRecordTime& time)
{
    // Built by hand: a long answer formats two of these per record, and the printf-style route costs more
    // than the rest of the record's handling. Out-of-range fields take that route and read as before.
    QString text(14, Qt::Uninitialized);
    if (PutTime(text.data(), time))
        return text;
    return QString::asprintf("%04d%02d%02d%02d%02d%02d", time.year, time.month, time.day, time.hour, time.minute,
                             time.second);
}
