/*
 * Works the device management dialogs as an operator would, mostly by filling fields and clicking
 * buttons, and checks the messages, tables and device list that result. Each test function or data
 * row gets a new simulated site from init(), and its dialogs are locals that are gone before
 * cleanup() drops that site. Message boxes are recorded by the fixture's environment and read back
 * through Boxes(), while login and waiting dialogs are answered by a hook that a test has to
 * install first. Devices and search results arrive through the event loop, so tests wait for a
 * count or state, and flush the site before they conclude that nothing was added.
 */
#include <QNetworkInterface>
#include <QHeaderView>
#include <QtTest>

#include "DeviceManager/autosearchonlinedev.h"
#include "DeviceManager/devchlnumdefinedmanager.h"
#include "DeviceManager/logininfowidget.h"
#include "DeviceManager/manuladddevice.h"
#include "DeviceManager/modifyip.h"
#include "DeviceManager/qdefinechnlnum.h"
#include "System/qsystem.h"
#include "View/Common/ipeditwhole.h"
#include "View/Common/qipaddredit.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/styledcopytableview.h"
#include "View/Common/waitingwidget.h"
#include "facetta/lxlineeditex.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/testdeadline.h"
#include "support/testfiles.h"
#include "DeviceManager/devicesitefixture.h"

class TestDevDlgDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void manualAddFieldChecks_data();
    void manualAddFieldChecks();
    void modifyKeepsTheDdnsLoginType();
    void modifyIpAddressesAndMask();
    void searchListsTheSiteAndAnAddressRange();
    void defaultRangeFindsTheSite();
    void localAddressChoice_data();
    void localAddressChoice();
    void addWithinTheLimit();
    void doubleClickAddsTheCurrentRowAfterTheLogin();
    void channelNumbersEditOneCellAndSaveUnnumbered();

private:
    MeridLogic::IDeviceManager* Manager() { return TalClientApp().m_pDeviceManager; }
    // Every device a LAN search finds: those on the site's network, not the workstation's own software NVR.
    int SearchableDevices() const
    {
        int count = 0;
        // A record with processes is the workstation's own software and adds 0; any other record
        // adds 1.
        for (const Sim::DeviceRecord& device : m_fixture->Site().Site()->Devices())
            count += device.processes.empty() ? 1 : 0;
        return count;
    }
    // Searches .60 to .70 of the site's subnet, where four devices answer; false when they did not all come.
    static bool SearchSiteRange(AutoSearchOnlineDev& dialog)
    {
        dialog.Ui().edtNetSectionStart->SetText(QStringLiteral("192.168.1.60"));
        dialog.Ui().edtNetSectionEnd->SetText(QStringLiteral("192.168.1.70"));
        QTest::mouseClick(dialog.Ui().btnSearchDevice, Qt::LeftButton);
        // The wait ends at the moment the fourth row appears. A caller that must rule out a fifth
        // has to wait a little longer and count again.
        return QTest::qWaitFor([&] { return dialog.Model()->rowCount() == 4; }, KorvaneTest::WaitMs(5000));
    }
    // Answers the login prompt and the waiting dialog the way an operator would.
    void InstallAnswerer()
    {
        // The hook is global and stays in place after the test function returns, so cleanup()
        // takes it out. The function captures nothing of the test, which keeps it valid for as
        // long as it is installed.
        LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
            if (auto* login = qobject_cast<LoginInfoWidget*>(dialog)) {
                login->UserEdit()->setText(QStringLiteral("admin"));
                login->PasswordEdit()->setText(QStringLiteral("Admin@1234"));
                login->OnOKClicked();
                return dialog->result();
            }
            // The waiting dialog is left to close by itself while events are processed, since the
            // work it waits for needs the event loop. The wait is bounded, so a dialog that stays
            // open cannot hang the test.
            if (qobject_cast<WaitingWidget*>(dialog)) {
                (void)QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(11000));
                return dialog->result();
            }
            // A dialog that no test expects is rejected at once instead of blocking the run.
            return int(QDialog::Rejected);
        });
    }

    std::unique_ptr<DeviceSiteFixture> m_fixture;
};

