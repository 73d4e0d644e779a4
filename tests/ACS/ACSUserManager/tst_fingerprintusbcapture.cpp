// Enrolment on the simulated USB fingerprint instrument, driven by the page's Add button: the instrument
// opened at every start, three presses, the merged template in the list, the failure paths and Stop.

#include <algorithm>

#include <QFile>
#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"
#include "System/qsystem.h"
#include "View/MainForm/mywait.h"
#include "facetta/cinifile.h"
#include "lxgui/lxpushbutton.h"
#include "misc/hexnet.h"
#include "support/korvanetestenv.h"
#include "wkl/dprintlog.h"

namespace {

constexpr uint32_t kReaderPassword = 0x5EC2E7A1u;
constexpr uint32_t kFinger = 77;

QString TemplateOf(uint32_t seed)
{
    const std::vector<uint8_t> bytes = Hexnet::SimTemplateOf(seed);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), Hexnet::kTemplateBytes).toBase64());
}

int Calls(const std::string& function)
{
    const std::vector<std::string> log = Hexnet::SimCallLog();
    return int(std::count(log.begin(), log.end(), function));
}

std::vector<std::string> FirstCalls(size_t n)
{
    std::vector<std::string> log = Hexnet::SimCallLog();
    log.resize(std::min(n, log.size()));
    return log;
}

// True when the label shows that picture file, drawn as the page draws pictures.
bool ShowsPicture(QLabel* label, const QString& path)
{
    const QPixmap shown = label->pixmap(Qt::ReturnByValue);
    const QPixmap expected = QPixmap(path).scaled(label->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    return !shown.isNull() && !expected.isNull() && shown.toImage() == expected.toImage();
}

} // namespace

class TestFingerprintUsbCapture : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void plainRunsAddTemplatesAndReopenTheInstrument();
    void failedRunsLeaveTheListAlone_data();
    void failedRunsLeaveTheListAlone();
    void stopDuringAWaitEndsInFailure();
    void refusedOpenIsReported();

private:
    void Collect();
    QString Instruction() const { return m_page->findChild<QLabel*>(QStringLiteral("labelFinger_1"))->text(); }
    QLabel* Picture() const { return m_page->findChild<QLabel*>(QStringLiteral("lblFinger")); }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<ACSUserFingerPrintInfoWidget> m_page;
    LXGUI::LXPushButton* m_add = nullptr;
    QString m_logPath;
};

void TestFingerprintUsbCapture::init()
{
    m_env.reset(new KorvaneTestEnv);
    QSystem* system = m_env->UseAsProgramFolder();
    // The password the page gives a module it resets comes from the settings file.
    system->m_SettingsIni->WriteValue(QStringLiteral("SpecialSetting"), QStringLiteral("FingerReaderPassword"),
                                      QStringLiteral("0x5EC2E7A1"));
    QVERIFY(system->m_SettingsIni->Sync());
    QCOMPARE(QSystem::ReloadForTest()->m_SettingsInfo.FingerReaderPassword, kReaderPassword);

    m_logPath = m_env->ConfigDir() + QStringLiteral("/usbcapture.log");
    wkl::DPrintLog::instance()->SetFile(m_logPath.toLocal8Bit().constData());
    Hexnet::SimReset();
    Hexnet::SimSetFinger(kFinger);

    // The USB path needs none of the site's services.
    m_page.reset(new ACSUserFingerPrintInfoWidget(ACSServices()));
    m_page->SetPersonInfo(MeridModel::_PERSON());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_add = m_page->findChild<LXGUI::LXPushButton*>(QStringLiteral("BtnAdd"));
    QVERIFY(m_add);
    QCOMPARE(m_add->text(), QStringLiteral("Collect"));
}

void TestFingerprintUsbCapture::cleanup()
{
    wkl::DPrintLog::instance()->SetFile(nullptr);
    m_page.reset();
    m_env.reset();
}

// The capture runs to its end inside the click.
void TestFingerprintUsbCapture::Collect()
{
    Hexnet::SimClearCallLog();
    QTest::mouseClick(m_add, Qt::LeftButton);
    QCOMPARE(m_add->text(), QStringLiteral("Collect"));
}

