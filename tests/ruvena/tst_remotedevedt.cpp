#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cstring>
#include <memory>

#include "Sources/qremotedeviceeditwidget.h"
#include "modalwatch.h"

namespace {

std::unique_ptr<IvsRemoteDevice> Device(const char* name, const char* ip, int port)
{
    auto device = std::make_unique<IvsRemoteDevice>();
    std::memset(static_cast<void*>(device.get()), 0, sizeof *device);
    device->nSize = int32_t(sizeof *device);
    device->bEnable = 1;
    std::strcpy(device->szName, name);
    std::strcpy(device->szIp, ip);
    device->nPort = port;
    device->nVideoChannelCount = 4;
    std::strcpy(device->szUser, "admin");
    std::strcpy(device->szPassword, "pw1");
    std::strcpy(device->szVendor, "HIKVISION");
    std::strcpy(device->szProtocol, "ONVIF");
    std::strcpy(device->szDeviceClass, "NVR");
    return device;
}

template <typename Child>
Child* Find(QWidget* editor, const char* name)
{
    return editor->findChild<Child*>(QString::fromLatin1(name));
}

void Type(QWidget* editor, const char* name, const QString& text)
{
    auto* edit = Find<QLineEdit>(editor, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

void ChooseData(QWidget* editor, const char* name, const QVariant& data)
{
    auto* box = Find<QComboBox>(editor, name);
    box->setCurrentIndex(box->findData(data));
}

// Runs the editor modally; the steps fill it, then OK is clicked. The dialog's result.
int RunWithOk(QRemoteDeviceEditWidget& editor, ModalWatch& watch, const std::function<void(QWidget*)>& steps)
{
    watch.SetHandler([&](QDialog* dialog) {
        steps(dialog);
        QTest::mouseClick(Find<QPushButton>(dialog, "m_btnOK"), Qt::LeftButton);
    });
    return editor.exec();
}

} // namespace

class TestRemoteDevEdt : public QObject
{
    Q_OBJECT

private slots:
    void newDeviceShowsTheDefaults();
    void okChecksTheInputInOrder_data();
    void okChecksTheInputInOrder();
    void editingWithoutChangesPassesTheRepeatChecks();
    void okWritesTheControlsIntoTheRecord();
    void unknownChoicesStoreEmptyTexts();
    void cancelKeepsTheRecord();
    void inputRulesLimitWhatCanBeTyped();
};

void TestRemoteDevEdt::newDeviceShowsTheDefaults()
{
    QRemoteDeviceEditWidget editor;
    editor.SetDeviceInfo(nullptr, nullptr);
    editor.ShowDeviceInfo();
    QCOMPARE(editor.size(), QSize(400, 288));
    QCOMPARE(Find<QSpinBox>(&editor, "m_spDevPort")->value(), 37777);
    QCOMPARE(Find<QSpinBox>(&editor, "m_spChlCount")->value(), 1);
    QCOMPARE(Find<QComboBox>(&editor, "m_cmbDevClass")->currentData().toString(), QStringLiteral("IPC"));
    QCOMPARE(Find<QComboBox>(&editor, "m_cmbProtocolType")->currentData().toString(), QStringLiteral("Halvern3"));
    QCOMPARE(Find<QComboBox>(&editor, "m_cmbVendor")->currentData().toString(), QStringLiteral("Halvern"));
    QCOMPARE(Find<QComboBox>(&editor, "m_cmbDefinition")->currentData().toInt(), 0);
    QCOMPARE(Find<QSpinBox>(&editor, "m_spDevLocalPort")->value(), 5060);
    QVERIFY(Find<QLineEdit>(&editor, "m_edtDevName")->isEnabled());
    QVERIFY(Find<QSpinBox>(&editor, "m_spChlCount")->isEnabled());
    QVERIFY(Find<QWidget>(&editor, "m_widGB28181")->isHidden());
    QCOMPARE(Find<QLineEdit>(&editor, "m_edtPassWord")->echoMode(), QLineEdit::Password);

    // Choosing GB28181 shows its panel; its item stores the six-letter protocol.
    auto* protocol = Find<QComboBox>(&editor, "m_cmbProtocolType");
    protocol->setCurrentIndex(protocol->findText(QStringLiteral("GB28181")));
    QCOMPARE(protocol->currentData().toString(), QStringLiteral("GB2818"));
    QVERIFY(!Find<QWidget>(&editor, "m_widGB28181")->isHidden());
    protocol->setCurrentIndex(protocol->findData(QStringLiteral("ONVIF")));
    QVERIFY(Find<QWidget>(&editor, "m_widGB28181")->isHidden());
}

void TestRemoteDevEdt::okChecksTheInputInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("warning");   // empty: accepted

    const QString ok;
    QTest::newRow("empty name") << "" << "" << 37777 << "" << "" << "x" << "ONVIF" << ""
                                << "Remote device name can't be empty!";
    QTest::newRow("empty ip") << "Cam" << "" << 37777 << "" << "" << "" << "ONVIF" << ""
                              << "Remote device IP can't be empty!";
    QTest::newRow("short ip") << "Cam" << "10.0.0" << 37777 << "admin" << "" << "" << "ONVIF" << ""
                              << "Please enter right IP!";
    QTest::newRow("empty user") << "Cam" << "10.0.0.9" << 37777 << "" << "" << "" << "ONVIF" << ""
                                << "User name can't be empty!";
    QTest::newRow("passwords differ") << "Cam" << "10.0.0.9" << 37777 << "admin" << "a1" << "a2" << "ONVIF" << ""
                                      << "Two passwords are different!";
    QTest::newRow("name repeat") << "Gate" << "10.0.0.9" << 37777 << "admin" << "a1" << "a1" << "ONVIF" << ""
                                 << "Remote device name repeat!";
    QTest::newRow("ip and port repeat") << "Cam" << "10.0.0.5" << 37777 << "admin" << "a1" << "a1" << "ONVIF" << ""
                                        << "Remote device IP and port repeat!";
    QTest::newRow("same ip other port") << "Cam" << "10.0.0.5" << 37778 << "admin" << "a1" << "a1" << "ONVIF" << ""
                                        << ok;
    QTest::newRow("gb28181 without number") << "Cam" << "10.0.0.9" << 37777 << "admin" << "" << "" << "GB2818" << ""
                                            << "Device number can't be empty!";
    QTest::newRow("gb28181 with number") << "Cam" << "10.0.0.9" << 37777 << "admin" << "" << "" << "GB2818"
                                         << "3402000000" << ok;
}

void TestRemoteDevEdt::okChecksTheInputInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, protocol);
    QFETCH(QString, number);
    QFETCH(QString, warning);

    auto gate = Device("Gate", "10.0.0.5", 37777);
    const QList<IvsRemoteDevice*> others{gate.get()};
    QRemoteDeviceEditWidget editor;
    editor.SetDeviceInfo(&others, nullptr);
    editor.ShowDeviceInfo();
    ModalWatch watch;
    const int result = RunWithOk(editor, watch, [&](QWidget* dialog) {
        Type(dialog, "m_edtDevName", name);
        Type(dialog, "m_edtDevIP", ip);
        Find<QSpinBox>(dialog, "m_spDevPort")->setValue(port);
        Type(dialog, "m_edtUserName", user);
        Type(dialog, "m_edtPassWord", password);
        Type(dialog, "m_edtConfirmPw", confirm);
        ChooseData(dialog, "m_cmbProtocolType", protocol);
        Type(dialog, "m_edtDevNum", number);
    });
    if (warning.isEmpty()) {
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(watch.Messages().isEmpty());
    } else {
        // The warning was shown and the dialog stayed open until the watch turned it down.
        QCOMPARE(watch.Messages(), QStringList{warning});
        QCOMPARE(result, int(QDialog::Rejected));
    }
}

