#include <QStandardItemModel>
#include <QtTest>
#include <QTextCodec>

#include "DeviceManager/devexport.h"
#include "DeviceManager/devicesitefixture.h"
#include "DeviceManager/devlistfile.h"
#include "DeviceManager/devmanageruns.h"
#include "Encryption/encvudeveapi.h"
#include "System/qsystem.h"
#include "facetta/lxlineeditwithdirbutton.h"
#include "meridlogic/cdevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/testdeadline.h"
#include "support/testfiles.h"

using MeridLogic::LogicDeviceInfo;

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;
} // namespace

class TestDevDlgFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTripKeepsEveryFieldAndScramblesPasswords();
    void olderLayoutsAreRead();
    void duplicatesAndTheLimitAreHonoured();
    void badFilesAreRefusedWithoutTouchingTheList_data();
    void badFilesAreRefusedWithoutTouchingTheList();
    void exportThatFailsKeepsThePreviousFile();
    void importRunAddsTheFileDevices();
    void importTellsHowManyWereRefused_data();
    void importTellsHowManyWereRefused();
    void cloudImportOfListedDevicesTellsTheyWereRefused();
    void importIntoAFullListIsRefused_data();
    void importIntoAFullListIsRefused();

private:
    // Answers the import dialog by picking path in its file field and pressing OK.
    static void AnswerImportWith(const QString& path);
    static QString WriteImportFile(const QString& path);
    MeridLogic::IDeviceManager* Manager() { return TalClientApp().m_pDeviceManager; }
    void DeleteAll()
    {
        std::vector<int64_t> ids;
        Manager()->GetAllDevices(ids);
        for (int64_t id : ids)
            Manager()->DeleteDevice(id);
        QVERIFY(QTest::qWaitFor([&] { return m_fixture->Count() == 0; }, KorvaneTest::WaitMs(3000)));
    }
    QString Path(const QString& name) const { return m_fixture->Env().ConfigDir() + QLatin1Char('/') + name; }

    std::unique_ptr<DeviceSiteFixture> m_fixture;
};

void TestDevDlgFiles::init()
{
    m_fixture.reset(new DeviceSiteFixture);
    QVERIFY(m_fixture->Site().Loaded());
    m_fixture->Env().UseAsProgramFolder();
}

void TestDevDlgFiles::cleanup()
{
    m_fixture.reset();
}

void TestDevDlgFiles::roundTripKeepsEveryFieldAndScramblesPasswords()
{
    QVERIFY(m_fixture->Add("Recorder", "192.168.1.108") > 0);
    QVERIFY(m_fixture->Add("Cloud cam", "KVC4B0002", 19, "Cam pass") > 0);
    const QString path = Path(QStringLiteral("device.xml"));
    QVERIFY(DevListFile::SaveDeviceAsXml(path));

    const QByteArray text = ReadAll(path);
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(text.contains("<DeviceManager version=\"2.0\">"));
    QVERIFY(text.contains("\n\t<Device name=\"Recorder\" domain=\"192.168.1.108\" port=\"37777\" username=\"admin\" password=\""));
    QVERIFY(!text.contains("Admin@1234"));

    // On the installation that wrote it, every device is a duplicate.
    std::vector<LogicDeviceInfo> read;
    QVERIFY(DevListFile::GetDeviceInfoFromLocalFile(path, read, 0));
    QCOMPARE(read.size(), size_t(0));

    DeleteAll();
    QVERIFY(DevListFile::GetDeviceInfoFromLocalFile(QString(path).replace('/', '\\'), read, 0));
    QCOMPARE(read.size(), size_t(2));
    QCOMPARE(read[0].m_name, std::string("Recorder"));
    QCOMPARE(read[0].m_address, std::string("192.168.1.108"));
    QCOMPARE(read[0].m_port, 37777);
    QCOMPARE(read[0].m_userName, std::string("admin"));
    QCOMPARE(read[0].m_password, std::string("Admin@1234"));
    QCOMPARE(read[0].m_protocol, 1);
    QCOMPARE(read[0].m_connectKind, 0);
    QCOMPARE(read[1].m_password, std::string("Cam pass"));
    QCOMPARE(read[1].m_connectKind, 19);
    // Reading never changes the process-wide codec.
    QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));
}