void TestFingerprintUsbCapture::plainRunsAddTemplatesAndReopenTheInstrument()
{
    // A module with an address of its own and an unknown password: the page resets it to answer any
    // address under the reader password.
    Hexnet::SimSetParaTableWords(0x00000005u, 0xC0FFEE11u);
    Collect();
    const std::vector<std::string> reset = {"SetTimeOutValue", "CmdReadParaTable", "CmdSetDeviceAddress",
                                            "CmdSetPsw", "ConfigCommParameterUDisk", "CmdDelChar"};
    QCOMPARE(FirstCalls(6), reset);
    QCOMPARE(Hexnet::SimTimeOutValue(), uint16_t(5000));
    QCOMPARE(Hexnet::SimAddressWord(), Hexnet::kAnyAddress);
    QCOMPARE(Hexnet::SimPasswordWord(), kReaderPassword);
    QCOMPARE(Calls("CmdGenChar"), 3);

    QCOMPARE(m_page->FingerModel()->rowCount(), 1);
    QCOMPARE(m_page->FingerModel()->item(0, 0)->text(), QStringLiteral("Finger1"));
    const QString stored = m_page->FingerModel()->item(0, 0)->data(ACSUserFingerPrintInfoWidget::kTemplateRole).toString();
    QCOMPARE(stored.size(), 1080);
    QCOMPARE(stored, TemplateOf(kFinger));
    QCOMPARE(m_page->StatusText(), QStringLiteral("Successfully Collect Fingerprint"));
    QVERIFY(ShowsPicture(Picture(), QStringLiteral("./Skin/theme1/ACS/SuccessFinger.png")));
    QCOMPARE(m_page->GetTemplateKind(), 0);

    // The next start opens the instrument again. Its address word is now the any-address one, so
    // nothing is reset, and the password word is used as the table gives it.
    Hexnet::SimSetParaTableWords(Hexnet::kAnyAddress, 0x6A7B8C9Du);
    Hexnet::SimSetFinger(kFinger + 1);
    Collect();
    const std::vector<std::string> reopen = {"SetTimeOutValue", "CmdReadParaTable", "ConfigCommParameterUDisk",
                                             "CmdDelChar"};
    QCOMPARE(FirstCalls(4), reopen);
    QCOMPARE(Calls("CmdSetDeviceAddress") + Calls("CmdSetPsw"), 0);
    QCOMPARE(Hexnet::SimPasswordWord(), 0x6A7B8C9Du);
    QCOMPARE(m_page->FingerModel()->rowCount(), 2);
    QCOMPARE(m_page->FingerModel()->item(1, 0)->text(), QStringLiteral("Finger2"));
    QCOMPARE(m_page->FingerModel()->item(1, 0)->data(ACSUserFingerPrintInfoWidget::kTemplateRole).toString(),
             TemplateOf(kFinger + 1));
    // USB templates leave the kind alone, so a third finger is still allowed.
    QCOMPARE(m_page->GetTemplateKind(), 0);

    // The log names the address word, never a password.
    QFile log(m_logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY2(text.contains("00000005"), text.constData());
    for (uint32_t secret : {kReaderPassword, 0xC0FFEE11u, 0x6A7B8C9Du}) {
        for (const QByteArray& form : {QByteArray::number(secret), QByteArray::number(secret, 16),
                                       QByteArray::number(secret, 16).toUpper()})
            QVERIFY2(!text.contains(form), form.constData());
    }
}

void TestFingerprintUsbCapture::failedRunsLeaveTheListAlone_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("uploads");
    QTest::addColumn<int>("features");
    QTest::addColumn<int>("merges");
    // Nothing on the window at the first press still counts as that press, without upload or feature;
    // the instrument then has no feature for it to merge.
    QTest::newRow("empty window counts a press") << "status4" << 2 << 2 << 1;
    QTest::newRow("merge refused") << "merge" << 3 << 3 << 1;
    QTest::newRow("feature refused") << "feature" << 1 << 1 << 0;
}

void TestFingerprintUsbCapture::failedRunsLeaveTheListAlone()
{
    QFETCH(QString, fault);
    QFETCH(int, uploads);
    QFETCH(int, features);
    QFETCH(int, merges);
    if (fault == QLatin1String("status4"))
        Hexnet::SimScriptImages({Hexnet::kImageNoFinger, Hexnet::kImageNoFinger});
    else if (fault == QLatin1String("merge"))
        Hexnet::SimSetMergeFirstOutput(60);
    else
        Hexnet::SimRefuseFeature(true);

    Collect();
    QCOMPARE(Calls("CmdUpLoadRedressImage"), uploads);
    QCOMPARE(Calls("CmdGenChar"), features);
    QCOMPARE(Calls("CmdMergeChar"), merges);
    QCOMPARE(Calls("CmdReadCharDirect_xAlg"), 0);
    QCOMPARE(m_page->FingerModel()->rowCount(), 0);
    QCOMPARE(m_page->StatusText(), QStringLiteral("Failed to Collect"));
    QCOMPARE(Instruction(), QString());
    QVERIFY(ShowsPicture(Picture(), QStringLiteral("./Skin/theme1/ACS/DefineFinger.png")));
}

void TestFingerprintUsbCapture::stopDuringAWaitEndsInFailure()
{
    // The second click lands inside the wait before the first press, with the scanning overlay shown.
    QTimer::singleShot(900, m_add, [this] {
        QCOMPARE(m_add->text(), QStringLiteral("Stop"));
        QVERIFY(m_page->findChild<MyWait*>()->isVisible());
        QTest::mouseClick(m_add, Qt::LeftButton);
    });
    Collect();
    QCOMPARE(Calls("CmdGetRedressImage"), 0);
    QVERIFY(!m_page->findChild<MyWait*>()->isVisible());
    QCOMPARE(m_page->StatusText(), QStringLiteral("Failed to Collect"));
    QCOMPARE(m_page->FingerModel()->rowCount(), 0);
}

void TestFingerprintUsbCapture::refusedOpenIsReported()
{
    Hexnet::SimAttach(false);
    Collect();
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("It is failure to open udisk."));
    QCOMPARE(Calls("ConfigCommParameterUDisk"), 1);
    QCOMPARE(Calls("CmdDelChar"), 0);
    QCOMPARE(m_page->FingerModel()->rowCount(), 0);
}

QTEST_MAIN(TestFingerprintUsbCapture)
#include "tst_fingerprintusbcapture.moc"
