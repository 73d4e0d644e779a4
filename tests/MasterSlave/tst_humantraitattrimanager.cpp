// The attribute tables against the skin of the build: each code gives the icon file and the text an
// operator sees in a strip item, unknown codes fall back as the table says and no lookup reads past a row.

#include <QImage>
#include <QtTest>

#include "MasterSlave/humanattributesinfo.h"
#include "MasterSlave/humantraitattrimanager.h"
#include "support/korvanetestenv.h"

using HumanAttributes::HumanAttributesInfo;
using HumanAttributes::HumanTraitAttriManager;

namespace {

QImage Icon(const QString& name)
{
    return QImage(QStringLiteral("./Skin/theme1/real/HumanTrait/HumanAttributes/") + name)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool Shows(const QPixmap& pixmap, const QString& name)
{
    const QImage expected = Icon(name);
    return !expected.isNull() && pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == expected;
}

} // namespace

class TestHumanTraitAttriManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void everyImageOfTheSkinIsThere();
    void defaultRecordShowsBlackClothes();
    void clothingLookups_data();
    void clothingLookups();
    void hatBagAndSexCodes();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestHumanTraitAttriManager::initTestCase()
{
    m_env = std::make_unique<KorvaneTestEnv>();
    m_env->UseAsProgramFolder();
}

void TestHumanTraitAttriManager::everyImageOfTheSkinIsThere()
{
    const QStringList suffixes = {"unknown", "white", "orange", "pink", "black", "red",
                                  "yellow", "gray", "blue", "green", "purple", "brown"};
    QStringList names = {"sex_unknown.png", "sex_man.png", "sex_woman.png", "hat_no.png", "hat_has.png",
                         "bag_no.png", "bag_has.png"};
    for (const char* prefix : {"longsleeve", "cotta", "trousers", "shorts", "skirt"})
        for (const QString& suffix : suffixes)
            names << QStringLiteral("%1_%2.png").arg(QLatin1String(prefix), suffix);
    QCOMPARE(names.size(), 67);
    for (const QString& name : names)
        QVERIFY2(!Icon(name).isNull(), qPrintable(name));
}

void TestHumanTraitAttriManager::defaultRecordShowsBlackClothes()
{
    const HumanAttributesInfo info;
    const HumanTraitAttriManager tables;
    QVERIFY(Shows(tables.GetSexPixmap(info.iSex), "sex_unknown.png"));
    QVERIFY(Shows(tables.GetUpperPixmap(info.iUpperType, info.iUpperColor), "longsleeve_black.png"));
    QCOMPARE(tables.GetUpperTypeText(info.iUpperType), QStringLiteral("Long Sleeve"));
    QCOMPARE(tables.GetUpperColorText(info.iUpperType, info.iUpperColor), QStringLiteral("Black1"));
    QVERIFY(Shows(tables.GetLowerPixmap(info.iLowerType, info.iLowerColor), "trousers_black.png"));
    QCOMPARE(tables.GetLowerTypeText(info.iLowerType), QStringLiteral("Trousers"));
    QCOMPARE(tables.GetLowerColorText(info.iLowerType, info.iLowerColor), QStringLiteral("Black1"));
    QVERIFY(Shows(tables.GetHatPixmap(info.iHat), "hat_no.png"));
    QCOMPARE(tables.GetHatText(info.iHat), QStringLiteral("No Hat"));
    QVERIFY(Shows(tables.GetBagPixmap(info.iBag), "bag_no.png"));
    QCOMPARE(tables.GetBagText(info.iBag), QStringLiteral("No Bag"));
}

void TestHumanTraitAttriManager::clothingLookups_data()
{
    QTest::addColumn<bool>("upper");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("colorText");

    QTest::newRow("unknown colour keeps its image, reads black") << true << 1 << 0 << "longsleeve_unknown.png"
                                                                 << "Long Sleeve" << "Black1";
    QTest::newRow("upper white") << true << 1 << 1 << "longsleeve_white.png" << "Long Sleeve" << "White";
    QTest::newRow("coat brown") << true << 2 << 11 << "cotta_brown.png" << "Coat" << "Brown";
    QTest::newRow("upper type 0 black image, own colour") << true << 0 << 8 << "longsleeve_black.png"
                                                          << "Long Sleeve" << "Blue";
    QTest::newRow("upper type 5") << true << 5 << 8 << "longsleeve_black.png" << "Long Sleeve" << "Black1";
    QTest::newRow("upper type -1") << true << -1 << 2 << "longsleeve_black.png" << "Long Sleeve" << "Black1";
    QTest::newRow("upper colour 12 as black") << true << 2 << 12 << "cotta_black.png" << "Coat" << "Black1";
    QTest::newRow("upper colour -3 as black") << true << 1 << -3 << "longsleeve_black.png" << "Long Sleeve"
                                             << "Black1";
    QTest::newRow("skirt brown") << false << 3 << 11 << "skirt_brown.png" << "Skirt" << "Brown";
    QTest::newRow("shorts red") << false << 2 << 5 << "shorts_red.png" << "Shorts" << "Red";
    QTest::newRow("lower type 0 black image, own colour") << false << 0 << 6 << "trousers_black.png"
                                                          << "Trousers" << "Yellow";
    QTest::newRow("lower type 9") << false << 9 << 6 << "trousers_black.png" << "Trousers" << "Black1";
    QTest::newRow("lower colour 99 as black") << false << 3 << 99 << "skirt_black.png" << "Skirt" << "Black1";
}

void TestHumanTraitAttriManager::clothingLookups()
{
    QFETCH(bool, upper);
    QFETCH(int, type);
    QFETCH(int, color);
    QFETCH(QString, image);
    QFETCH(QString, typeText);
    QFETCH(QString, colorText);
    const HumanTraitAttriManager tables;
    if (upper) {
        QVERIFY(Shows(tables.GetUpperPixmap(type, color), image));
        QCOMPARE(tables.GetUpperTypeText(type), typeText);
        QCOMPARE(tables.GetUpperColorText(type, color), colorText);
    } else {
        QVERIFY(Shows(tables.GetLowerPixmap(type, color), image));
        QCOMPARE(tables.GetLowerTypeText(type), typeText);
        QCOMPARE(tables.GetLowerColorText(type, color), colorText);
    }
}

void TestHumanTraitAttriManager::hatBagAndSexCodes()
{
    const HumanTraitAttriManager tables;
    QVERIFY(Shows(tables.GetHatPixmap(0), "hat_no.png"));
    QVERIFY(Shows(tables.GetHatPixmap(1), "hat_no.png"));
    QVERIFY(Shows(tables.GetHatPixmap(2), "hat_has.png"));
    QCOMPARE(tables.GetHatText(0), tables.GetHatText(1));
    QCOMPARE(tables.GetHatText(2), QStringLiteral("Has Hat"));
    QVERIFY(Shows(tables.GetBagPixmap(1), "bag_no.png"));
    QVERIFY(Shows(tables.GetBagPixmap(2), "bag_has.png"));
    QCOMPARE(tables.GetBagText(0), QStringLiteral("No Bag"));
    QCOMPARE(tables.GetBagText(2), QStringLiteral("Has Bag"));
    QVERIFY(Shows(tables.GetSexPixmap(1), "sex_man.png"));
    QVERIFY(Shows(tables.GetSexPixmap(2), "sex_woman.png"));
    for (int outside : {3, -1}) {
        QVERIFY(tables.GetHatPixmap(outside).isNull());
        QVERIFY(tables.GetHatText(outside).isEmpty());
        QVERIFY(tables.GetBagPixmap(outside).isNull());
        QVERIFY(tables.GetBagText(outside).isEmpty());
        QVERIFY(tables.GetSexPixmap(outside).isNull());
    }
}

QTEST_MAIN(TestHumanTraitAttriManager)
#include "tst_humantraitattrimanager.moc"
