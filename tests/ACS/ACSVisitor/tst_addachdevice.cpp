// The visitor terminal settings dialog: what it shows, the checks of Save and Enter and where they report,
// the port and password fields' input rules, and the title's connection state.

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSVisitor/addachdevice.h"
#include "ACS/ACSVisitor/addachdeviceform.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxlineedit.h"
#include "misc/cardixpersonidreader.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

// Works the dialog as an operator would, with clicks and keys, and reads the outcome from its
// form, its fields' error state and GetConnectInfo. One environment and one site fixture are made
// before the first test and serve the whole run. A new dialog is shown for each test row, and
// afterwards it is destroyed before the shared reader is given an empty terminal. The rows of the
// data-driven tests name the field expected to fail, so one test body covers both refused and
// accepted saves.
class TestAddACHDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shownPortAndTitle_data();
    void shownPortAndTitle();
    void saveChecksTheFirstBadField_data();
    void saveChecksTheFirstBadField();
    void enterInTheFieldsSaves();
    void typingHidesTheHintOnly();
    void portAndPasswordTakeOnlyWhatTheyAllow();

private:
    void Fill(const QString& ip, const QString& port, const QString& user, const QString& password);
    Facetta::LXLineEditEx* FieldOf(const QString& name) const;

    // Members are destroyed in reverse order, so the dialog goes first, then the site, and the
    // environment last.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<AddACHDevice> m_dialog;
};

void TestAddACHDevice::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    // A failed check here makes Qt Test skip the test functions, so none of them runs against a
    // site without an identity reader.
    QVERIFY(m_site->Site()->IdentityReader(nullptr));
}

void TestAddACHDevice::init()
{
    m_dialog.reset(new AddACHDevice);
    m_dialog->SetConnectInfo(8000, QStringLiteral("192.168.1.150"), QStringLiteral("admin"), QString());
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestAddACHDevice::cleanup()
{
    m_dialog.reset();
    // The reader is a single instance that outlives the dialog. Without this, the terminal given
    // in one row would still be set when the next dialog opens.
    Cardix::ACHPersonIDReader::Instance()->AddDevice(QString(), 0, QString(), QString());
}

// setText does not hold a text to the field's validator as typing does, so a row can put in values
// such as a port with blanks around it.
void TestAddACHDevice::Fill(const QString& ip, const QString& port, const QString& user, const QString& password)
{
    AddACHDeviceForm* form = m_dialog->Form();
    form->editTxtIP->setText(ip);
    form->editDevPort->setText(port);
    form->editUserName->setText(user);
    form->editPassWord->setText(password);
}

// Looks a field up by object name, so that a data row can name it as text. The result is null when
// the dialog has no such child.
Facetta::LXLineEditEx* TestAddACHDevice::FieldOf(const QString& name) const
{
    return m_dialog->findChild<Facetta::LXLineEditEx*>(name);
}

void TestAddACHDevice::shownPortAndTitle_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("connected");
    // Zero and negative ports both show 37777, while 1 is the lowest port shown as given. The
    // connected column changes independently of the port.
    QTest::newRow("none given") << 0 << "37777" << false;
    QTest::newRow("negative") << -4 << "37777" << true;
    QTest::newRow("one") << 1 << "1" << false;
    QTest::newRow("terminal's") << 8000 << "8000" << true;
}