void TestDevDlgFiles::olderLayoutsAreRead()
{
    const QString v1 = Path(QStringLiteral("v1.xml"));
    WriteAll(v1, "<?xml version=\"1.0\"?><DeviceManager version=\"1.0\">"
                 "<Device name=\"A\" domain=\"10.0.0.1\" port=\"37777\" username=\"u\" password=\"c2VjcmV0\" protocol=\"2\" connect=\"5\"/>"
                 "<Device name=\"B\" domain=\"10.0.0.2\" port=\"80\" username=\"u\" password=\"\" protocol=\"1\"/>"
                 "</DeviceManager>");
    std::vector<LogicDeviceInfo> read;
    QVERIFY(DevListFile::GetDeviceInfoFromLocalFile(v1, read, 0));
    QCOMPARE(read.size(), size_t(2));
    QCOMPARE(read[0].m_password, std::string("secret"));
    QCOMPARE(read[0].m_protocol, 0);       // anything but 1 is 0
    QCOMPARE(read[0].m_connectKind, 19);   // anything but 0 is 19
    QCOMPARE(read[1].m_password, std::string());
    QCOMPARE(read[1].m_port, 80);

    // Organisation file with encoded passwords: Base64 twice, every second character dropped each time.
    const QByteArray inner = QByteArray("pxaxsxs").toBase64();   // "pass" with fillers
    QByteArray padded;
    for (char c : inner)
        padded.append(c).append('#');
    const QByteArray outer = padded.toBase64();
    const QString org = Path(QStringLiteral("org.xml"));
    WriteAll(org, "<Organization><Department><group id=\"8888\" title=\"DefaultGroup\"/>"
                  "<Device title=\"C\" ip=\"10.0.0.3\" port=\"37777\" user=\"admin\" password=\"" + outer + "\"/>"
                  "<Device title=\"D\" ip=\"10.0.0.4\" port=\"37777\" p2pDevUuid=\"SN123\" user=\"admin\" password=\"not base64!\"/>"
                  "</Department></Organization>");
    read.clear();
    QVERIFY(DevListFile::GetDeviceInfoFromLocalFile(org, read, 0));
    QCOMPARE(read.size(), size_t(2));
    QCOMPARE(read[0].m_password, std::string("pass"));
    QCOMPARE(read[0].m_protocol, 1);
    QCOMPARE(read[1].m_address, std::string("SN123"));
    QCOMPARE(read[1].m_connectKind, 19);
    QCOMPARE(read[1].m_password, std::string());

    // Without the marker group passwords stand as they are.
    WriteAll(org, "<Organization><Department><Device title=\"E\" ip=\"10.0.0.5\" port=\"1\" user=\"x\" password=\"plain\"/>"
                  "</Department></Organization>");
    read.clear();
    QVERIFY(DevListFile::GetDeviceInfoFromLocalFile(org, read, 0));
    QCOMPARE(read.at(0).m_password, std::string("plain"));
}

void TestDevDlgFiles::duplicatesAndTheLimitAreHonoured()
{
    QVERIFY(m_fixture->Add("Held", "192.168.1.108") > 0);
    QVERIFY(m_fixture->Add("Cloud", "KVSD0004", 19) > 0);
    QVERIFY(DevListFile::IsDeviceAlreadyAdded("Held", "1.1.1.1", 1, 0));              // same name
    QVERIFY(DevListFile::IsDeviceAlreadyAdded("New", "192.168.1.108", 37777, 0));      // same address and port
    QVERIFY(!DevListFile::IsDeviceAlreadyAdded("New", "192.168.1.108", 37778, 0));
    QVERIFY(DevListFile::IsDeviceAlreadyAdded("New", "KVSD0004", 1, 19));              // serial, any port
    QVERIFY(!DevListFile::IsDeviceAlreadyAdded("held", "9.9.9.9", 1, 0));              // names are case-sensitive

    QByteArray devices;
    for (int i = 1; i <= 10; ++i)
        devices += QStringLiteral("<Device name=\"N%1\" domain=\"10.1.0.%1\" port=\"37777\"/>").arg(i).toUtf8();
    const QString path = Path(QStringLiteral("ten.xml"));
    WriteAll(path, "<DeviceManager version=\"1.0\">" + devices + "</DeviceManager>");
    std::vector<LogicDeviceInfo> read;
    QVERIFY(DevListFile::GetDeviceInfoFromLocalFile(path, read, 250));
    QCOMPARE(read.size(), size_t(6));   // 250 listed + 6 = MaxDeviceCount 256
}

