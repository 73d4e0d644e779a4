// Map pictures the add-map dialog is given: a picture whose header claims more pixels than a map picture
// may have is refused with a message before it is decoded (a few bytes may claim gigabytes), and an
// accepted picture is decoded once and stored from that one copy.
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QToolTip>
#include <QtTest>
#include <QtEndian>

#include "Emap/addnewmapdlg.h"
#include "Emap/createemap.h"
#include "Emap/qlineeditwithdirbutton.h"
#include "facetta/lxlineeditex.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"

namespace {
quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray Chunk(const char* type, const QByteArray& data)
{
    QByteArray length(4, '\0');
    qToBigEndian(quint32(data.size()), length.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian(Crc32(body), crc.data());
    return length + body + crc;
}

// A valid PNG header that claims width x height RGBA pixels, with almost no picture data behind it.
QByteArray ClaimingPng(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = 6;  // RGBA
    const QByteArray deflated = qCompress(QByteArray(1, '\0')).mid(4);  // zlib stream without Qt's length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", deflated)
           + Chunk("IEND", QByteArray());
}
// A GIF file whose logical screen is width x height, holding one image of a single pixel: the decoder
// makes the picture as large as the screen.
QByteArray GifWithScreen(quint16 width, quint16 height)
{
    QByteArray screen(4, '\0');
    qToLittleEndian(width, screen.data());
    qToLittleEndian(height, screen.data() + 2);
    return QByteArray("GIF89a", 6) + screen
           + QByteArray::fromHex("800000000000ffffff21f904010000000"
                                 "02c00000000010001000002024401003b");
}
} // namespace

class TestAddNewMapDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void picturesAreCheckedByTheirHeader_data();
    void picturesAreCheckedByTheirHeader();
    void refusedPictureCreatesNoMap();
    void areaNameSaysWhatItRefused();

private:
    QString Write(const QString& name, const QByteArray& bytes) const;
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestAddNewMapDlg::init()
{
    m_env.reset(new KorvaneTestEnv);
}

void TestAddNewMapDlg::cleanup()
{
    m_env.reset();
}

QString TestAddNewMapDlg::Write(const QString& name, const QByteArray& bytes) const
{
    const QString path = m_env->ConfigDir() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestAddNewMapDlg::picturesAreCheckedByTheirHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");   // empty: a real picture of that size is saved
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("message");    // empty: accepted
    const QString tooLarge = QStringLiteral("The picture is too large");
    QTest::newRow("header claims 65535 x 65535") << ClaimingPng(65535, 65535) << QSize(65535, 65535) << tooLarge;
    QTest::newRow("header claims 20000 x 20000") << ClaimingPng(20000, 20000) << QSize(20000, 20000) << tooLarge;
    QTest::newRow("header claims 10001 x 10000") << ClaimingPng(10001, 10000) << QSize(10001, 10000) << tooLarge;
    QTest::newRow("a side one above the limit") << QByteArray() << QSize(16385, 2) << tooLarge;
    QTest::newRow("a side at the limit") << QByteArray() << QSize(16384, 2) << QString();
    QTest::newRow("small plan") << QByteArray() << QSize(64, 48) << QString();
    QTest::newRow("GIF screen of 65535 x 65535 behind a single pixel") << GifWithScreen(65535, 65535)
                                                                       << QSize(65535, 65535) << tooLarge;
    QTest::newRow("GIF screen a side above the limit") << GifWithScreen(32769, 1) << QSize(32769, 1) << tooLarge;
    QTest::newRow("GIF of a single pixel") << GifWithScreen(1, 1) << QSize(1, 1) << QString();
    QTest::newRow("not a picture") << QByteArray("not a picture") << QSize() << QStringLiteral("Can not load this pixmap");
    QTest::newRow("header without its picture") << ClaimingPng(64, 48) << QSize(64, 48)
                                                << QStringLiteral("Can not load this pixmap");
}

void TestAddNewMapDlg::picturesAreCheckedByTheirHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QString, message);
    QString path;
    if (bytes.isEmpty()) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        path = m_env->ConfigDir() + QStringLiteral("/plan.png");
        QVERIFY(picture.save(path, "PNG"));
    } else {
        path = Write(QStringLiteral("plan.png"), bytes);
        QVERIFY(!path.isEmpty());
    }
    const int noticesBefore = NoticeTexts().size();

    AddNewMapDLG dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.PictureEdit()->setText(path);
    QTest::keyClicks(dialog.NameEdit(), QStringLiteral("Hall"));
    QTest::mouseClick(dialog.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);

    const QStringList notices = NoticeTexts().mid(noticesBefore);
    if (message.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY2(notices.isEmpty(), qPrintable(notices.join(QLatin1Char('|'))));
        QCOMPARE(dialog.GetPicture().size(), size);
        return;
    }
    QVERIFY(dialog.result() != QDialog::Accepted);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.GetPicture().isNull());
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().startsWith(message), qPrintable(notices.first()));
    if (message.startsWith(QLatin1String("The picture is too large"))) {
        // The message gives the picture's size and the limits.
        QVERIFY2(notices.first().contains(QStringLiteral("(%1 x %2 pixels)").arg(size.width()).arg(size.height())),
                 qPrintable(notices.first()));
        QVERIFY(notices.first().contains(QStringLiteral("16384 pixels a side and 100 million pixels")));
    }
}

