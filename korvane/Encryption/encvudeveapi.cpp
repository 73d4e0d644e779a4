#include "Encryption/encvudeveapi.h"

#include <QtDebug>

#include "Encryption/rander.h"
#include "meridsecurity/meridsecurity.h"

namespace EncVudeveAPI {

namespace {
// Key-stream step. Every stored scrambled value depends on it.
constexpr quint32 kStep = 0x9E3779B9u;
constexpr int kMinScrambledLength = 32;
}

void PushInt(QByteArray& buffer, qint32 value)
{
    const quint32 v = static_cast<quint32>(value);
    for (int i = 0; i < 4; ++i)
        buffer.append(static_cast<char>((v >> (8 * i)) & 0xffu));
}

qint32 PopInt(QByteArray& buffer)
{
    if (buffer.size() < 4) {
        qDebug() << "Err PopInt failed!";
        return 0;
    }
    const int at = buffer.size() - 4;
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<quint32>(static_cast<unsigned char>(buffer.at(at + i))) << (8 * i);
    buffer.chop(4);
    return static_cast<qint32>(v);
}

quint32 NextKey(quint32 word)
{
    return word + kStep;
}

void Mask(QByteArray& buffer, quint32 seed)
{
    const int n = buffer.size();
    if (n == 0)
        return;
    char* bytes = buffer.data();
    quint32 key = seed;
    for (int i = 0; i < n; ++i) {
        key = NextKey(key);
        for (int j = 0; j < 4; ++j)
            bytes[(i + j) % n] ^= static_cast<char>((key >> (8 * j)) & 0xffu);
    }
}

QByteArray RandomBytes(int n)
{
    std::shared_ptr<IRander> rander = CreateRander();
    return rander->RandBytes(n);
}

qint32 RandomInt()
{
    QByteArray bytes = RandomBytes(4);
    return PopInt(bytes);
}

int FastEnc(const QByteArray& data, const QByteArray& tag, QByteArray& out)
{
    out.clear();
    if (data.isEmpty())
        return -1;
    QByteArray buffer = data;
    buffer.append(tag);
    PushInt(buffer, tag.size());
    qint32 fill = 0;
    while (buffer.size() < kMinScrambledLength) {
        PushInt(buffer, RandomInt());
        fill += 4;
    }
    while ((buffer.size() + 8) % 3 != 0) {
        buffer.append('a');
        fill += 1;
    }
    PushInt(buffer, fill);
    const quint32 seed = static_cast<quint32>(RandomInt());
    Mask(buffer, seed);
    PushInt(buffer, static_cast<qint32>(seed));
    out = buffer.toBase64();
    return 0;
}

int FastUnEnc(const QByteArray& text, QByteArray& data, QByteArray& tag)
{
    data.clear();
    if (text.isEmpty() || text.size() <= 12) {
        qDebug() << "EncVudeveAPI::FastUnEnc input not valid";
        return -1;
    }
    QByteArray buffer = QByteArray::fromBase64(text);
    if (buffer.isEmpty()) {
        qDebug() << "EncVudeveAPI::FastUnEnc base64 failed!";
        return -1;
    }
    const quint32 seed = static_cast<quint32>(PopInt(buffer));
    Mask(buffer, seed);
    const quint32 fill = static_cast<quint32>(PopInt(buffer));
    if (fill > static_cast<quint32>(buffer.size()))
        return -1;
    buffer.chop(static_cast<int>(fill));
    const quint32 tagLength = static_cast<quint32>(PopInt(buffer));
    if (tagLength > static_cast<quint32>(buffer.size()))
        return -1;
    const int dataLength = buffer.size() - static_cast<int>(tagLength);
    tag = buffer.mid(dataLength);
    data = buffer.left(dataLength);
    return 0;
}

QByteArray GetMd5(const QByteArray& bytes)
{
    const std::string digest = MeridSecurity::Md5Digest(bytes.constData(), static_cast<size_t>(bytes.size()));
    // The library's text ends at its first zero byte.
    return QByteArray(digest.c_str());
}

} // namespace EncVudeveAPI