void TestRemoteDevEdt::editingWithoutChangesPassesTheRepeatChecks()
{
    auto gate = Device("Gate", "10.0.0.5", 37777);
    auto yard = Device("Yard", "10.0.0.6", 37777);
    const QList<IvsRemoteDevice*> others{gate.get(), yard.get()};
    QRemoteDeviceEditWidget editor;
    editor.SetDeviceInfo(&others, gate.get());
    editor.ShowDeviceInfo();
    QVERIFY(!Find<QLineEdit>(&editor, "m_edtDevName")->isEnabled());
    QVERIFY(!Find<QSpinBox>(&editor, "m_spChlCount")->isEnabled());
    QCOMPARE(Find<QLineEdit>(&editor, "m_edtConfirmPw")->text(), QStringLiteral("pw1"));
    ModalWatch watch;
    QCOMPARE(RunWithOk(editor, watch, [](QWidget*) {}), int(QDialog::Accepted));
    QVERIFY(watch.Messages().isEmpty());

    // Moving it onto the other device's address is refused.
    QCOMPARE(RunWithOk(editor, watch, [](QWidget* dialog) { Type(dialog, "m_edtDevIP", QStringLiteral("10.0.0.6")); }),
             int(QDialog::Rejected));
    QCOMPARE(watch.Messages(), QStringList{QStringLiteral("Remote device IP and port repeat!")});
}

