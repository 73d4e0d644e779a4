/*
 * Checks the scrambled text form of stored secrets: FastEnc packs data and a tag with their
 * lengths and random fill, masks the result with a seed and encodes it as Base64, and FastUnEnc
 * takes it apart again. The seed travels inside the value, so no key is needed to read it; the tag
 * tells whose value it is. The damaged samples are put together with the same PushInt and Mask,
 * which lets them get through the unmasking and fail on one chosen count.
 */
#include <QtTest>

#include "Encryption/encvudeveapi.h"

using namespace EncVudeveAPI;

class TestEncVudeveAPI : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void freshSeedEachTime();
    void valueUnderForeignTagIsRefusedByCaller();
    void refusesBadInput_data();
    void refusesBadInput();
    void maskIsCyclicAndSelfInverse();
    void md5Text();
};

void TestEncVudeveAPI::roundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("expectedLength");

    // 1 + 0 + 4 = 5 bytes: seven random words (33), one letter (34, +8 = 42), count and seed: 42 bytes.
    QTest::newRow("one byte, no tag") << QByteArray("x") << QByteArray() << 56;
    // 24 + 4 = 28 < 32: one word (32); 32 + 8 = 40, two letters; 42 + 8 = 50 bytes.
    QTest::newRow("key-sized tag") << QByteArray("pw") << QByteArray(22, 'K') << 56;
    // Data, tag and length already past 32 bytes: no random word, only letters.
    QTest::newRow("long data") << QByteArray(40, 'd') << QByteArray("tag") << 76;
    // Zero bytes in data and tag must survive, so the sizes are given explicitly; without them the
    // arrays would end at the first zero. 3 + 1 + 4 = 8 bytes, six words make 32, count and seed
    // 40, two letters 42.
    QTest::newRow("binary") << QByteArray("\x00\xff\x10", 3) << QByteArray("\x00", 1) << 56;
}

void TestEncVudeveAPI::roundTrip()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, tag);
    QFETCH(int, expectedLength);

    QByteArray text;
    QCOMPARE(FastEnc(data, tag, text), 0);
    QVERIFY(!text.contains('='));
    // A size divisible by 3 is what keeps the Base64 text free of padding. The smallest value is
    // 32 + 8 = 40 bytes, rounded up to 42.
    QCOMPARE(QByteArray::fromBase64(text).size() % 3, 0);
    QVERIFY(QByteArray::fromBase64(text).size() >= 42);
    if (expectedLength)
        QCOMPARE(text.size(), expectedLength);

    QByteArray outData;
    // Filled beforehand to show that the tag is overwritten even when the stored one is empty, as
    // in the first row.
    QByteArray outTag("unchanged?");
    QCOMPARE(FastUnEnc(text, outData, outTag), 0);
    QCOMPARE(outData, data);
    QCOMPARE(outTag, tag);
}

void TestEncVudeveAPI::freshSeedEachTime()
{
    QByteArray a;
    QByteArray b;
    QCOMPARE(FastEnc("secret", "key", a), 0);
    QCOMPARE(FastEnc("secret", "key", b), 0);
    QVERIFY(a != b);
    QByteArray data;
    QByteArray tag;
    QCOMPARE(FastUnEnc(b, data, tag), 0);
    QCOMPARE(data, QByteArray("secret"));

    QByteArray empty("old");
    // Empty data is refused, and the output is cleared so that the old text cannot pass for a
    // result.
    QCOMPARE(FastEnc(QByteArray(), "key", empty), -1);
    QVERIFY(empty.isEmpty());
}

void TestEncVudeveAPI::valueUnderForeignTagIsRefusedByCaller()
{
    // A value written by another installation unscrambles, but carries that installation's key.
    QByteArray text;
    QCOMPARE(FastEnc("devicepw", "KEY-OF-OTHER-INSTALLATION", text), 0);
    QByteArray data;
    QByteArray tag;
    // Success means only that the value is well formed. Comparing the tag with the installation's
    // own key is left to the caller.
    QCOMPARE(FastUnEnc(text, data, tag), 0);
    QVERIFY(tag != QByteArray("KEY-OF-THIS-INSTALLATION"));
    QCOMPARE(tag, QByteArray("KEY-OF-OTHER-INSTALLATION"));
}