void TestAddACHDevice::shownPortAndTitle()
{
    QFETCH(int, port);
    QFETCH(QString, shown);
    QFETCH(bool, connected);
    Cardix::ACHPersonIDReader::Instance()->AddDevice(QStringLiteral("192.168.1.150"), 8000, QStringLiteral("admin"),
                                                     connected ? QStringLiteral("ach12345") : QStringLiteral("x"));
    // init has already called this once, so the second call must replace the earlier values in a
    // dialog that is already showing.
    m_dialog->SetConnectInfo(port, QStringLiteral("10.1.2.3"), QStringLiteral("guard"), QStringLiteral("pw"));
    AddACHDeviceForm* form = m_dialog->Form();
    QCOMPARE(form->editDevPort->text(), shown);
    QCOMPARE(form->editTxtIP->text(), QStringLiteral("10.1.2.3"));
    QCOMPARE(form->editUserName->text(), QStringLiteral("guard"));
    QCOMPARE(form->editPassWord->text(), QStringLiteral("pw"));
    QCOMPARE(form->editPassWord->echoMode(), QLineEdit::Password);
    QCOMPARE(m_dialog->GetTitle(), connected ? QStringLiteral("ACH Device set(ACH Device Online)")
                                             : QStringLiteral("ACH Device set(ACH Device offline)"));
    // The dialog's focus child: it does not wait for the window system to activate the dialog.
    QCOMPARE(m_dialog->focusWidget(), static_cast<QWidget*>(form->editTxtIP));
    // The whole address is selected, so the first key typed replaces it.
    QCOMPARE(form->editTxtIP->selectedText(), QStringLiteral("10.1.2.3"));
}

void TestAddACHDevice::saveChecksTheFirstBadField_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // Two fields are bad here, but only the address may be reported: the checks stop at the first
    // failure, in the order address, port, user.
    QTest::newRow("no address, no user") << "" << "8000" << "" << "editTxtIP" << "IP name can not be empty!";
    QTest::newRow("blank address") << "   " << "8000" << "admin" << "editTxtIP" << "IP name can not be empty!";
    QTest::newRow("unresolved") << "no-such-host" << "8000" << "admin" << "editTxtIP" << "Invalid IP address!";
    QTest::newRow("no port, no user") << "10.0.0.1" << "" << "" << "editDevPort" << "Device's port can not be empty!";
    // 65536 is one above the limit, and the accepted row with 65535 holds the other side of it.
    QTest::newRow("port above") << "10.0.0.1" << "65536" << "admin" << "editDevPort"
                                << "Port can not be more than 65535!";
    QTest::newRow("five nines") << "10.0.0.1" << "99999" << "admin" << "editDevPort"
                                << "Port can not be more than 65535!";
    QTest::newRow("no user") << "10.0.0.1" << "8000" << " " << "editUserName" << "User name can not be empty!";
    // An empty field name marks a row whose save is accepted. The password is empty in every row,
    // so an empty one must not stop a save.
    QTest::newRow("highest port, no password") << "10.0.0.1" << "65535" << "admin" << "" << "";
    QTest::newRow("local host by name") << "Local" << "8000" << "admin" << "" << "";
    QTest::newRow("localhost") << "localhost" << "8000" << "admin" << "" << "";
}

void TestAddACHDevice::saveChecksTheFirstBadField()
{
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, user);
    QFETCH(QString, field);
    QFETCH(QString, message);
    Fill(ip, port, user, QString());
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    // All three checked fields are looked at in each row, so a hint on a second field fails the
    // test as surely as a missing one.
    for (const char* name : {"editTxtIP", "editDevPort", "editUserName"}) {
        Facetta::LXLineEditEx* edit = FieldOf(QLatin1String(name));
        const bool failing = field == QLatin1String(name);
        QCOMPARE(edit->IsErrorState(), failing);
        QCOMPARE(edit->IsErrorHintVisible(), failing);
        if (failing) {
            QCOMPARE(edit->ErrorHintText(), message);
            QCOMPARE(m_dialog->focusWidget(), static_cast<QWidget*>(edit));
        }
    }
    // A refusal is reported in the field itself and never in a message box. The dialog stays open
    // on a refusal and closes on success.
    QVERIFY(m_env->Boxes().Shown().isEmpty());
    QCOMPARE(m_dialog->isVisible(), !field.isEmpty());
    if (!field.isEmpty())
        return;
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    int readPort = 0;
    QString readIp, readUser, readPassword;
    m_dialog->GetConnectInfo(readPort, readIp, readUser, readPassword);
    // The address comes back as it was entered: "Local" is still "Local" and not the address it
    // stands for.
    QCOMPARE(readIp, ip);
    QCOMPARE(readPort, port.toInt());
    QCOMPARE(readUser, user);
    QVERIFY(readPassword.isEmpty());
}