void TestDevDlgFiles::badFilesAreRefusedWithoutTouchingTheList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("capital extension") << "list.XML" << QByteArray("<DeviceManager version=\"2.0\"/>");
    QTest::newRow("no extension") << "list" << QByteArray("<DeviceManager version=\"2.0\"/>");
    QTest::newRow("cut off") << "cut.xml"
                             << QByteArray("<DeviceManager version=\"1.0\"><Device name=\"A\" domain=\"10.0.0.1\" port=\"1\"/><Device name=");
    QTest::newRow("unknown version") << "v3.xml" << QByteArray("<DeviceManager version=\"3.0\"><Device name=\"A\"/></DeviceManager>");
    QTest::newRow("no layout") << "other.xml" << QByteArray("<Something><Device name=\"A\"/></Something>");
    QTest::newRow("missing file") << "" << QByteArray();
}

void TestDevDlgFiles::badFilesAreRefusedWithoutTouchingTheList()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = Path(name.isEmpty() ? QStringLiteral("absent.xml") : name);
    if (!name.isEmpty())
        WriteAll(path, content);
    std::vector<LogicDeviceInfo> read(1);
    read[0].m_name = "kept";
    QVERIFY(!DevListFile::GetDeviceInfoFromLocalFile(path, read, 0));
    QCOMPARE(read.size(), size_t(1));
    QCOMPARE(read[0].m_name, std::string("kept"));
}

void TestDevDlgFiles::exportThatFailsKeepsThePreviousFile()
{
    const QString path = Path(QStringLiteral("old.xml"));
    WriteAll(path, "previous export");
    // The dialog hands the path back without deleting what is there.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* exporter = qobject_cast<DevExport*>(dialog);
        if (!exporter)
            return int(QDialog::Rejected);
        exporter->Ui().edtPath->setText(path);
        emit exporter->SignalOkButtonClicked();
        return exporter->result();
    });
    QWidget page;
    DevManageRuns runs(&page, nullptr, nullptr);
    // A write that cannot happen (no device logic) reports failure and leaves the file.
    TalClientApp().m_pDeviceManager = nullptr;
    runs.OnBtnExportClicked();
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Export device config failed!"));
    QCOMPARE(ReadAll(path), QByteArray("previous export"));
    // A target folder that does not exist fails as well.
    TalClientApp().m_pDeviceManager = DeviceSiteFixture::LogicDevices();
    QVERIFY(!DevListFile::SaveDeviceAsXml(Path(QStringLiteral("no/such/folder/x.xml"))));
    runs.OnBtnExportClicked();
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Export device config successfully!"));
    QVERIFY(ReadAll(path).contains("<DeviceManager version=\"2.0\""));
    LXGUI::LXModalHook::SetDialogAnswerer({});
}

QString TestDevDlgFiles::WriteImportFile(const QString& path)
{
    WriteAll(path, "<DeviceManager version=\"1.0\">"
                   "<Device name=\"Lobby\" domain=\"192.168.1.108\" port=\"37777\" username=\"admin\" password=\""
                   + QByteArray("Admin@1234").toBase64() + "\" protocol=\"1\" connect=\"0\"/></DeviceManager>");
    return path;
}

void TestDevDlgFiles::AnswerImportWith(const QString& path)
{
    LXGUI::LXModalHook::SetDialogAnswerer([path](QDialog* dialog) {
        if (dialog->metaObject()->className() != QByteArray("DevImport"))
            return int(QDialog::Rejected);
        auto* import = static_cast<LXGUI::LXCustomDialog*>(dialog);
        auto* field = import->findChild<Facetta::LXLineEditWithDirButton*>();
        // The picker fills the field, as the operator's choice would.
        LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* picker) {
            auto* files = qobject_cast<QFileDialog*>(picker);
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept();
            return files->result();
        });
        field->Button()->click();
        LXGUI::LXModalHook::SetDialogAnswerer({});
        emit import->SignalOkButtonClicked();
        return dialog->result();
    });
}