void TestRemoteDevEdt::okWritesTheControlsIntoTheRecord()
{
    QRemoteDeviceEditWidget editor;
    editor.SetDeviceInfo(nullptr, nullptr);
    editor.ShowDeviceInfo();
    ModalWatch watch;
    QCOMPARE(RunWithOk(editor, watch, [](QWidget* dialog) {
                 Type(dialog, "m_edtDevName", QStringLiteral("Dock_2"));
                 Type(dialog, "m_edtDevIP", QStringLiteral("192.168.5.20"));
                 Find<QSpinBox>(dialog, "m_spDevPort")->setValue(8000);
                 Find<QSpinBox>(dialog, "m_spChlCount")->setValue(16);
                 ChooseData(dialog, "m_cmbDevClass", QStringLiteral("SD"));
                 ChooseData(dialog, "m_cmbDefinition", 1);
                 ChooseData(dialog, "m_cmbProtocolType", QStringLiteral("GB2818"));
                 ChooseData(dialog, "m_cmbVendor", QStringLiteral("UniView"));
                 Find<QSpinBox>(dialog, "m_spDevLocalPort")->setValue(5070);
                 Type(dialog, "m_edtDevNum", QStringLiteral("3402"));
                 Type(dialog, "m_edtUserName", QStringLiteral("op_1"));
                 Type(dialog, "m_edtPassWord", QStringLiteral("Pw+2"));
                 Type(dialog, "m_edtConfirmPw", QStringLiteral("Pw+2"));
                 Type(dialog, "m_edtDevAddress", QStringLiteral("Dock(north)-2"));
             }),
             int(QDialog::Accepted));
    IvsRemoteDevice out;
    editor.GetDeviceInfo(&out);
    QCOMPARE(out.nSize, int32_t(sizeof out));
    QCOMPARE(out.bEnable, 1);
    QCOMPARE(QByteArray(out.szName), QByteArray("Dock_2"));
    QCOMPARE(QByteArray(out.szDeviceId), QByteArray("Dock_2"));
    QCOMPARE(QByteArray(out.szIp), QByteArray("192.168.5.20"));
    QCOMPARE(out.nPort, 8000);
    QCOMPARE(out.nVideoChannelCount, 16);
    QCOMPARE(QByteArray(out.szDeviceClass), QByteArray("SD"));
    QCOMPARE(out.nDefinition, 1);
    QCOMPARE(QByteArray(out.szProtocol), QByteArray("GB2818"));
    QCOMPARE(QByteArray(out.szVendor), QByteArray("UniView"));
    QCOMPARE(out.bGB28181, 1);
    QCOMPARE(out.nLocalPort, 5070);
    QCOMPARE(QByteArray(out.szDeviceNumber), QByteArray("3402"));
    QCOMPARE(QByteArray(out.szUser), QByteArray("op_1"));
    QCOMPARE(QByteArray(out.szPassword), QByteArray("Pw+2"));
    QCOMPARE(QByteArray(out.szAddress), QByteArray("Dock(north)-2"));

    // Shown again, the GB28181 fields come back; with ONVIF the flag is stored false.
    editor.SetDeviceInfo(nullptr, &out);
    editor.ShowDeviceInfo();
    QCOMPARE(Find<QLineEdit>(&editor, "m_edtDevNum")->text(), QStringLiteral("3402"));
    QVERIFY(!Find<QWidget>(&editor, "m_widGB28181")->isHidden());
    QCOMPARE(RunWithOk(editor, watch, [](QWidget* dialog) { ChooseData(dialog, "m_cmbProtocolType", QStringLiteral("ONVIF")); }),
             int(QDialog::Accepted));
    editor.GetDeviceInfo(&out);
    QCOMPARE(out.bGB28181, 0);
    QCOMPARE(QByteArray(out.szProtocol), QByteArray("ONVIF"));
}

