/*
 * Turns passwords into prefixed Base64 text and back, and moves an XML file's keyed passwords from
 * one key to another. Both forms work alike: KeyStream derives bytes from a label, the salt and,
 * for the keyed form, the key, and Xor applies them to the password. The salt travels in front of
 * the result, so reading can rebuild the same stream. The installation key is only held here under
 * a mutex; the keyed methods work with the key their caller passes.
 */
#include "meridlogic/passwordscrambler.h"

#include <mutex>
#include <sstream>

#include <sys/random.h>
#include <pugixml.hpp>
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include "os/oswholefile.h"

namespace MeridLogic {

namespace {
const char kPrefix[] = "v1:";
const char kKeyedPrefix[] = "k1:";
constexpr int kSaltSize = 8;

std::mutex g_keyMutex;
std::string g_installationKey;

// Builds the stream from SHA-256 blocks of 32 bytes, each with its own counter, and cuts it to
// length. For 40 bytes it hashes blocks 0 and 1 and keeps 40 of the 64 bytes; for 0 it returns
// nothing. Stored texts depend on the labels, the order of the hashed parts and the byte order, so
// changing any of these makes them unreadable.
QByteArray KeyStream(const QByteArray& salt, int length, const std::string* key = nullptr)
{
    QByteArray stream;
    for (quint32 block = 0; stream.size() < length; ++block) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (key != nullptr) {
            hash.addData("MeridLogic/keyed-password/k1");
            const QByteArray keyBytes = QByteArray::fromStdString(*key);
            // The key's length goes in before the key, high byte first, so that key and salt
            // cannot run into each other: a 16-byte key gives 0, 0, 0, 16.
            const char size[4] = {char(keyBytes.size() >> 24), char(keyBytes.size() >> 16),
                                  char(keyBytes.size() >> 8), char(keyBytes.size())};
            hash.addData(size, 4);
            hash.addData(keyBytes);
        } else {
            hash.addData("MeridLogic/device-password/v1");
        }
        hash.addData(salt);
        const char counter[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        hash.addData(counter, 4);
        stream += hash.result();
    }
    stream.truncate(length);
    return stream;
}

QByteArray RandomSalt()
{
    QByteArray salt(kSaltSize, '\0');
    if (getrandom(salt.data(), kSaltSize, 0) != kSaltSize) {
        // Without random bytes the salt only loses its variety; the password is still not in clear.
        for (int i = 0; i < kSaltSize; ++i)
            salt[i] = char(0x5A + i * 37);
    }
    return salt;
}

// The size leaves out the terminating zero, hence sizeof - 1 at the callers. A text shorter than
// the prefix compares as different.
bool HasPrefix(const std::string& text, const char* prefix, size_t size)
{
    return text.compare(0, size, prefix) == 0;
}

// The same call scrambles and unscrambles, as applying a stream twice restores the data. The
// stream must be at least as long as the data.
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
    // The salt comes first, where Unscramble cuts it off again. A 4-byte password makes 12 bytes,
    // which is 16 Base64 characters, or 19 with the prefix.
    return std::string(kPrefix) + (salt + cipher).toBase64().toStdString();
}

std::string PasswordScrambler::Unscramble(const std::string& scrambled)
{
    if (scrambled.compare(0, sizeof(kPrefix) - 1, kPrefix) != 0)
        return std::string();
    const QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(scrambled.substr(sizeof(kPrefix) - 1)));
    // Exactly 8 bytes is valid: it is the salt of an empty password. An empty result can therefore
    // mean either an empty password or a text that was refused.
    if (raw.size() < kSaltSize)
        return std::string();
    const QByteArray salt = raw.left(kSaltSize);
    const QByteArray cipher = raw.mid(kSaltSize);
    return Xor(cipher, KeyStream(salt, cipher.size())).toStdString();
}

std::string PasswordScrambler::ScrambleWithKey(const std::string& password, const std::string& key)
{
    const QByteArray salt = RandomSalt();
    const QByteArray plain = QByteArray::fromStdString(password);
    const QByteArray cipher = Xor(plain, KeyStream(salt, plain.size(), &key));
    return std::string(kKeyedPrefix) + (salt + cipher).toBase64().toStdString();
}

std::string PasswordScrambler::UnscrambleWithKey(const std::string& scrambled, const std::string& key)
{
    // Text without the keyed prefix goes to the plain reader, which ignores the key, so lists that
    // mix both forms can be read.
    if (!HasPrefix(scrambled, kKeyedPrefix, sizeof(kKeyedPrefix) - 1))
        return Unscramble(scrambled);
    const QByteArray raw =
        QByteArray::fromBase64(QByteArray::fromStdString(scrambled.substr(sizeof(kKeyedPrefix) - 1)));
    if (raw.size() < kSaltSize)
        return std::string();
    const QByteArray salt = raw.left(kSaltSize);
    const QByteArray cipher = raw.mid(kSaltSize);
    return Xor(cipher, KeyStream(salt, cipher.size(), &key)).toStdString();
}

namespace {
// Walks the tree below the node depth first, the node itself excluded; called with the document,
// it starts at the root element. Passwords in the "v1:" form stay as they are, since they depend
// on no key.
void RekeyNode(pugi::xml_node node, const std::string& oldKey, const std::string& newKey)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        pugi::xml_attribute password = child.attribute("password");
        const std::string text = password.as_string();
        if (password && HasPrefix(text, kKeyedPrefix, sizeof(kKeyedPrefix) - 1)) {
            const std::string plain = PasswordScrambler::UnscrambleWithKey(text, oldKey);
            // A text that yields no password is stored as an empty attribute, not as a scrambled
            // empty password.
            password.set_value(plain.empty() ? "" : PasswordScrambler::ScrambleWithKey(plain, newKey).c_str());
        }
        RekeyNode(child, oldKey, newKey);
    }
}
} // namespace

bool PasswordScrambler::RekeyFile(const std::string& source, const std::string& oldKey, const std::string& target,
                                  const std::string& newKey)
{
    QFile in(QString::fromStdString(source));
    if (!in.exists())
        return true;
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = in.readAll();
    in.close();
    pugi::xml_document document;
    // A file that does not parse ends here, before the target is touched.
    if (!document.load_buffer(text.constData(), size_t(text.size())))
        return false;
    RekeyNode(document, oldKey, newKey);
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string written = out.str();
    return Os::WriteWhole(QString::fromStdString(target), QByteArray(written.data(), int(written.size())));
}

void PasswordScrambler::SetInstallationKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(g_keyMutex);
    g_installationKey = key;
}

std::string PasswordScrambler::InstallationKey()
{
    std::lock_guard<std::mutex> lock(g_keyMutex);
    // Returns a copy made under the lock, so a later SetInstallationKey does not change what the
    // caller holds.
    return g_installationKey;
}

} // namespace MeridLogic
