#include "UserMgrCtrl/Encryptions/userpwdencryptionv1_0.h"

#include <vector>

#include <QDebug>

#include "meridsecurity/meridsecurity.h"
#include "orbsdk/iorbsdkmodules.h"

namespace {
// The two fillers are part of the stored form: stores of earlier installations were written with them.
const QByteArray kFirstFiller("Kv7#Qm2!Rx9$Lp4&Tz6*Wn3@Hc8%Bd5^");
const QByteArray kSecondFiller("Gs1 Yf0+Jk7=Ue2-Oa9~Ni4?Vb6;Xq3:P");
constexpr size_t kDecodeBuffer = 2048;

QByteArray UpToNul(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

QByteArray KeyStream(const QByteArray& filler, int length)
{
    QByteArray stream = filler;
    while (stream.size() < length)
        stream += filler;
    return stream;
}

QByteArray Interleave(const QByteArray& data, const QByteArray& filler)
{
    const QByteArray stream = KeyStream(filler, data.size());
    QByteArray out;
    out.reserve(data.size() * 2);
    for (int i = 0; i < data.size(); ++i) {
        out.append(data.at(i));
        out.append(stream.at(i));
    }
    return out;
}

QByteArray Base64(const QByteArray& data)
{
    const std::string text =
        MeridSecurity::Base64Encode(reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()));
    return QByteArray(text.data(), int(text.size()));
}

QByteArray EvenBytesOfDecoded(const QByteArray& text)
{
    std::vector<unsigned char> buffer(kDecodeBuffer);
    const int length = MeridSecurity::Base64Decode(text.constData(), size_t(text.size()), buffer.data(), buffer.size());
    QByteArray out;
    for (int i = 0; i < length; i += 2)
        out.append(char(buffer[size_t(i)]));
    return out;
}
} // namespace

int UserPwdEncryptionV1_0::Encrypt(const QByteArray& plain, QByteArray& stored)
{
    const QByteArray first = Base64(Interleave(UpToNul(plain), kFirstFiller));
    stored = Base64(Interleave(first, kSecondFiller));
    return 0;
}

int UserPwdEncryptionV1_0::Decrypt(const QByteArray& stored, QByteArray& plain)
{
    plain.clear();
    const QByteArray inner = EvenBytesOfDecoded(UpToNul(stored));
    if (!inner.isEmpty())
        plain = UpToNul(EvenBytesOfDecoded(inner));
    return 0;
}

QString UserPwdEncryptionV1_0::GetVersion() const
{
    return QStringLiteral("1.0");
}

int UserPwdEncryptionV1_0::IsAccess(const QString& userName, const QByteArray& password)
{
    OrbSdk::UserInfo info;
    int id = 0;
    if (!FindUser("UserPwdEncryptionV1_0::IsAccess", userName, id, info))
        return -1;
    QByteArray stored;
    if (Encrypt(password, stored) != 0) {
        qDebug() << "Encryption failed!";
        return -1;
    }
    return stored == StoredPassword(info) ? 0 : -1;
}
