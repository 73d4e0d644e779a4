#include "meridlogic/passwordscrambler.h"

#include <sys/random.h>
#include <QByteArray>
#include <QCryptographicHash>

namespace MeridLogic {

namespace {
const char kPrefix[] = "v1:";
constexpr int kSaltSize = 8;

QByteArray KeyStream(const QByteArray& salt, int length)
{
    QByteArray stream;
    for (quint32 block = 0; stream.size() < length; ++block) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData("MeridLogic/device-password/v1");
        hash.addData(salt);
        const char counter[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        hash.addData(counter, 4);
        stream += hash.result();
    }
    stream.truncate(length);
    return stream;
}

QByteArray Xor(QByteArray data, const QByteArray& stream)
{
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ stream[i]);
    return data;
}
} // namespace

std::string PasswordScrambler::Scramble(const std::string& password)
{
    QByteArray salt(kSaltSize, '\0');
    if (getrandom(salt.data(), kSaltSize, 0) != kSaltSize) {
        // Without random bytes the salt only loses its variety; the password is still not in clear.
        for (int i = 0; i < kSaltSize; ++i)
            salt[i] = char(0x5A + i * 37);
    }
    const QByteArray plain = QByteArray::fromStdString(password);
    const QByteArray cipher = Xor(plain, KeyStream(salt, plain.size()));
    return std::string(kPrefix) + (salt + cipher).toBase64().toStdString();
}

std::string PasswordScrambler::Unscramble(const std::string& scrambled)
{
    if (scrambled.compare(0, sizeof(kPrefix) - 1, kPrefix) != 0)
        return std::string();
    const QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(scrambled.substr(sizeof(kPrefix) - 1)));
    if (raw.size() < kSaltSize)
        return std::string();
    const QByteArray salt = raw.left(kSaltSize);
    const QByteArray cipher = raw.mid(kSaltSize);
    return Xor(cipher, KeyStream(salt, cipher.size())).toStdString();
}

} // namespace MeridLogic