void TestDevDlgDialogs::init()
{
    m_fixture.reset(new DeviceSiteFixture);
    QVERIFY(m_fixture->Site().Loaded());
    m_fixture->Env().UseAsProgramFolder();
}

void TestDevDlgDialogs::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer({});
    // This runs after a failed test too, so the manager is freed even when a check returned early.
    // It goes before the fixture, while the device module still exists. In tests that made no
    // manager the pointer is null and the delete does nothing.
    delete TalClientApp().m_pDevChlNumManager;
    TalClientApp().m_pDevChlNumManager = nullptr;
    m_fixture.reset();
}

void TestDevDlgDialogs::manualAddFieldChecks_data()
{
    // The mode is the index in the registration box: 0 for an address, 1 for a serial number, 2
    // for DDNS. The field is the object name of the edit that must show the hint.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("hint");
    // Three spaces count as an empty name.
    QTest::newRow("blank name") << 0 << "   " << "10.0.0.1" << "37777" << "admin" << "editDevName" << "Device name is empty!";
    QTest::newRow("no address") << 0 << "A" << "" << "37777" << "admin" << "editTxtIP" << "IP/Domain Name can not be empty!";
    // The port is empty here as well, yet the hint is expected at the serial number.
    QTest::newRow("no serial") << 1 << "A" << "" << "" << "admin" << "editTxtIP" << "SN can not be empty!";
    QTest::newRow("no ddns") << 2 << "A" << "" << "37777" << "admin" << "editTxtIP" << "icDDNS can not be empty!";
    QTest::newRow("bad address") << 0 << "A" << "10.0.0" << "37777" << "admin" << "editTxtIP" << "Invalid IP/Domain name!";
    QTest::newRow("no port") << 0 << "A" << "10.0.0.1" << "" << "admin" << "editDevPort" << "Device's port can not be empty!";
    // 65536 is the first value above the allowed range.
    QTest::newRow("port too big") << 0 << "A" << "10.0.0.1" << "65536" << "admin" << "editDevPort" << "Port can not be more than 65535!";
    // With a serial number no port is asked for: it is empty here and the complaint is still about
    // the user name.
    QTest::newRow("no user") << 1 << "A" << "SN1" << "" << "" << "editUserName" << "User name can not be empty!";
    // Name and address are checked separately. This row reuses the name with a free address, the
    // next one the address with a free name. A serial number already in the list gives the same
    // text as an address.
    QTest::newRow("name taken") << 0 << "Held" << "10.0.0.1" << "37777" << "admin" << "editDevName" << "Device Title has in list!";
    QTest::newRow("address taken") << 0 << "A" << "192.168.1.108" << "37777" << "admin" << "editTxtIP" << "IP has in list!";
    QTest::newRow("serial taken") << 1 << "A" << "KVSD0004" << "1" << "admin" << "editTxtIP" << "IP has in list!";
}

void TestDevDlgDialogs::manualAddFieldChecks()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(QString, field);
    QFETCH(QString, hint);
    // Both devices are present in every row. The "taken" rows clash with them, and the other rows
    // show that their presence does not change which hint appears.
    QVERIFY(m_fixture->Add("Held", "192.168.1.108") > 0);
    QVERIFY(m_fixture->Add("Cloud", "KVSD0004", 19) > 0);
    ManulAddDevice dialog;
    // No device id and 0 as the second argument open the form for adding; the modify test passes
    // an id and 1.
    dialog.SetMode(-1, 0);
    dialog.show();
    dialog.Ui().cmbRegister->setCurrentIndex(mode);
    dialog.Ui().editDevName->setText(name);
    dialog.Ui().editTxtIP->setText(address);
    dialog.Ui().editDevPort->setText(port);
    dialog.Ui().editUserName->setText(user);
    const size_t before = m_fixture->Count();
    QTest::mouseClick(dialog.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    auto* edit = dialog.findChild<Facetta::LXLineEditEx*>(field);
    // The lookup by object name gives null when no such edit exists, and the checks below would
    // then use a null pointer.
    QVERIFY(edit);
    QVERIFY(edit->IsErrorState());
    QVERIFY(edit->IsErrorHintVisible());
    QCOMPARE(edit->ErrorHintText(), hint);
    QVERIFY(dialog.isVisible());
    // A new device is listed with a delay, so an immediate count would match even if the form had
    // sent a request. Flushing the site first makes the comparison mean something.
    m_fixture->Site().Flush();
    QCOMPARE(m_fixture->Count(), before);
}