void TestRemoteDevEdt::unknownChoicesStoreEmptyTexts()
{
    auto device = Device("Gate", "10.0.0.5", 37777);
    std::strcpy(device->szVendor, "Acme");
    std::strcpy(device->szProtocol, "RTSP");
    QRemoteDeviceEditWidget editor;
    editor.SetDeviceInfo(nullptr, device.get());
    editor.ShowDeviceInfo();
    QCOMPARE(Find<QComboBox>(&editor, "m_cmbVendor")->currentIndex(), -1);
    QCOMPARE(Find<QComboBox>(&editor, "m_cmbProtocolType")->currentIndex(), -1);
    ModalWatch watch;
    QCOMPARE(RunWithOk(editor, watch, [](QWidget*) {}), int(QDialog::Accepted));
    IvsRemoteDevice out;
    editor.GetDeviceInfo(&out);
    QCOMPARE(QByteArray(out.szVendor), QByteArray());
    QCOMPARE(QByteArray(out.szProtocol), QByteArray());
    QCOMPARE(QByteArray(out.szDeviceClass), QByteArray("NVR"));
}

void TestRemoteDevEdt::cancelKeepsTheRecord()
{
    auto device = Device("Gate", "10.0.0.5", 37777);
    QRemoteDeviceEditWidget editor;
    editor.SetDeviceInfo(nullptr, device.get());
    editor.ShowDeviceInfo();
    ModalWatch watch([](QDialog* dialog) {
        Type(dialog, "m_edtDevIP", QStringLiteral("10.9.9.9"));
        QTest::mouseClick(Find<QPushButton>(dialog, "m_btnCancel"), Qt::LeftButton);
    });
    QCOMPARE(editor.exec(), int(QDialog::Rejected));
    IvsRemoteDevice out;
    editor.GetDeviceInfo(&out);
    QCOMPARE(std::memcmp(&out, device.get(), sizeof out), 0);
}

void TestRemoteDevEdt::inputRulesLimitWhatCanBeTyped()
{
    QRemoteDeviceEditWidget editor;
    struct Case
    {
        const char* edit;
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {"m_edtDevName", QStringLiteral("North Gate"), QStringLiteral("NorthGate")},
        {"m_edtDevName", QString(30, QLatin1Char('a')), QString(21, QLatin1Char('a'))},
        {"m_edtUserName", QStringLiteral("op-1+x"), QStringLiteral("op1+x")},
        {"m_edtUserName", QString(20, QLatin1Char('u')), QString(16, QLatin1Char('u'))},
        {"m_edtDevNum", QStringLiteral("12a34"), QStringLiteral("1234")},
        {"m_edtDevAddress", QStringLiteral("a b(c)-+"), QStringLiteral("ab(c)-+")},
        {"m_edtDevIP", QStringLiteral("300.1"), QStringLiteral("30.1")},
    };
    for (const Case& c : cases) {
        Type(&editor, c.edit, c.typed);
        QCOMPARE(Find<QLineEdit>(&editor, c.edit)->text(), c.kept);
    }
    QCOMPARE(Find<QSpinBox>(&editor, "m_spChlCount")->maximum(), 255);
    QCOMPARE(Find<QSpinBox>(&editor, "m_spDevPort")->maximum(), 65535);
}

QTEST_MAIN(TestRemoteDevEdt)
#include "tst_remotedevedt.moc"