void TestAddACHDevice::enterInTheFieldsSaves()
{
    AddACHDeviceForm* form = m_dialog->Form();
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{form->editTxtIP, form->editUserName, form->editPassWord}) {
        // The save of the previous pass hid the dialog, so it has to be shown again before the
        // next field gets its key.
        m_dialog->show();
        Fill(QStringLiteral("10.0.0.7"), QStringLiteral(" 8000 "), QStringLiteral("admin"), QStringLiteral(" p w "));
        // Puts back a result other than Accepted, so that the check below cannot pass on what the
        // previous pass left.
        m_dialog->setResult(QDialog::Rejected);
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY2(!m_dialog->isVisible(), qPrintable(edit->objectName()));
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    }
    int port = 0;
    QString ip, user, password;
    m_dialog->GetConnectInfo(port, ip, user, password);
    QCOMPARE(ip, QStringLiteral("10.0.0.7"));
    QCOMPARE(port, 8000);
    // The password is taken exactly as typed.
    QCOMPARE(password, QStringLiteral(" p w "));
}

void TestAddACHDevice::typingHidesTheHintOnly()
{
    // The empty address makes the first save fail, which gives the field both its hint and its
    // error state.
    Fill(QString(), QStringLiteral("8000"), QStringLiteral("admin"), QString());
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    Facetta::LXLineEditEx* ip = m_dialog->Form()->editTxtIP;
    QVERIFY(ip->IsErrorHintVisible());
    // Typing takes away the hint but not the error state, so the two have to be checked
    // separately.
    QTest::keyClicks(ip, QStringLiteral("10"));
    QVERIFY(!ip->IsErrorHintVisible());
    QVERIFY(ip->IsErrorState());
    // A passing check leaves the state as it is, too.
    QTest::keyClicks(ip, QStringLiteral(".0.0.1"));
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(ip->IsErrorState());
}

void TestAddACHDevice::portAndPasswordTakeOnlyWhatTheyAllow()
{
    AddACHDeviceForm* form = m_dialog->Form();
    form->editDevPort->clear();
    // The letter is dropped and the digits 1 to 5 fill the field, so the 6 finds no room.
    QTest::keyClicks(form->editDevPort, QStringLiteral("12a3456"));
    QCOMPARE(form->editDevPort->text(), QStringLiteral("12345"));

    LXGUI::LXLineEdit* password = form->editPassWord;
    password->clear();
    QCOMPARE(password->contextMenuPolicy(), Qt::NoContextMenu);
    // The clipboard must hold text, or an empty field after the paste key would prove nothing. The
    // context menu, the other way to paste, is off.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    password->setFocus();
    QTest::keySequence(password, QKeySequence::Paste);
    QVERIFY(password->text().isEmpty());
    const QString typed = QStringLiteral("Az09 ~!@#$%^&*()_+-={}[]|:;<>?,.");
    QCOMPARE(typed.size(), 32);
    // The 32 characters fill the field to its limit, so the x that follows is dropped.
    QTest::keyClicks(password, typed + QStringLiteral("x"));
    QCOMPARE(password->text(), typed);
    // Outside printable ASCII nothing is taken.
    password->clear();
    // The event carries é as its text under the key code of a plain E, so the refusal has to come
    // from the text and not from the key.
    QTest::sendKeyEvent(QTest::Click, password, Qt::Key_E, QString(QChar(0x00e9)), Qt::NoModifier);
    QVERIFY(password->text().isEmpty());
}

QTEST_MAIN(TestAddACHDevice)
#include "tst_addachdevice.moc"
