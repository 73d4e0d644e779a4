// The fingerprint tab: loading a person's slots, capture results into the list, the name rules and the
// record written back on save.

#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "support/korvanetestenv.h"

namespace {

MeridModel::_PERSON PersonWithSlots(const QStringList& data, const QStringList& names)
{
    MeridModel::_PERSON person;
    person.personCode = 5;
    for (int i = 0; i < 3; ++i) {
        person.fingerprints[size_t(i)].data = data.value(i);
        person.fingerprints[size_t(i)].name = names.value(i);
    }
    return person;
}

QStringList RowNames(const ACSUserFingerPrintInfoWidget& page)
{
    QStringList names;
    for (int row = 0; row < page.FingerModel()->rowCount(); ++row)
        names << page.FingerModel()->item(row, 0)->text();
    return names;
}

} // namespace

class TestACSUserFingerPrintInfoWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadsFilledSlotsAndKeepsEveryNameByPosition();
    void captureResultsFillUpToTheLimit_data();
    void captureResultsFillUpToTheLimit();
    void renamingRefusesBlanksAndDuplicates();
    void savingNeedsANameForEveryRow();
    void deletingARowFreesItsNameSlot();
    void promptSoundFollowsTheLanguage_data();
    void promptSoundFollowsTheLanguage();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestACSUserFingerPrintInfoWidget::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

void TestACSUserFingerPrintInfoWidget::cleanup()
{
    m_env.reset();
}

void TestACSUserFingerPrintInfoWidget::loadsFilledSlotsAndKeepsEveryNameByPosition()
{
    ACSUserFingerPrintInfoWidget page;
    page.SetPersonInfo(PersonWithSlots({QString(), "AB12", QString()}, {"Thumb", "Index", "Ring"}));
    QCOMPARE(RowNames(page), QStringList{"Index"});
    QCOMPARE(page.FingerModel()->item(0, 0)->data(ACSUserFingerPrintInfoWidget::kTemplateRole).toString(),
             QStringLiteral("AB12"));
    // Slot 1 still holds "Thumb", so a new capture is named Finger1, and written to slot 2 on save.
    page.OnCaptureResult(QStringLiteral("CD34"), true);
    QCOMPARE(RowNames(page), (QStringList{"Index", "Finger1"}));
    QCOMPARE(page.StatusText(), QStringLiteral("Successfully register!"));

    MeridModel::_PERSON saved = PersonWithSlots({"old", "old", "old"}, {"x", "y", "z"});
    QVERIFY(page.GetPersonInfo(saved));
    QCOMPARE(saved.fingerprints[0], (MeridModel::PersonFingerprint{"AB12", "Index"}));
    QCOMPARE(saved.fingerprints[1], (MeridModel::PersonFingerprint{"CD34", "Finger1"}));
    QCOMPARE(saved.fingerprints[2], MeridModel::PersonFingerprint());
}

void TestACSUserFingerPrintInfoWidget::captureResultsFillUpToTheLimit_data()
{
    QTest::addColumn<int>("firstChars");
    QTest::addColumn<int>("limit");
    QTest::newRow("short templates: three") << 512 << 3;
    QTest::newRow("long templates: two") << 1080 << 2;
}

void TestACSUserFingerPrintInfoWidget::captureResultsFillUpToTheLimit()
{
    QFETCH(int, firstChars);
    QFETCH(int, limit);
    ACSUserFingerPrintInfoWidget page;
    page.SetPersonInfo(PersonWithSlots({QString(firstChars, 'A')}, {"Thumb"}));
    QCOMPARE(page.GetTemplateKind(), firstChars > 810 ? 2 : 0);
    for (int i = 0; i < 4; ++i)
        page.OnCaptureResult(QString(512, 'B'), true);
    QCOMPARE(page.FingerModel()->rowCount(), limit);

    // A failed capture adds nothing and says so.
    page.OnCaptureResult(QString(), false);
    QCOMPARE(page.FingerModel()->rowCount(), limit);
    QCOMPARE(page.StatusText(), QStringLiteral("Failed register!"));
    // After the dialog stopped the capture, a late result is dropped.
    page.SetPersonInfo(MeridModel::_PERSON());
    page.StopCapture();
    page.OnCaptureResult(QString(512, 'B'), true);
    QCOMPARE(page.FingerModel()->rowCount(), 0);
}