void TestDevDlgDialogs::modifyKeepsTheDdnsLoginType()
{
    const qint64 id = m_fixture->Add("Ddns", "192.168.1.64", MeridLogic::ConnectByDdns);
    QVERIFY(id > 0);
    ManulAddDevice dialog;
    dialog.SetMode(id, 1);
    dialog.show();
    // Index 2 is the DDNS entry. The box is locked, so the login type cannot be changed while
    // modifying.
    QCOMPARE(dialog.Ui().cmbRegister->currentIndex(), 2);
    QVERIFY(!dialog.Ui().cmbRegister->isEnabled());
    QCOMPARE(dialog.GetTitle(), QStringLiteral("Modify Device"));
    // Its own name and address are no duplicate.
    dialog.Ui().editDevName->setText(QStringLiteral("Ddns renamed"));
    QTest::mouseClick(dialog.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    MeridLogic::LogicDeviceInfo info;
    // The dialog is accepted before the new name can be read back, so the record is polled. The
    // connection kind is then checked on that same renamed record, where a form that saved the
    // device as a plain address would show up.
    QVERIFY(QTest::qWaitFor([&] { return Manager()->GetDeviceInfo(id, info) == 0 && info.m_name == "Ddns renamed"; }, KorvaneTest::WaitMs(3000)));
    QCOMPARE(info.m_connectKind, int(MeridLogic::ConnectByDdns));
}

void TestDevDlgDialogs::modifyIpAddressesAndMask()
{
    // An empty message stands for input the dialog accepts. The devices field says how many found
    // devices are to share the range beginning at the start address.
    struct Case
    {
        QString ip, mask, gateway, message;
        int devices;
    };
    const QList<Case> cases = {
        {"...", "255.255.255.0", "192.168.1.1", "IP name can not be empty!", 1},
        {"0.0.0.0", "255.255.255.0", "192.168.1.1", "IP cannot be 0!", 1},
        {"192.168..1", "255.255.255.0", "192.168.1.1", "Invalid IP address!", 1},
        {"192.168.1.256", "255.255.255.0", "192.168.1.1", "Invalid IP address!", 1},
        {"192.168.1.10", "255.0.255.0", "192.168.1.1", "Invalid subnet mask address!", 1},
        {"192.168.1.10", "255.255.255.0", "192.168.2.1", "Invalid address!", 1},
        {"192.168.1.254", "255.255.255.0", "192.168.1.1", "Not enough addresses from the start IP for 3 devices!", 3},
        {"192.168.1.250", "255.255.255.0", "192.168.1.1", "", 3},
    };
    for (const Case& c : cases) {
        // The dialog is handed a pointer to this list, so the list is declared first and outlives
        // it.
        QList<SearchDevInfo_t> devices;
        for (int i = 0; i < c.devices; ++i) {
            SearchDevInfo_t device;
            device.m_ip = QStringLiteral("10.9.9.%1").arg(i + 1).toStdString();
            devices << device;
        }
        ModifyIP dialog;
        dialog.SetDevices(&devices);
        dialog.show();
        dialog.Ui().editStartIp->setText(c.ip);
        dialog.Ui().editSubMask->setText(c.mask);
        dialog.Ui().editGateWay->setText(c.gateway);
        // The accepted case expects an empty last text, which a message left from the case before
        // would spoil.
        m_fixture->Env().Boxes().Clear();
        // Return in the last field confirms the dialog, in place of a click on its button.
        QTest::keyClick(dialog.Ui().editGateWay, Qt::Key_Return);
        QCOMPARE(m_fixture->Env().Boxes().LastText(), c.message);
        QCOMPARE(dialog.result() == QDialog::Accepted, c.message.isEmpty());
        QCOMPARE(dialog.GetTitle(), c.devices == 1 ? QStringLiteral("Modify Device IP") : QStringLiteral("Modify multiple device IP"));
    }
}

void TestDevDlgDialogs::searchListsTheSiteAndAnAddressRange()
{
    InstallAnswerer();
    AutoSearchOnlineDev dialog;
    dialog.show();
    // Whatever the local subnet, a range on the site's subnet lists what answers inside it.
    QVERIFY(SearchSiteRange(dialog));
    // Gives a surplus row time to arrive, since the search helper stops waiting as soon as there
    // are four.
    QTest::qWait(300);
    QCOMPARE(dialog.Model()->rowCount(), 4);   // .64 to .67
    QCOMPARE(dialog.Ui().lablDeviceNum->text(), QStringLiteral("4"));
    QStringList shown;
    for (int row = 0; row < dialog.Proxy()->rowCount(); ++row) {
        // Column 0 of the proxy numbers the rows as displayed, 1 to 4, so the numbers follow the
        // sorted order and not the order in which the answers came.
        QCOMPARE(dialog.Proxy()->index(row, 0).data().toString(), QString::number(row + 1));
        shown << dialog.Proxy()->index(row, 1).data().toString();
    }
    QCOMPARE(shown, QStringList({"192.168.1.64", "192.168.1.65", "192.168.1.66", "192.168.1.67"}));

    // The header's box ticks every row, and the ticks select them; a second click clears both.
    QHeaderView* header = dialog.Ui().tabViewOnlineDev->header();
    // A point 12 pixels into the first section and halfway down the header, where its tick box is
    // drawn.
    const QPoint box(header->sectionViewportPosition(0) + 12, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QTRY_COMPARE(dialog.Ui().tabViewOnlineDev->selectionModel()->selectedRows().size(), 4);
    for (int row = 0; row < dialog.Model()->rowCount(); ++row)
        QCOMPARE(dialog.Model()->item(row, 0)->checkState(), Qt::Checked);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    // The selection follows the ticks, and may do so a moment after the click, so both clicks are
    // followed by a retrying check.
    QTRY_VERIFY(dialog.Ui().tabViewOnlineDev->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(dialog.Model()->item(0, 0)->checkState(), Qt::Unchecked);

    // Start beyond end is refused.
    dialog.Ui().edtNetSectionStart->SetText(QStringLiteral("192.168.1.90"));
    // The end address is still .70 from the first search, which puts a start of .90 beyond it.
    QTest::mouseClick(dialog.Ui().btnSearchDevice, Qt::LeftButton);
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Start IP address is beyond the end IP address!"));

    // The whole subnet lists every site device; a listed device is left out.
    QVERIFY(m_fixture->Add("Held", "192.168.1.108") > 0);
    dialog.Ui().edtNetSectionStart->SetText(QStringLiteral("192.168.1.0"));
    dialog.Ui().edtNetSectionEnd->SetText(QStringLiteral("192.168.1.255"));
    QTest::mouseClick(dialog.Ui().btnSearchDevice, Qt::LeftButton);
    // The device just added is on the site but already in the client's list, hence one less.
    const int unlisted = SearchableDevices() - 1;
    QVERIFY(QTest::qWaitFor([&] { return dialog.Model()->rowCount() == unlisted; }, KorvaneTest::WaitMs(5000)));
    QTest::qWait(300);
    QCOMPARE(dialog.Model()->rowCount(), unlisted);
}

void TestDevDlgDialogs::defaultRangeFindsTheSite()
{
    InstallAnswerer();
    {
        // The site stands for the workstation's network: its client address picks the range.
        AutoSearchOnlineDev dialog;
        dialog.show();
        QCOMPARE(dialog.LocalAddress(), QStringLiteral("192.168.1.100"));
        QCOMPARE(dialog.Ui().edtNetSectionStart->Text(), QStringLiteral("192.168.1.0"));
        QCOMPARE(dialog.Ui().edtNetSectionEnd->Text(), QStringLiteral("192.168.1.255"));
        QTest::mouseClick(dialog.Ui().btnSearchDevice, Qt::LeftButton);
        const int siteDevices = SearchableDevices();
        // With no devices on the site, an empty table would pass the comparison below.
        QVERIFY(siteDevices > 0);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.Model()->rowCount(), siteDevices, 5000);
        QCOMPARE(dialog.Ui().lablDeviceNum->text(), QString::number(siteDevices));

        // The theme is applied because its fonts and margins could cut off the digits in the
        // address fields. The style sheet belongs to the whole application, so it is cleared again
        // before the block ends.
        qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
        QTest::qWait(20);
        QCOMPARE(IpEditClipping(dialog.Ui().edtNetSectionStart), QString());
        QCOMPARE(IpEditClipping(dialog.Ui().edtNetSectionEnd), QString());
        QVERIFY(dialog.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/devmgmt_lan_search.png")));
        qApp->setStyleSheet(QString());
    }
    // Without a site the machine's own interfaces decide, as on a real installation.
    m_fixture->Site().Site()->Reset();
    AutoSearchOnlineDev dialog;
    const QString own = AutoSearchOnlineDev::ChooseLocalAddress(QNetworkInterface::allAddresses());
    QCOMPARE(dialog.LocalAddress(), own.isEmpty() ? QStringLiteral("127.0.0.1") : own);
    const QString prefix = own.isEmpty() ? QStringLiteral("192.168.1.") : own.section(QLatin1Char('.'), 0, 2) + QLatin1Char('.');
    QCOMPARE(dialog.Ui().edtNetSectionEnd->Text(), prefix + QStringLiteral("255"));
}

void TestDevDlgDialogs::localAddressChoice_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("chosen");
    // The choice is the last IPv4 address in the list that is not a loopback address. The first
    // two rows hold the same addresses in opposite order to show that position decides, not the
    // kind of network. When nothing qualifies the result is empty.
    QTest::newRow("last one wins") << QStringList{"10.0.0.5", "192.168.1.100"} << "192.168.1.100";
    QTest::newRow("order decides") << QStringList{"192.168.1.100", "10.0.0.5"} << "10.0.0.5";
    QTest::newRow("loopback skipped") << QStringList{"172.16.0.2", "127.0.0.1"} << "172.16.0.2";
    QTest::newRow("IPv6 skipped") << QStringList{"172.16.0.2", "fe80::1", "::1"} << "172.16.0.2";
    QTest::newRow("loopback only") << QStringList{"127.0.0.1", "::1"} << "";
    QTest::newRow("nothing") << QStringList{} << "";
}

void TestDevDlgDialogs::localAddressChoice()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, chosen);
    QList<QHostAddress> list;
    for (const QString& text : addresses)
        list << QHostAddress(text);
    QCOMPARE(AutoSearchOnlineDev::ChooseLocalAddress(list), chosen);
}

