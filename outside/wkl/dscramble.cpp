#include "wkl/dscramble.h"

#include <QTextCodec>
#include <QVector>

namespace wkl {

namespace {
// Fillers of ScrambleText; reading a scrambled text back does not need them.
const char kFillerA[] = "Kv7#pQ2!mZ9$wR4%tY6&uI8*oP0(aS3)";
const char kFillerB[] = "Lx5^nB1@cV8~jH3+gF6=dE9?sW2<qT7>k";
static_assert(sizeof(kFillerA) - 1 == 32, "filler A holds 32 characters");
static_assert(sizeof(kFillerB) - 1 == 33, "filler B holds 33 characters");

QVector<uint> Interleave(const QVector<uint>& text, const char* filler, int fillerLength)
{
    QVector<uint> out;
    out.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        out.append(text.at(i));
        out.append(uint(uchar(filler[i % fillerLength])));
    }
    return out;
}

QVector<uint> EvenPositions(const QVector<uint>& text)
{
    QVector<uint> out;
    out.reserve(text.size() / 2 + 1);
    for (int i = 0; i < text.size(); i += 2)
        out.append(text.at(i));
    return out;
}

// Bytes as UTF-8; texts scrambled by older versions carry Latin-1 bytes, which are taken as such.
QString DecodeScrambledBytes(const QByteArray& bytes)
{
    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
    const QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    return QString::fromLatin1(bytes);
}

QString UnscrambleStep(const QString& text)
{
    const QString decoded = DecodeScrambledBytes(QByteArray::fromBase64(text.toLatin1()));
    const QVector<uint> even = EvenPositions(decoded.toUcs4());
    return QString::fromUcs4(even.constData(), even.size());
}

} // namespace

QString ScrambleText(const QString& text)
{
    const QVector<uint> first = Interleave(text.toUcs4(), kFillerA, int(sizeof(kFillerA) - 1));
    // UTF-8 keeps every character; for ASCII it gives the same bytes as the Latin-1 of older versions.
    const QByteArray firstBase64 = QString::fromUcs4(first.constData(), first.size()).toUtf8().toBase64();
    const QVector<uint> second = Interleave(QString::fromLatin1(firstBase64).toUcs4(), kFillerB, int(sizeof(kFillerB) - 1));
    return QString::fromLatin1(QString::fromUcs4(second.constData(), second.size()).toLatin1().toBase64());
}

QString UnscrambleText(const QString& text)
{
    return UnscrambleStep(UnscrambleStep(text));
}

QString ReadScrambledColumn(const QString& stored)
{
    if (stored.isEmpty())
        return QString();
    const QString plain = UnscrambleText(stored);
    return ScrambleText(plain) == stored ? plain : stored;
}

} // namespace wkl
