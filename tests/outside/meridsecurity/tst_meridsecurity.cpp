#include <QtTest>

#include "meridsecurity/meridsecurity.h"

class TestMeridSecurity : public QObject
{
    Q_OBJECT
private slots:
    void base64KnownVectors_data();
    void base64KnownVectors();
    void base64DecodeRefusesBadTextAndSmallBuffers();
    void md5KnownVectors_data();
    void md5KnownVectors();
    void qrCipherRoundTripsOnlyWithTheCard();
    void qrImageIsSquareWithModules();
};

void TestMeridSecurity::base64KnownVectors_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("f") << QByteArray("f") << QByteArray("Zg==");
    QTest::newRow("fo") << QByteArray("fo") << QByteArray("Zm8=");
    QTest::newRow("foo") << QByteArray("foo") << QByteArray("Zm9v");
    QTest::newRow("foobar") << QByteArray("foobar") << QByteArray("Zm9vYmFy");
    QTest::newRow("binary with zero") << QByteArray("\x00\xff\x10", 3) << QByteArray("AP8Q");
}

void TestMeridSecurity::base64KnownVectors()
{
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, encoded);
    const std::string text =
        MeridSecurity::Base64Encode(reinterpret_cast<const unsigned char*>(plain.constData()), size_t(plain.size()));
    QCOMPARE(QByteArray::fromStdString(text), encoded);
    unsigned char out[64] = {};
    const int length = MeridSecurity::Base64Decode(encoded.constData(), size_t(encoded.size()), out, sizeof(out));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), length), plain);
}

void TestMeridSecurity::base64DecodeRefusesBadTextAndSmallBuffers()
{
    unsigned char out[4] = {};
    QCOMPARE(MeridSecurity::Base64Decode("Zm9v!!", 6, out, sizeof(out)), 0);
    // "foobar" needs six bytes.
    QCOMPARE(MeridSecurity::Base64Decode("Zm9vYmFy", 8, out, sizeof(out)), 0);
    QCOMPARE(MeridSecurity::Base64Decode("", 0, out, sizeof(out)), 0);
    QCOMPARE(MeridSecurity::Base64Encode(nullptr, 3), std::string());
}

void TestMeridSecurity::md5KnownVectors_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("empty") << QByteArray("") << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("message digest") << QByteArray("message digest") << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
}

void TestMeridSecurity::md5KnownVectors()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, digest);
    QCOMPARE(QByteArray::fromStdString(MeridSecurity::Md5Digest(input.constData(), size_t(input.size()))), digest);
}

void TestMeridSecurity::qrCipherRoundTripsOnlyWithTheCard()
{
    std::string extra;
    const std::string text = "20240101120000120";
    const std::string cipher = MeridSecurity::QRCodeEncrypt(text, "12345678", extra);
    QVERIFY(!cipher.empty());
    QVERIFY(cipher.find(text) == std::string::npos);
    QCOMPARE(extra, MeridSecurity::Md5Digest("12345678", 8));
    QCOMPARE(MeridSecurity::QRCodeDecrypt(cipher, "12345678"), text);
    QVERIFY(MeridSecurity::QRCodeDecrypt(cipher, "87654321") != text);
}

void TestMeridSecurity::qrImageIsSquareWithModules()
{
    const QImage image = MeridSecurity::QRCodeImage(QByteArray("Person 42 card 12345678"), 3);
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), image.height());
    QCOMPARE(image.width() % 3, 0);
    int dark = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    QVERIFY(dark > 50);
    // The quiet zone stays white.
    QCOMPARE(qGray(image.pixel(1, 1)), 255);
    QVERIFY(MeridSecurity::QRCodeImage(QByteArray()).isNull());
}

QTEST_MAIN(TestMeridSecurity)
#include "tst_meridsecurity.moc"
