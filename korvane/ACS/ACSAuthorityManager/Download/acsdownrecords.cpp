#include "ACS/ACSAuthorityManager/Download/acsdownrecords.h"

#include <algorithm>
#include <cstring>

CardDownInfo_t::~CardDownInfo_t()
{
    delete[] stuCard.pFingerprintData;
    stuCard.pFingerprintData = nullptr;
}

void SplitRecordTime(const QDateTime& time, int32_t fields[6])
{
    const QDate date = time.date();
    const QTime clock = time.time();
    fields[0] = date.year();
    fields[1] = date.month();
    fields[2] = date.day();
    fields[3] = clock.hour();
    fields[4] = clock.minute();
    fields[5] = clock.second();
}

void CopyLatin1Field(char* field, size_t size, const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    // Latin-1 bytes are not UTF-8: copy byte for byte rather than through the UTF-8 aware helper.
    const size_t n = std::min(size - 1, static_cast<size_t>(bytes.size()));
    memcpy(field, bytes.constData(), n);
    memset(field + n, 0, size - n);
}