void TestDevDlgFiles::importRunAddsTheFileDevices()
{
    AnswerImportWith(WriteImportFile(Path(QStringLiteral("import.xml"))));
    QWidget page;
    DevManageRuns runs(&page, nullptr, nullptr);
    runs.OnBtnImportClicked();
    LXGUI::LXModalHook::SetDialogAnswerer({});
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Import device config successfully!"));
    QVERIFY(QTest::qWaitFor([&] { return m_fixture->Count() == 1; }, KorvaneTest::WaitMs(3000)));
    std::vector<LogicDeviceInfo> devices;
    Manager()->GetDeviceMap(devices);
    QCOMPARE(devices[0].m_name, std::string("Lobby"));
    QCOMPARE(devices[0].m_password, std::string("Admin@1234"));
    QVERIFY(QTest::qWaitFor([&] { return Manager()->IsDeviceOnline(devices[0].m_id); }, KorvaneTest::WaitMs(3000)));
}

void TestDevDlgFiles::importTellsHowManyWereRefused_data()
{
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("listed");
    const QByteArray held = "<Device name=\"Held\" domain=\"10.9.9.9\" port=\"37777\"/>";
    const QByteArray noPort = "<Device name=\"No port\" domain=\"192.168.1.64\" port=\"0\"/>";
    const QByteArray good = "<Device name=\"Camera\" domain=\"192.168.1.65\" port=\"37777\" username=\"admin\"/>";
    QTest::newRow("every entry refused") << held + noPort << QStringLiteral("Imported 0 devices, 2 refused.") << 1;
    QTest::newRow("one of two refused") << noPort + good << QStringLiteral("Imported 1 devices, 1 refused.") << 2;
}

void TestDevDlgFiles::importTellsHowManyWereRefused()
{
    QFETCH(QByteArray, entries);
    QFETCH(QString, message);
    QFETCH(int, listed);
    QVERIFY(m_fixture->Add("Held", "192.168.1.108") > 0);
    const QString path = Path(QStringLiteral("import.xml"));
    WriteAll(path, "<DeviceManager version=\"1.0\">" + entries + "</DeviceManager>");
    AnswerImportWith(path);
    QWidget page;
    DevManageRuns runs(&page, nullptr, nullptr);
    runs.OnBtnImportClicked();
    LXGUI::LXModalHook::SetDialogAnswerer({});
    QCOMPARE(m_fixture->Env().Boxes().LastText(), message);
    QVERIFY(QTest::qWaitFor([&] { return m_fixture->Count() == size_t(listed); }, KorvaneTest::WaitMs(3000)));
}

void TestDevDlgFiles::cloudImportOfListedDevicesTellsTheyWereRefused()
{
    Manager()->QueryNimboDevices("site.owner@example.com", "Cloud@2024");
    std::vector<MeridLogic::NimboDeviceInfo> cloud;
    QVERIFY(QTest::qWaitFor([&] { return Manager()->GetNimboDevices(cloud) == 0; }, KorvaneTest::WaitMs(3000)));
    QWidget page;
    DevManageRuns runs(&page, nullptr, nullptr);
    runs.OnQueryNimboDevResponse(0);
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Import device config successfully!"));
    QVERIFY(QTest::qWaitFor([&] { return m_fixture->Count() == cloud.size(); }, KorvaneTest::WaitMs(3000)));
    // The same account again: every device is listed already.
    runs.OnQueryNimboDevResponse(0);
    QCOMPARE(m_fixture->Env().Boxes().LastText(),
             QStringLiteral("Imported 0 devices, %1 refused.").arg(cloud.size()));
    QCOMPARE(m_fixture->Count(), cloud.size());
}

void TestDevDlgFiles::importIntoAFullListIsRefused_data()
{
    QTest::addColumn<int>("listed");
    QTest::newRow("list at the limit") << 2;
    // The limit setting was lowered below what is listed already.
    QTest::newRow("list over the limit") << 3;
}

void TestDevDlgFiles::importIntoAFullListIsRefused()
{
    QFETCH(int, listed);
    QSystem::GetInstance()->m_SettingsInfo.MaxDeviceCount = 2;
    AnswerImportWith(WriteImportFile(Path(QStringLiteral("import.xml"))));
    QWidget page;
    QStandardItemModel rows(listed, 1);
    DevManageRuns runs(&page, &rows, nullptr);
    runs.OnBtnImportClicked();
    LXGUI::LXModalHook::SetDialogAnswerer({});
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Device count is more than 2!"));
    QTest::qWait(300);
    QCOMPARE(m_fixture->Count(), size_t(0));
}

QTEST_MAIN(TestDevDlgFiles)
#include "tst_devdlg_files.moc"
