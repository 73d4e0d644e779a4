#include "Records/ivslanenames.h"

#include <cstring>

#include <QByteArray>

namespace {
// Longest prefix of at most limit bytes that ends on a character boundary (local 8-bit is UTF-8 here:
// continuation bytes are 10xxxxxx).
int CutAtCharacter(const QByteArray& bytes, int limit)
{
    if (bytes.size() <= limit)
        return bytes.size();
    int cut = limit;
    while (cut > 0 && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    return cut;
}
} // namespace

void WriteLaneName(const QString& name, char* field16)
{
    if (!field16)
        return;
    std::memset(field16, 0, kIvsLaneNameBytes);
    const QByteArray bytes = name.toLocal8Bit();
    std::memcpy(field16, bytes.constData(), size_t(CutAtCharacter(bytes, kIvsLaneNameBytes)));
}

QString ReadLaneName(const char* field16)
{
    if (!field16)
        return QString();
    return QString::fromLocal8Bit(field16, int(qstrnlen(field16, kIvsLaneNameBytes)));
}