void TestACSUserFingerPrintInfoWidget::renamingRefusesBlanksAndDuplicates()
{
    ACSUserFingerPrintInfoWidget page;
    page.SetPersonInfo(PersonWithSlots({"A1", "B2"}, {"Thumb", "Index"}));
    QStandardItem* second = page.FingerModel()->item(1, 0);

    second->setText(QStringLiteral("Thumb"));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("The name exists."));
    QCOMPARE(second->text(), QStringLiteral("Index"));

    second->setText(QStringLiteral("   "));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("The name can't be null."));
    QCOMPARE(second->text(), QStringLiteral("Index"));

    // Names compare with letter case.
    m_env->Boxes().Clear();
    second->setText(QStringLiteral("thumb"));
    QVERIFY(m_env->Boxes().Shown().isEmpty());
    QCOMPARE(RowNames(page), (QStringList{"Thumb", "thumb"}));
}

void TestACSUserFingerPrintInfoWidget::savingNeedsANameForEveryRow()
{
    ACSUserFingerPrintInfoWidget page;
    // A stored fingerprint without a name cannot be saved until it has one.
    page.SetPersonInfo(PersonWithSlots({"A1", "B2"}, {"Thumb", QString()}));
    MeridModel::_PERSON saved;
    QVERIFY(!page.GetPersonInfo(saved));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Input name."));
    QCOMPARE(saved.fingerprints[0], (MeridModel::PersonFingerprint{"A1", "Thumb"}));
}

void TestACSUserFingerPrintInfoWidget::deletingARowFreesItsNameSlot()
{
    ACSUserFingerPrintInfoWidget page;
    page.resize(690, 470);
    page.SetPersonInfo(PersonWithSlots({"A1", "B2", "C3"}, {"Finger1", "Finger2", "Finger3"}));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The delete button of the first row, answered "cancel" first: nothing goes.
    auto* cell = qobject_cast<ACSListOperationBtn*>(
        page.FingerView()->indexWidget(page.FingerView()->model()->index(0, 1)));
    QVERIFY(cell);
    m_env->Boxes().QueueAnswer(0x2000);
    QTest::mouseClick(cell->GetFirstButton(), Qt::LeftButton);
    QCOMPARE(page.FingerModel()->rowCount(), 3);
    QTest::mouseClick(cell->GetFirstButton(), Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to delete it?"));
    QCOMPARE(RowNames(page), (QStringList{"Finger2", "Finger3"}));

    // Slot 1 is free again, so the next capture is Finger1.
    page.OnCaptureResult(QStringLiteral("D4"), true);
    QCOMPARE(RowNames(page), (QStringList{"Finger2", "Finger3", "Finger1"}));
}

void TestACSUserFingerPrintInfoWidget::promptSoundFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("ownFile");
    QTest::addColumn<QString>("file");
    QTest::newRow("Chinese") << "zh_cn" << 2 << false << "fingsuccessfuldu.wav";
    QTest::newRow("first language") << "en" << 1 << false << "fingsuccessfuldu-en.wav";
    QTest::newRow("another, with its file") << "fr" << 3 << true << "fingsuccessfuldu-fr.wav";
    QTest::newRow("another, without") << "fr" << 3 << false << "fingsuccessfuldu-en.wav";
}

void TestACSUserFingerPrintInfoWidget::promptSoundFollowsTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(int, number);
    QFETCH(bool, ownFile);
    QFETCH(QString, file);
    SettingsInfo_t& settings = QSystem::GetInstance()->m_SettingsInfo;
    const SettingsInfo_t kept = settings;
    settings.LanguageCode = code;
    settings.CurrentLanguage = number;
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("sound")));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    if (ownFile) {
        QFile own(folder.filePath(QStringLiteral("sound/fingsuccessfuldu-%1.wav").arg(code)));
        QVERIFY(own.open(QIODevice::WriteOnly));
    }
    const QString path = ACSUserFingerPrintInfoWidget::GetSoundPath(QStringLiteral("fingsuccessfuldu"));
    QDir::setCurrent(before);
    settings = kept;
    QCOMPARE(path, QDir(folder.path()).absoluteFilePath(QStringLiteral("sound/") + file));
}

QTEST_MAIN(TestACSUserFingerPrintInfoWidget)
#include "tst_acsuserfingerprintinfowidget.moc"