void TestDevDlgDialogs::addWithinTheLimit()
{
    // Set before the dialog opens; the list is empty at this point, so there is room for exactly
    // two devices.
    QSystem::GetInstance()->m_SettingsInfo.MaxDeviceCount = 2;
    InstallAnswerer();
    AutoSearchOnlineDev dialog;
    dialog.show();
    QVERIFY(SearchSiteRange(dialog));
    // Checking rows selects them; three checked, room for two.
    for (int row = 0; row < 3; ++row)
        dialog.Model()->item(row, 0)->setCheckState(Qt::Checked);
    QCOMPARE(dialog.Ui().tabViewOnlineDev->selectionModel()->selectedRows().size(), 3);
    m_fixture->Env().Boxes().Clear();
    QTest::mouseClick(dialog.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    // Passing the limit does not cancel the whole request: two of the three checked devices are
    // still added, and the message tells of the one left over.
    QCOMPARE(m_fixture->Env().Boxes().Shown().size(), 2);   // the question, then the limit
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Device count is more than 2!"));
    QVERIFY(QTest::qWaitFor([&] { return m_fixture->Count() == 2; }, KorvaneTest::WaitMs(3000)));
    // The added rows leave the table when their answers arrive.
    QVERIFY(QTest::qWaitFor([&] { return dialog.Model()->rowCount() == 2; }, KorvaneTest::WaitMs(3000)));
    std::vector<int64_t> ids;
    Manager()->GetAllDevices(ids);
    // Being listed is not yet being online. That takes a successful login, so this also shows that
    // the name and password typed into the prompt reached both devices. Both indexes exist because
    // the count of two was waited for above.
    QVERIFY(QTest::qWaitFor([&] { return Manager()->IsDeviceOnline(ids[0]) && Manager()->IsDeviceOnline(ids[1]); }, KorvaneTest::WaitMs(3000)));
}

void TestDevDlgDialogs::doubleClickAddsTheCurrentRowAfterTheLogin()
{
    QVERIFY(m_fixture->Add("192.168.1.65", "192.168.1.108") > 0);   // a device named like a found address
    InstallAnswerer();
    AutoSearchOnlineDev dialog;
    dialog.show();
    QVERIFY(SearchSiteRange(dialog));
    // The view's current row is added, whatever index the double click reports.
    auto doubleClick = [&](const QString& ip) {
        for (int row = 0; row < dialog.Proxy()->rowCount(); ++row) {
            const QModelIndex index = dialog.Proxy()->index(row, 1);
            if (index.data().toString() == ip) {
                dialog.Ui().tabViewOnlineDev->setCurrentIndex(index);
                // The invalid index makes sure that the row can come from nowhere but the view's
                // current index, set just before.
                dialog.OnDBClickOnlineDev(QModelIndex());
                return true;
            }
        }
        // When the address is not in the table the caller's QVERIFY fails, rather than the test
        // going on without an attempt to add.
        return false;
    };

    m_fixture->Env().Boxes().Clear();
    QVERIFY(doubleClick(QStringLiteral("192.168.1.65")));
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Add device 192.168.1.65 failed!"));
    m_fixture->Site().Flush();
    // Still the one device added at the start.
    QCOMPARE(m_fixture->Count(), size_t(1));

    QVERIFY(doubleClick(QStringLiteral("192.168.1.64")));
    QVERIFY(QTest::qWaitFor([&] { return m_fixture->Count() == 2; }, KorvaneTest::WaitMs(3000)));
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    Manager()->GetDeviceMap(devices);
    QCOMPARE(devices.back().m_name, std::string("192.168.1.64"));
    QCOMPARE(devices.back().m_port, 37777);
    QCOMPARE(devices.back().m_connectKind, int(MeridLogic::ConnectByAddress));
    const qint64 added = devices.back().m_id;
    QVERIFY(QTest::qWaitFor([&] { return Manager()->IsDeviceOnline(added); }, KorvaneTest::WaitMs(3000)));   // the login was taken

    // No room left: refused, and nothing is sent.
    QSystem::GetInstance()->m_SettingsInfo.MaxDeviceCount = 2;
    m_fixture->Env().Boxes().Clear();
    QVERIFY(doubleClick(QStringLiteral("192.168.1.66")));
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Device count is more than 2!"));
    m_fixture->Site().Flush();
    QCOMPARE(m_fixture->Count(), size_t(2));
}

void TestDevDlgDialogs::channelNumbersEditOneCellAndSaveUnnumbered()
{
    // Created before the device is added, so that it is there to number the channels when they
    // arrive. The application object holds the pointer, and cleanup() deletes it.
    TalClientApp().m_pDevChlNumManager = new DevChlNumDefinedManager;
    const qint64 id = m_fixture->Add("Recorder", "192.168.1.108");
    QVERIFY(id > 0);
    QVector<DefinedChannelInfo> entries;
    QVERIFY(QTest::qWaitFor([&] {
        TalClientApp().m_pDevChlNumManager->GetDeviceChlNum(id, entries);
        return entries.size() == 16;
    }, KorvaneTest::WaitMs(3000)));

    QDefineChnlNum dialog;
    dialog.SetDeviceId(id);
    dialog.show();
    QCOMPARE(dialog.Model()->rowCount(), 16);
    // Column 2 holds the number, the one column that this test edits.
    auto cell = [&](int row) { return dialog.Model()->index(row, 2); };
    auto clickCell = [&](int row, int column) {
        const QModelIndex index = dialog.Model()->index(row, column);
        QTest::mouseClick(dialog.TableView()->viewport(), Qt::LeftButton, {},
                          dialog.TableView()->visualRect(index).center());
    };
    clickCell(0, 2);
    QVERIFY(dialog.Editor());
    // Remembered because the next click lands in row 3: an editor that wrote to the row clicked
    // last would put the typed number there.
    const QString before3 = cell(3).data().toString();
    dialog.Editor()->setText(QStringLiteral("100001"));
    QTest::keyClick(dialog.Editor(), Qt::Key_Return);
    clickCell(3, 1);   // another row, another column: the number stays in the cell it was typed in
    QCOMPARE(cell(0).data().toString(), QStringLiteral("100001"));
    QCOMPARE(cell(3).data().toString(), before3);
    // The click in column 1 must not open an editor, nor leave the old one behind.
    QVERIFY(!dialog.Editor());
    // Channels without a number.
    for (int row = 1; row < 16; ++row)
        dialog.Model()->setData(cell(row), QString());

    // 15 channels without a number are no repeats.
    QTest::mouseClick(dialog.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.RepeatLabel()->isHidden());
    // The row's channel id sits in column 0 under the user role. Asking the manager by that id
    // shows that the number was stored and not merely displayed.
    QCOMPARE(TalClientApp().m_pDevChlNumManager->GetChlNumByChannelId(
                 dialog.Model()->index(0, 0).data(Qt::UserRole).toLongLong()),
             QStringLiteral("100001"));

    // A repeat within the device is marked and nothing is stored; a number ending in four zeros is refused.
    QDefineChnlNum again;
    again.SetDeviceId(id);
    again.show();
    // The new dialog loads row 0 with the stored 100001, so giving row 1 the same number makes the
    // repeat.
    again.Model()->setData(again.Model()->index(1, 2), QStringLiteral("100001"));
    QTest::mouseClick(again.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QVERIFY(!again.RepeatLabel()->isHidden());
    // In the number column the user role carries the repeat mark, unlike column 0, where it
    // carries the channel id.
    QVERIFY(again.Model()->index(1, 2).data(Qt::UserRole).toBool());
    // 20000 replaces the repeat, so what is left to refuse is its ending of 0000. Default numbers
    // do not end that way, as their channel part starts at 1.
    again.Model()->setData(again.Model()->index(1, 2), QStringLiteral("20000"));
    QTest::mouseClick(again.GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Channel's last four number can not be 0!"));
    QVERIFY(again.result() != QDialog::Accepted);
}

QTEST_MAIN(TestDevDlgDialogs)
#include "tst_devdlg_dialogs.moc"
