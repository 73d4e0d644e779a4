#include "meridsecurity/meridsecurity.h"

#include <cstring>

#include <QCryptographicHash>
#include <QPainter>

#include <qrencode.h>

namespace MeridSecurity {

std::string Base64Encode(const unsigned char* data, size_t length)
{
    if (!data || length == 0)
        return std::string();
    const QByteArray encoded =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(length)).toBase64();
    return encoded.toStdString();
}

int Base64Decode(const char* text, size_t length, unsigned char* out, size_t outSize)
{
    if (!text || length == 0 || !out)
        return 0;
    const auto result = QByteArray::fromBase64Encoding(QByteArray(text, int(length)),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.isEmpty() || size_t(result.decoded.size()) > outSize)
        return 0;
    std::memcpy(out, result.decoded.constData(), size_t(result.decoded.size()));
    return result.decoded.size();
}

std::string Md5Digest(const void* data, size_t length)
{
    const QByteArray bytes = data ? QByteArray(static_cast<const char*>(data), int(length)) : QByteArray();
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

namespace {
// Key stream: MD5 blocks of (card, block counter) laid end to end.
QByteArray KeyStream(const std::string& card, int length)
{
    QByteArray stream;
    for (quint32 block = 0; stream.size() < length; ++block) {
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(card.data(), int(card.size()));
        hash.addData(reinterpret_cast<const char*>(&block), sizeof(block));
        stream += hash.result();
    }
    stream.truncate(length);
    return stream;
}

QByteArray XorWith(const QByteArray& data, const QByteArray& key)
{
    QByteArray out = data;
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out.at(i) ^ key.at(i));
    return out;
}
} // namespace

std::string QRCodeEncrypt(std::string text, std::string card, std::string& extra)
{
    extra = Md5Digest(card.data(), card.size());
    const QByteArray plain = QByteArray::fromStdString(text);
    return XorWith(plain, KeyStream(card, plain.size())).toBase64().toStdString();
}

std::string QRCodeDecrypt(const std::string& cipher, const std::string& card)
{
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(cipher),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::string();
    return XorWith(decoded.decoded, KeyStream(card, decoded.decoded.size())).toStdString();
}

QImage QRCodeImage(const QByteArray& text, int moduleSize)
{
    if (text.isEmpty() || moduleSize < 1)
        return QImage();
    QRcode* code = QRcode_encodeData(text.size(), reinterpret_cast<const unsigned char*>(text.constData()), 0,
                                     QR_ECLEVEL_M);
    if (!code)
        return QImage();
    const int quiet = 4;
    const int side = (code->width + 2 * quiet) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + quiet) * moduleSize, (y + quiet) * moduleSize, moduleSize, moduleSize,
                                 Qt::black);
        }
    }
    painter.end();
    QRcode_free(code);
    return image;
}

} // namespace MeridSecurity
