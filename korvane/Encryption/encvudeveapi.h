#pragma once

#include <QByteArray>

// The reversible scrambler of locally stored secrets. A scrambled value carries a tag (normally the
// installation's key, GetPCValue) so that a reader can refuse values written under another key.
// The layout, the step constant and the Base64 form are read by files of earlier installations:
// they never change.
namespace EncVudeveAPI {

// out := Base64 of (data, tag, tag length, fill, fill count) masked with a fresh seed, then the seed.
// 0 on success; -1 when data is empty (out is then empty).
int FastEnc(const QByteArray& data, const QByteArray& tag, QByteArray& out);
// Reverses FastEnc. 0 with data and tag set; -1 with data empty and tag unchanged. The tag is not
// judged here: the caller compares it with what it expects.
int FastUnEnc(const QByteArray& text, QByteArray& data, QByteArray& tag);
// The MD5 digest text of the bytes as the security library produces it.
QByteArray GetMd5(const QByteArray& bytes);

// Building blocks, exposed for the few callers and tests that need the raw steps.
void PushInt(QByteArray& buffer, qint32 value);
qint32 PopInt(QByteArray& buffer);
quint32 NextKey(quint32 word);
// Masks (or unmasks: the operation is its own inverse) the buffer with the key stream of the seed.
void Mask(QByteArray& buffer, quint32 seed);
qint32 RandomInt();
QByteArray RandomBytes(int n);

} // namespace EncVudeveAPI