void TestEncVudeveAPI::refusesBadInput_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray();
    // These decode to 9 bytes, while fill count, seed and tag length alone take 12.
    QTest::newRow("12 characters") << QByteArray("QUJDREVGR0hJ");
    QTest::newRow("no base64 at all") << QByteArray("!!!!!!!!!!!!!!!!");

    // A seed and a fill count larger than what remains (the count read as unsigned: -1 is huge).
    QByteArray body("abcdefgh");
    // As unsigned this is 4294967295, against the 8 bytes left once seed and count are removed.
    PushInt(body, -1);
    const quint32 seed = 0x12345678u;
    Mask(body, seed);
    // Added after masking, so it stays readable: unmasking has to start from it.
    PushInt(body, static_cast<qint32>(seed));
    QTest::newRow("negative fill count") << body.toBase64();

    QByteArray tagTooLong("abcd");
    // With no fill to remove, only 4 bytes are left for a tag of 100, so it is the tag length that
    // must be caught.
    PushInt(tagTooLong, 100); // tag length
    PushInt(tagTooLong, 0);   // fill count
    Mask(tagTooLong, seed);
    PushInt(tagTooLong, static_cast<qint32>(seed));
    QTest::newRow("tag longer than value") << tagTooLong.toBase64();
}

void TestEncVudeveAPI::refusesBadInput()
{
    QFETCH(QByteArray, text);
    QByteArray data("stale");
    QByteArray tag("keep");
    QCOMPARE(FastUnEnc(text, data, tag), -1);
    QVERIFY(data.isEmpty());
    // On refusal the two outputs differ: data is emptied, while the tag keeps what the caller had
    // in it.
    QCOMPARE(tag, QByteArray("keep"));
}

void TestEncVudeveAPI::maskIsCyclicAndSelfInverse()
{
    // Every byte, the first three included, is touched by exactly four key words.
    for (int n : {1, 2, 5, 42}) {
        // Masking zeros leaves the bare mask, which can be compared with the one worked out below.
        const QByteArray zeros(n, '\0');
        QByteArray masked = zeros;
        Mask(masked, 7u);
        QByteArray expected(n, '\0');
        quint32 key = 7u;
        // Step i lays the four bytes of the next key word, lowest first, on the bytes from i
        // onward and wraps at the end: with n = 5, step 3 touches bytes 3, 4, 0 and 1. With n = 1
        // all four fall on the same byte.
        for (int i = 0; i < n; ++i) {
            key = NextKey(key);
            for (int j = 0; j < 4; ++j)
                expected[(i + j) % n] = static_cast<char>(expected[(i + j) % n] ^ ((key >> (8 * j)) & 0xff));
        }
        QCOMPARE(masked, expected);
        Mask(masked, 7u);
        QCOMPARE(masked, zeros);
    }
    QByteArray none;
    // Wrapping at length 0 would mean a division by zero, so empty input is a case of its own.
    Mask(none, 1u);
    QVERIFY(none.isEmpty());

    QByteArray three("abc");
    // 0 can also be a stored number, so a caller has to check the size to tell the two apart.
    QCOMPARE(PopInt(three), 0); // too short: nothing removed
    QCOMPARE(three, QByteArray("abc"));
}

void TestEncVudeveAPI::md5Text()
{
    QCOMPARE(GetMd5(""), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
    // The digest comes as 32 lower-case hexadecimal characters, not as 16 raw bytes.
    QCOMPARE(GetMd5("abc"), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
}

QTEST_GUILESS_MAIN(TestEncVudeveAPI)
#include "tst_encvudeveapi.moc"
