#include "wkl/dcharsetconv.h"

#include <QByteArray>
#include <QString>
#include <QTextCodec>

#include <cstring>

namespace wkl {

namespace {
QTextCodec* CodecOf(int cp)
{
    switch (cp) {
    case DCharsetConv::CP_LOCAL:
    case DCharsetConv::CP_MBCS:
        return QTextCodec::codecForLocale();
    case DCharsetConv::CP_UTF8:
        return QTextCodec::codecForName("UTF-8");
    case DCharsetConv::CP_UTF16LE:
        return QTextCodec::codecForName("UTF-16LE");
    case DCharsetConv::CP_GBK:
        return QTextCodec::codecForName("GBK");
    case DCharsetConv::CP_BIG5:
        return QTextCodec::codecForName("Big5");
    case DCharsetConv::CP_LATIN1:
        return QTextCodec::codecForName("ISO-8859-1");
    default:
        return nullptr;
    }
}

QByteArray Encode(QTextCodec* codec, const QString& text)
{
    // A stateless encoder: no byte-order mark in front of UTF-16.
    QTextEncoder encoder(codec, QTextCodec::IgnoreHeader);
    return encoder.fromUnicode(text);
}

int TerminatorSize(QTextCodec* codec)
{
    return codec->mibEnum() == 1014 /* UTF-16LE */ ? 2 : 1;
}
} // namespace

DCharsetConv::DCharsetConv(int fromCp, int toCp)
{
    SetCP(fromCp, toCp);
}

bool DCharsetConv::SetCP(int fromCp, int toCp)
{
    QTextCodec* from = CodecOf(fromCp);
    QTextCodec* to = CodecOf(toCp);
    m_from = from && to ? from : nullptr;
    m_to = from && to ? to : nullptr;
    return m_from != nullptr;
}

bool DCharsetConv::SetCP(const char* fromName, const char* toName)
{
    QTextCodec* from = fromName ? QTextCodec::codecForName(fromName) : nullptr;
    QTextCodec* to = toName ? QTextCodec::codecForName(toName) : nullptr;
    m_from = from && to ? from : nullptr;
    m_to = from && to ? to : nullptr;
    return m_from != nullptr;
}

int DCharsetConv::Conv(const char* src, int srcLen, char* dst, int dstSize) const
{
    if (!m_from || !dst)
        return -1;
    const int terminator = TerminatorSize(m_to);
    if (dstSize < terminator)
        return -1;
    QByteArray source;
    if (src) {
        if (srcLen < 0)
            source = QByteArray(src);
        else
            source = QByteArray(src, srcLen);
    }
    // A UTF-16 source may hold zeros inside; other sources end at their first zero.
    if (TerminatorSize(m_from) == 1) {
        const int zero = source.indexOf('\0');
        if (zero >= 0)
            source.truncate(zero);
    }
    QTextDecoder decoder(m_from, QTextCodec::IgnoreHeader);
    const QString text = decoder.toUnicode(source);
    const int room = dstSize - terminator;

    QByteArray out = Encode(m_to, text);
    if (out.size() > room) {
        // Longest prefix of whole characters whose encoding fits.
        int lo = 0;
        int hi = text.size();
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            if (mid < text.size() && text.at(mid).isLowSurrogate())
                --mid; // never split a surrogate pair
            if (mid <= lo) {
                hi = lo;
                break;
            }
            if (Encode(m_to, text.left(mid)).size() <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        out = Encode(m_to, text.left(lo));
        if (out.size() > room) // cannot happen for a prefix that fitted, but never overrun
            out.truncate(room);
    }
    memcpy(dst, out.constData(), size_t(out.size()));
    memset(dst + out.size(), 0, size_t(terminator));
    return out.size();
}

std::string DCharsetConv::Conv(const std::string& src) const
{
    if (!m_from)
        return std::string();
    QTextDecoder decoder(m_from, QTextCodec::IgnoreHeader);
    const QByteArray out = Encode(m_to, decoder.toUnicode(src.data(), int(src.size())));
    return std::string(out.constData(), size_t(out.size()));
}

} // namespace wkl