void TestAddNewMapDlg::refusedPictureCreatesNoMap()
{
    // The editor's hot zones pass their picture by path: the same check holds there, and nothing is written.
    const QString bomb = Write(QStringLiteral("bomb.png"), ClaimingPng(65535, 65535));
    QVERIFY(!bomb.isEmpty());
    QVERIFY(ClaimingPng(65535, 65535).size() < 100);
    QString why;
    QVERIFY(LoadEmapPicture(bomb, &why).isNull());
    QVERIFY2(why.startsWith(QStringLiteral("The picture is too large")), qPrintable(why));
    QCOMPARE(CreateEmap(QStringLiteral("Hall"), bomb, -1, 1, 1), -1);
    QCOMPARE(QDir(GetEmapDirectory()).entryList(QDir::Files), QStringList());
}

// A new area's name refuses the characters no name may hold and cuts a name past 31 bytes, and says so
// under the field each time; the accepted name is what the field shows.
void TestAddNewMapDlg::areaNameSaysWhatItRefused()
{
    QImage picture(QSize(64, 48), QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString path = m_env->ConfigDir() + QStringLiteral("/zone.png");
    QVERIFY(picture.save(path, "PNG"));
    AddNewMapDLG dialog;
    dialog.SetAreaMode();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.PictureEdit()->setText(path);
    QLineEdit* name = dialog.NameEdit();
    name->setFocus();

    QTest::keyClicks(name, QStringLiteral("Hall <east> \"w/i\\ng\""));
    QCOMPARE(name->text(), QStringLiteral("Hall east wing"));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("A name cannot hold \": it was left out."));
    QToolTip::hideText();
    name->clear();
    QTest::keyClick(name, Qt::Key_Less, Qt::NoModifier);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("A name cannot hold <: it was left out."));

    // A pasted name with any of them is refused whole, and the field names every one.
    QToolTip::hideText();
    name->setText(QStringLiteral("Hall"));
    QGuiApplication::clipboard()->setText(QStringLiteral(" <east> \"w/i\\ng\""));
    name->end(false);
    name->paste();
    QCOMPARE(name->text(), QStringLiteral("Hall"));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("A name cannot hold < > \" / \\: it was left out."));

    // A pasted name past 31 bytes keeps its beginning, and the field says where it was cut.
    QToolTip::hideText();
    name->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("North wing of the loading bay, ground floor"));
    name->paste();
    QCOMPARE(name->text(), QStringLiteral("North wing of the loading bay, "));
    QTRY_COMPARE(QToolTip::text(),
                 QStringLiteral("A name holds at most 31 bytes: it was cut to \"North wing of the loading bay, \"."));
    QTest::mouseClick(dialog.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetName(), QStringLiteral("North wing of the loading bay,"));
}

QTEST_MAIN(TestAddNewMapDlg)
#include "tst_addnewmapdlg.moc"
