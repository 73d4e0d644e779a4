#include <cstring>
#include <memory>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QSound>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>

#include "AlarmCtrl/AlarmLinks/alarmlinksmtp.h"
#include "Encryption/pcvalue.h"
#include "System/qsystem.h"
#include "View/SystemConfig/CompUI/qsystemeventcfg.h"
#include "View/SystemConfig/CompUI/qsystemeventcfgform.h"
#include "View/SystemConfig/CompUI/qsystemfileeditor.h"
#include "facetta/lxlineeditwithdirbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"
#include "misc/netora.h"
#include "support/korvanetestenv.h"
#include "support/testsmtpserver.h"

namespace {

const char kUser[] = "alarm";
const char kPassword[] = "Pw-7788";

LXGUI::LXMessageNotify* Notifier()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
}

QStringList Notifications()
{
    QStringList texts;
    for (const LXGUI::LXMessageNotify::Notification& n : Notifier()->History())
        texts << n.text;
    return texts;
}

QString LastNotification()
{
    const QStringList texts = Notifications();
    return texts.isEmpty() ? QString() : texts.last();
}

// The editor that shows: exactly one once the page is built.
QList<int> VisibleEditors(const QSystemEventCfg& page)
{
    QList<int> codes;
    for (const auto& entry : page.WavEditors()) {
        if (!entry.second->isHidden())
            codes << entry.first;
    }
    return codes;
}

// Counts the alarm mails the library has finished with.
int CountResult(int, const char*, void* user)
{
    static_cast<QAtomicInt*>(user)->fetchAndAddOrdered(1);
    return 0;
}

// Picks a file as the operator does: the editor's text changes as the chooser sets it.
void Pick(QSystemFileEditor* editor, const QString& path)
{
    editor->SetText(path);
}

} // namespace

// The Event page: sounds per kind or global, mail validation and hand-over, receiver rows, and the test
// mail against the test's SMTP server on localhost.
class TestQSystemEventCfg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void soundSettings_data();
    void soundSettings();
    void pickingAWaveFile();
    void kindListsFollowLanguageAndSelection();
    void playStopsTheSoundBefore();
    void mailValidation_data();
    void mailValidation();
    void refusedSettingsKeepTheHandedConfiguration();
    void pageAndLinkageFillOneRecord();
    void receiverRows();
    void passwordAndIntervalAreNotChanges();
    void aMailPasswordSealedUnderAnotherKeyIsKeptOrCleared();
    void testMailResults_data();
    void testMailResults();
    void pageClosedBeforeTheResultShowsNothing();
    void renderPage();

private:
    SystemConfigInfo_t& Settings() { return m_system->m_SystemConfig; }
    std::unique_ptr<QSystemEventCfg> NewPage()
    {
        std::unique_ptr<QSystemEventCfg> page(new QSystemEventCfg);
        page->LoadConfig();
        return page;
    }
    // Mail switched on with a complete, valid form for the test's server.
    void FillValidMail(QSystemEventCfg& page);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<TestSmtpServer> m_server;
    QSystem* m_system = nullptr;
};

void TestQSystemEventCfg::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_system = m_env->UseAsProgramFolder();
    m_server.reset(new TestSmtpServer);
    QVERIFY(m_server->Listen());
    m_server->SetAccount(QLatin1String(kUser), QLatin1String(kPassword));
    Notifier()->ClearHistory();
    // The alarm mail linkage starts the library when the client starts; the page relies on it.
    SMTP_Init();
}

void TestQSystemEventCfg::cleanup()
{
    SMTP_UnInit();
    m_server.reset();
    m_env.reset();
    Notifier()->ClearHistory();
}

void TestQSystemEventCfg::FillValidMail(QSystemEventCfg& page)
{
    const QSystemEventCfgForm* ui = page.Form();
    ui->chkSMTP->setChecked(true);
    ui->edtServer->setText(QStringLiteral("127.0.0.1"));
    ui->edtPort->setText(QString::number(m_server->Port()));
    ui->edtUser->setText(QLatin1String(kUser));
    ui->edtPwd->setText(QLatin1String(kPassword));
    ui->edtSender->setText(QStringLiteral("client@site.test"));
    ui->edtReciver1->setText(QStringLiteral("guard@site.test"));
    ui->edtInterval->setText(QStringLiteral("60"));
    ui->cmbEncryptStyle->setCurrentIndex(0);
}

// code -1 is the global sound. Stored: the path the settings hold; picked: what the operator chooses
// ("@" stands for the program folder); saved: what the settings hold after the save.
void TestQSystemEventCfg::soundSettings_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<bool>("changedBeforeSave");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("changedAfterSave");

    const QString motion = QStringLiteral("./sound/en/motion detect.wav");
    QTest::newRow("kind, unchanged") << 2 << motion << motion << false << motion << false;
    // Inside the program folder the stored form is relative; the editor still shows the absolute path.
    QTest::newRow("kind, absolute inside the program folder")
        << 2 << motion << QStringLiteral("@/sound/en/intrusion.wav") << true
        << QStringLiteral("./sound/en/intrusion.wav") << true;
    QTest::newRow("kind without key, outside the program folder")
        << 8 << QStringLiteral("./sound/en/device offline.wav") << QStringLiteral("/srv/sounds/offline.wav") << true
        << QStringLiteral("/srv/sounds/offline.wav") << false;
    QTest::newRow("heating kind")
        << 54 << QStringLiteral("./sound/en/THM smoking.wav") << QStringLiteral("./sound/en/default.wav") << true
        << QStringLiteral("./sound/en/default.wav") << false;
    QTest::newRow("global") << -1 << QStringLiteral("./sound/en/default.wav")
                            << QStringLiteral("@/sound/en/trip wire.wav") << true
                            << QStringLiteral("./sound/en/trip wire.wav") << true;
}

void TestQSystemEventCfg::soundSettings()
{
    QFETCH(int, code);
    QFETCH(QString, stored);
    QFETCH(QString, picked);
    QFETCH(bool, changedBeforeSave);
    QFETCH(QString, saved);
    QFETCH(bool, changedAfterSave);
    picked.replace(QLatin1Char('@'), QDir(m_env->ProgramDir()).canonicalPath());

    QString& slot = code < 0 ? Settings().GlobalSoundPath : Settings().EventSoundPaths[code];
    slot = stored;
    Settings().Loop = false;
    Settings().GlobalSoundConfig = code < 0;
    // Kinds this language does not list keep what they hold.
    Settings().EventSoundPaths[30] = QStringLiteral("/keep/wander.wav");
    std::unique_ptr<QSystemEventCfg> page = NewPage();
    QSystemFileEditor* editor = page->WavEditors().at(code);
    QCOMPARE(editor->GetText(), stored);
    QCOMPARE(page->Form()->chkGlobalWav->isChecked(), code < 0);
    QVERIFY(!page->IsChanged());

    Pick(editor, picked);
    page->Form()->chkLoop->setChecked(true);
    page->Form()->chkLoop->setChecked(false);
    QCOMPARE(page->IsChanged(), changedBeforeSave);

    page->Form()->chkLoop->setChecked(true);
    QVERIFY(page->IsChanged());
    QVERIFY(page->SaveConfig());
    QCOMPARE(slot, saved);
    QVERIFY(Settings().Loop);
    QCOMPARE(Settings().GlobalSoundConfig, code < 0);
    QCOMPARE(Settings().EventSoundPaths[30], QStringLiteral("/keep/wander.wav"));
    QCOMPARE(page->IsChanged(), changedAfterSave);
    page->LoadConfig();
    QCOMPARE(editor->GetText(), saved);
    QVERIFY(!page->IsChanged());

    // RestoreDefault touches no path and no mail field.
    Settings().SMTPServer = QStringLiteral("mail.site.test");
    page->LoadConfig();
    page->RestoreDefault();
    QCOMPARE(editor->GetText(), saved);
    QCOMPARE(page->Form()->edtServer->text(), QStringLiteral("mail.site.test"));

    // What reaches the file: written and read back.
    QVERIFY(m_system->SaveAlarmConfig());
    QSystem* reloaded = QSystem::ReloadForTest();
    m_system = reloaded;
    QCOMPARE(code < 0 ? reloaded->m_SystemConfig.GlobalSoundPath : reloaded->m_SystemConfig.EventSoundPaths[code],
             code == 8 ? QStringLiteral("./sound/en/device offline.wav") : saved);
    QVERIFY(reloaded->m_SystemConfig.Loop);
}

// The chooser of the shown editor, as the operator meets it: a wave file picked inside the program folder
// is stored relative to it.
void TestQSystemEventCfg::pickingAWaveFile()
{
    std::unique_ptr<QSystemEventCfg> page = NewPage();
    page->Form()->comboEventClass->setCurrentIndex(3);
    page->Form()->comboTHMEventDevice->setCurrentIndex(1);
    QSystemFileEditor* editor = page->WavEditors().at(47);
    QVERIFY(!editor->isHidden());

    const QString picked = QDir(m_env->ProgramDir()).canonicalPath() + QStringLiteral("/sound/en/Fire Warning.wav");
    QString title;
    QStringList filters;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        title = chooser->windowTitle();
        filters = chooser->nameFilters();
        chooser->selectFile(picked);
        return int(QDialog::Accepted);
    });
    editor->GetLineEdit()->Button()->click();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(title, QStringLiteral("Select A Wav File"));
    QCOMPARE(filters, QStringList{"Wav Files (*.wav)"});
    QCOMPARE(editor->GetText(), picked);
    QVERIFY(page->IsChanged());
    QVERIFY(page->SaveConfig());
    QCOMPARE(Settings().EventSoundPaths[47], QStringLiteral("./sound/en/Fire Warning.wav"));
}

void TestQSystemEventCfg::kindListsFollowLanguageAndSelection()
{
    std::unique_ptr<QSystemEventCfg> page = NewPage();
    const QSystemEventCfgForm* ui = page->Form();
    QCOMPARE(ui->comboEventChannel->count(), 34);
    QVERIFY(!page->WavEditors().count(30));
    QCOMPARE(VisibleEditors(*page), QList<int>{0});
    QVERIFY(!ui->comboEventChannel->isHidden());

    ui->comboEventClass->setCurrentIndex(1);
    QVERIFY(ui->comboEventChannel->isHidden() && ui->comboEventAlarm->isHidden() &&
            ui->comboEventDevice->isHidden() && ui->comboTHMEventDevice->isHidden());
    QCOMPARE(VisibleEditors(*page), QList<int>{13});

    ui->comboEventClass->setCurrentIndex(2);
    ui->comboEventDevice->setCurrentIndex(4);
    QCOMPARE(ui->comboEventDevice->currentText(), QStringLiteral("Dev Offline"));
    QCOMPARE(VisibleEditors(*page), QList<int>{8});

    ui->chkGlobalWav->setChecked(true);
    QVERIFY(ui->comboCotainer->isHidden());
    QCOMPARE(VisibleEditors(*page), QList<int>{-1});
    ui->chkGlobalWav->setChecked(false);
    QVERIFY(!ui->comboCotainer->isHidden());
    QCOMPARE(VisibleEditors(*page), QList<int>{8});

    m_system->m_SettingsInfo.LanguageCode = QStringLiteral("zh_cn");
    std::unique_ptr<QSystemEventCfg> zh = NewPage();
    QCOMPARE(zh->Form()->comboEventChannel->count(), 38);
    QCOMPARE(zh->Form()->comboEventChannel->itemData(37).toInt(), 33);
    QVERIFY(zh->WavEditors().count(30));
}

void TestQSystemEventCfg::playStopsTheSoundBefore()
{
    std::unique_ptr<QSystemEventCfg> page = NewPage();
    QTest::mouseClick(page->Form()->btnWav, Qt::LeftButton);
    QPointer<QSound> first = page->TestSound();
    QVERIFY(first);
    QCOMPARE(first->fileName(), Settings().EventSoundPaths[0]);
    page->Form()->chkGlobalWav->setChecked(true);
    QTest::mouseClick(page->Form()->btnWav, Qt::LeftButton);
    QVERIFY(first.isNull());
    QVERIFY(page->TestSound());
    QCOMPARE(page->TestSound()->fileName(), Settings().GlobalSoundPath);
}

// field=value pairs change the valid form; the save's answer, the last notification and the port shown.
void TestQSystemEventCfg::mailValidation_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("port");

    const QString long64 = QString(64, QLatin1Char('a'));
    const QString address = QString(58, QLatin1Char('r')) + QStringLiteral("@x.org"); // 64 characters
    QTest::newRow("valid") << QStringList() << true << QString() << QString();
    // Out of range is refused as typed, before any other check, and nothing is stored.
    const QString portRange = QStringLiteral("The port must be between 1 and 65535!");
    QTest::newRow("empty port") << QStringList{"port=", "server="} << false << portRange << "";
    QTest::newRow("port 0") << QStringList{"port=0", "server="} << false << portRange << "0";
    QTest::newRow("port 99999") << QStringList{"port=99999"} << false << portRange << "99999";
    QTest::newRow("port past any number") << QStringList{"port=99999999999999999999"} << false << portRange
                                          << "99999999999999999999";
    QTest::newRow("port 1") << QStringList{"port=1"} << true << QString() << "1";
    QTest::newRow("port 65535") << QStringList{"port=65535"} << true << QString() << "65535";
    QTest::newRow("server with a blank") << QStringList{"server=mail site"} << false
                                         << "Server name shall only contain numbers, letters, '.', '_' and '-'."
                                         << QString();
    QTest::newRow("server with a colon") << QStringList{"server=mail:25"} << false
                                         << "Server name shall only contain numbers, letters, '.', '_' and '-'."
                                         << QString();
    QTest::newRow("server non-ASCII") << QStringList{QStringLiteral("server=m\u00e4il")} << false
                                      << "Server name shall only contain numbers, letters, '.', '_' and '-'."
                                      << QString();
    QTest::newRow("user of spaces") << QStringList{"user=   "} << false << "User name can not be empty!" << QString();
    QTest::newRow("password of spaces") << QStringList{"pwd=  "} << false << "Please input password!" << QString();
    QTest::newRow("empty sender") << QStringList{"sender="} << false << "Sender address can not be empty!"
                                  << QString();
    QTest::newRow("sender of spaces") << QStringList{"sender=   "} << true << QString() << QString();
    QTest::newRow("no receiver") << QStringList{"rcpt1="} << false << "Please specify at least one receiver."
                                 << QString();
    QTest::newRow("interval 9") << QStringList{"interval=9"} << false << "The send interval can not less than 10s!"
                                << QString();
    QTest::newRow("interval 10") << QStringList{"interval=10"} << true << QString() << QString();
    QTest::newRow("interval 3600") << QStringList{"interval=3600"} << true << QString() << QString();
    QTest::newRow("interval 3601") << QStringList{"interval=3601"} << false
                                   << "The send interval can not more than 3600s!" << QString();
    QTest::newRow("interval past any number") << QStringList{"interval=99999999999999999999"} << false
                                              << "The send interval can not more than 3600s!" << QString();
    // Texts the record cannot hold whole are refused, never cut or zeroed.
    QTest::newRow("server filling its field") << QStringList{"server=" + long64} << false
                                              << "Server name is too long!" << QString();
    QTest::newRow("user of 40 two-byte letters") << QStringList{"user=" + QString(40, QChar(0x00e9))} << false
                                                 << "User name is too long!" << QString();
    QTest::newRow("sender filling its field") << QStringList{"sender=" + long64} << false
                                              << "Sender address is too long!" << QString();
    QTest::newRow("password filling its field") << QStringList{"pwd=" + QString(32, QLatin1Char('p'))} << false
                                                << "Password is too long!" << QString();
    QTest::newRow("four long receivers fit")
        << QStringList{"rcpt1=" + address, "rcpt2=" + address, "rcpt3=" + address, "rcpt4=" + address} << true
        << QString() << QString();
    QTest::newRow("five long receivers do not")
        << QStringList{"rcpt1=" + address, "rcpt2=" + address, "rcpt3=" + address, "rcpt4=" + address,
                       "rcpt5=" + address}
        << false << "The receivers are too long together, please remove one!" << QString();
    // Switched off: nothing is validated, and a value the record cannot hold is kept as it is, silently.
    QTest::newRow("off, empty interval") << QStringList{"smtp=0", "interval=", "server="} << true << QString()
                                         << QString();
    QTest::newRow("off, receivers too long")
        << QStringList{"smtp=0", "rcpt1=" + address, "rcpt2=" + address, "rcpt3=" + address, "rcpt4=" + address,
                       "rcpt5=" + address}
        << true << QString() << QString();
    QTest::newRow("off, server filling its field") << QStringList{"smtp=0", "server=" + long64} << true << QString()
                                                   << QString();
}

void TestQSystemEventCfg::mailValidation()
{
    QFETCH(QStringList, edits);
    QFETCH(bool, saved);
    QFETCH(QString, message);
    QFETCH(QString, port);

    Settings().SMTPServer = QStringLiteral("before.site.test");
    Settings().EmailSendInterval = 60;
    Settings().SMTPPort = 2525;
    std::unique_ptr<QSystemEventCfg> page = NewPage();
    const QSystemEventCfgForm* ui = page->Form();
    FillValidMail(*page);
    LXGUI::LXLineEdit* const rows[] = {ui->edtReciver1, ui->edtReciver2, ui->edtReciver3, ui->edtReciver4,
                                       ui->edtReciver5};
    for (const QString& edit : edits) {
        const QString field = edit.section(QLatin1Char('='), 0, 0);
        const QString value = edit.section(QLatin1Char('='), 1);
        if (field == QLatin1String("smtp"))
            ui->chkSMTP->setChecked(value == QLatin1String("1"));
        else if (field == QLatin1String("server"))
            ui->edtServer->setText(value);
        else if (field == QLatin1String("port"))
            ui->edtPort->setText(value);
        else if (field == QLatin1String("user"))
            ui->edtUser->setText(value);
        else if (field == QLatin1String("pwd"))
            ui->edtPwd->setText(value);
        else if (field == QLatin1String("sender"))
            ui->edtSender->setText(value);
        else if (field == QLatin1String("interval"))
            ui->edtInterval->setText(value);
        else if (field.startsWith(QLatin1String("rcpt"))) {
            const int row = field.mid(4).toInt();
            while (row > 1 && rows[row - 1]->isHidden())
                QTest::mouseClick(ui->btnAdd, Qt::LeftButton);
            rows[row - 1]->setText(value);
        } else
            QFAIL(qPrintable(edit));
    }

    QCOMPARE(page->SaveConfig(), saved);
    if (!port.isNull())
        QCOMPARE(ui->edtPort->text(), port);
    if (saved) {
        QVERIFY2(!LastNotification().contains(QLatin1String("too long")), qPrintable(LastNotification()));
        QCOMPARE(Settings().SMTPServer, ui->edtServer->text());
        QCOMPARE(Settings().SMTPRecieverList, page->GetReceivers());
        QCOMPARE(Settings().EmailSendInterval, ui->edtInterval->text().toInt());
        QCOMPARE(Settings().SMTPPort, ui->edtPort->text().toInt());
        QVERIFY(!page->IsChanged());
    } else {
        QCOMPARE(LastNotification(), message);
        // Nothing was copied.
        QCOMPARE(Settings().SMTPServer, QStringLiteral("before.site.test"));
        QCOMPARE(Settings().EmailSendInterval, 60);
        QCOMPARE(Settings().SMTPPort, 2525);
    }
    // The interval notice comes only with a changed interval.
    const bool intervalChanged = saved && ui->edtInterval->text().toInt() != 60;
    QCOMPARE(Notifications().contains(QStringLiteral(
                 "The send interval will work after the end of the current interrupt or restart of client!")),
             intervalChanged);
}

// A refused save hands nothing over: alarm mails keep going where the last accepted settings send them.
void TestQSystemEventCfg::refusedSettingsKeepTheHandedConfiguration()
{
    std::unique_ptr<QSystemEventCfg> page = NewPage();
    FillValidMail(*page);
    QTest::mouseClick(page->Form()->btnAdd, Qt::LeftButton);
    page->Form()->edtReciver2->setText(QStringLiteral("desk@site.test"));
    QVERIFY(page->SaveConfig());
    // The server answers on this thread: wait for each mail's end before the library is stopped.
    QAtomicInt finished;
    SMTP_AddMessageCallBack(&CountResult, &finished, false);

    SMTPMail mail;
    std::memset(mail.szSubject, 0, sizeof mail.szSubject);
    std::memset(mail.szBody, 0, sizeof mail.szBody);
    std::strcpy(mail.szSubject, "alarm");
    std::strcpy(mail.szBody, "one alarm");
    QCOMPARE(SMTP_SendEmail(&mail), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->Mails().size(), 1, 20000);
    const QStringList both{QStringLiteral("guard@site.test"), QStringLiteral("desk@site.test")};
    QCOMPARE(m_server->Mails().at(0).rcptTo, both);

    const QString address = QString(58, QLatin1Char('r')) + QStringLiteral("@x.org");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(page->Form()->btnAdd, Qt::LeftButton);
    for (LXGUI::LXLineEdit* row : {page->Form()->edtReciver1, page->Form()->edtReciver2, page->Form()->edtReciver3,
                                   page->Form()->edtReciver4, page->Form()->edtReciver5})
        row->setText(address);
    QVERIFY(!page->SaveConfig());
    QCOMPARE(SMTP_SendEmail(&mail), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->Mails().size(), 2, 20000);
    QCOMPARE(m_server->Mails().at(1).rcptTo, both);
    QTRY_COMPARE_WITH_TIMEOUT(finished.loadAcquire(), 2, 20000);
}

// What the page hands over and what the alarm mail linkage hands over at the next start are the same
// record, receivers included: one field width, one rule for what fits.
void TestQSystemEventCfg::pageAndLinkageFillOneRecord()
{
    const QString address = QString(58, QLatin1Char('r')) + QStringLiteral("@x.org");
    std::unique_ptr<QSystemEventCfg> page = NewPage();
    FillValidMail(*page);
    const QSystemEventCfgForm* ui = page->Form();
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(ui->btnAdd, Qt::LeftButton);
    LXGUI::LXLineEdit* const rows[] = {ui->edtReciver1, ui->edtReciver2, ui->edtReciver3, ui->edtReciver4,
                                       ui->edtReciver5};
    for (int i = 0; i < 4; ++i)
        rows[i]->setText(address);
    QVERIFY(page->SaveConfig());

    SMTPMailConfig fromPage;
    SMTPMailConfig fromLinkage;
    QVERIFY(page->FillMailConfig(&fromPage));
    QVERIFY(AlarmLinkSMTP::FillMailConfig(&fromLinkage));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&fromPage), int(sizeof fromPage)),
             QByteArray(reinterpret_cast<const char*>(&fromLinkage), int(sizeof fromLinkage)));
    QCOMPARE(int(std::strlen(fromPage.szReceivers)), 4 * 65);

    rows[4]->setText(address);
    QVERIFY(!page->FillMailConfig(&fromPage));
    Settings().SMTPRecieverList << address;
    QVERIFY(!AlarmLinkSMTP::FillMailConfig(&fromLinkage));

    // Nor is such a record tested: only the test after the fix gets a result.
    Notifier()->ClearHistory();
    QTest::mouseClick(ui->btnTest, Qt::LeftButton);
    QCOMPARE(Notifications(), QStringList{"The receivers are too long together, please remove one!"});
    QTest::mouseClick(ui->btnDel4, Qt::LeftButton);
    QTest::mouseClick(ui->btnTest, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Notifications().size(), 2, 30000);
    QCOMPARE(Notifications().last(), QStringLiteral("Email test successful!"));
    QCOMPARE(m_server->Mails().size(), 1);
    QCOMPARE(m_server->Mails().at(0).rcptTo.size(), 4);
}

void TestQSystemEventCfg::receiverRows()
{
    Settings().SMTPRecieverList = QStringList{QStringLiteral("a@x"), QString(), QStringLiteral("b@x"),
                                              QStringLiteral("c@x"), QStringLiteral("d@x")};
    std::unique_ptr<QSystemEventCfg> page = NewPage();
    const QSystemEventCfgForm* ui = page->Form();
    QCOMPARE(page->GetReceivers(), (QStringList{"a@x", "b@x", "c@x", "d@x"}));
    QVERIFY(ui->edtReciver5->isHidden() && ui->btnDel4->isHidden());
    // The empty part of the stored list makes the rows differ from it.
    QVERIFY(page->IsChanged());

    // Deleting the second of four rows moves rows 3 and 4 up and hides row 4.
    QTest::mouseClick(ui->btnDel1, Qt::LeftButton);
    QCOMPARE(page->GetReceivers(), (QStringList{"a@x", "c@x", "d@x"}));
    QVERIFY(ui->edtReciver4->isHidden() && ui->btnDel3->isHidden() && !ui->edtReciver3->isHidden());

    // A row in use but empty is skipped; two more fill the form, a third is refused.
    QTest::mouseClick(ui->btnAdd, Qt::LeftButton);
    QVERIFY(!ui->edtReciver4->isHidden() && ui->edtReciver4->text().isEmpty());
    QTest::mouseClick(ui->btnAdd, Qt::LeftButton);
    ui->edtReciver5->setText(QStringLiteral("e@x"));
    QCOMPARE(page->GetReceivers(), (QStringList{"a@x", "c@x", "d@x", "e@x"}));
    QVERIFY(Notifications().isEmpty());
    QTest::mouseClick(ui->btnAdd, Qt::LeftButton);
    QCOMPARE(LastNotification(), QStringLiteral("The number of receivers reaches max."));

    SMTPMailConfig record;
    QVERIFY(page->FillMailConfig(&record));
    QCOMPARE(QByteArray(record.szReceivers), QByteArray("a@x;c@x;d@x;e@x;"));

    // The last row's delete clears it; with every row empty the list is one empty text.
    QTest::mouseClick(ui->btnDel4, Qt::LeftButton);
    QVERIFY(ui->edtReciver5->isHidden());
    for (LXGUI::LXLineEdit* row : {ui->edtReciver1, ui->edtReciver2, ui->edtReciver3, ui->edtReciver4})
        row->clear();
    QCOMPARE(page->GetReceivers(), QStringList{QString()});
}

void TestQSystemEventCfg::passwordAndIntervalAreNotChanges()
{
    std::unique_ptr<QSystemEventCfg> page = NewPage();
    QVERIFY(!page->IsChanged());
    page->Form()->edtPwd->setText(QStringLiteral("other"));
    page->Form()->edtInterval->setText(QStringLiteral("120"));
    QVERIFY(!page->IsChanged());
    page->Form()->cmbEncryptStyle->setCurrentIndex(2);
    QVERIFY(page->IsChanged());
}

// On a run whose key the stored mail password is not under, the page shows it empty: a save that leaves the
// field alone keeps it for the right key; the operator typing into the field and emptying it clears it.
void TestQSystemEventCfg::aMailPasswordSealedUnderAnotherKeyIsKeptOrCleared()
{
    Settings().SMTPPassword = QStringLiteral("kept-mail");
    QVERIFY(m_system->SaveAlarmConfig());
    const QByteArray ours = GetPCValue();
    const QByteArray other = PCValue::MakeKey(ours);
    const auto onKey = [this](const QByteArray& key) {
        PCValue::Instance().Restore(key);
        m_system = QSystem::ReloadForTest();
    };
    for (bool typed : {false, true}) {
        onKey(other);
        QVERIFY(Settings().SMTPPassword.isEmpty());
        std::unique_ptr<QSystemEventCfg> page = NewPage();
        QVERIFY(!page->Form()->chkSMTP->isChecked());
        if (typed) {
            QTest::keyClicks(page->Form()->edtPwd, QStringLiteral("x"));
            QTest::keyClick(page->Form()->edtPwd, Qt::Key_Backspace);
        }
        QVERIFY(page->SaveConfig());
        QVERIFY(m_system->SaveAlarmConfig());
        onKey(ours);
        QCOMPARE(Settings().SMTPPassword, typed ? QString() : QStringLiteral("kept-mail"));
    }
}

void TestQSystemEventCfg::testMailResults_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("result");
    QTest::newRow("right account") << "127.0.0.1" << kPassword << "Email test successful!";
    QTest::newRow("wrong password") << "127.0.0.1" << "wrong" << "Failed to test email!";
    QTest::newRow("unknown server") << "nosuchhost.invalid" << kPassword << "Failed to connect!";
}

void TestQSystemEventCfg::testMailResults()
{
    QFETCH(QString, server);
    QFETCH(QString, password);
    QFETCH(QString, result);
    std::unique_ptr<QSystemEventCfg> page = NewPage();
    FillValidMail(*page);
    page->Form()->edtServer->setText(server);
    page->Form()->edtPwd->setText(password);
    // Not checked by the test.
    page->Form()->edtInterval->setText(QStringLiteral("1"));

    QThread* emittedOn = nullptr;
    connect(page.get(), &QSystemEventCfg::SignalTestMailResult, page.get(),
            [&emittedOn](const QString&) { emittedOn = QThread::currentThread(); }, Qt::DirectConnection);
    QTest::mouseClick(page->Form()->btnTest, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Notifications().isEmpty(), 30000);
    QCOMPARE(Notifications(), QStringList{result});
    // Reported on the library's thread, shown from the GUI thread.
    QVERIFY(emittedOn && emittedOn != QThread::currentThread());
    if (result == QLatin1String("Email test successful!")) {
        QCOMPARE(m_server->Mails().size(), 1);
        QCOMPARE(m_server->Mails().at(0).rcptTo, QStringList{"guard@site.test"});
    }
    // The test settings are not the stored ones.
    QVERIFY(Settings().SMTPServer.isEmpty());
}

void TestQSystemEventCfg::pageClosedBeforeTheResultShowsNothing()
{
    std::unique_ptr<QSystemEventCfg> page = NewPage();
    FillValidMail(*page);
    page->Form()->edtPort->setText(QString::number(TestSmtpServer::ClosedPort()));
    QTest::mouseClick(page->Form()->btnTest, Qt::LeftButton);
    page.reset();
    // Stopping the library waits for the test mail's result.
    QCOMPARE(SMTP_UnInit(), 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(Notifications().isEmpty());
    SMTP_Init();
}

void TestQSystemEventCfg::renderPage()
{
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    Settings().SMTPSwitch = true;
    Settings().SMTPServer = QStringLiteral("mail.site.test");
    Settings().SMTPUser = QStringLiteral("alarm");
    Settings().SMTPPassword = QStringLiteral("secret");
    Settings().SMTPSender = QStringLiteral("client@site.test");
    Settings().SMTPRecieverList = QStringList{QStringLiteral("guard@site.test"), QStringLiteral("desk@site.test")};
    // On the dialog's background, at the height the page asks for, as the dialog's column shows it.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    QSystemEventCfg* page = new QSystemEventCfg;
    page->LoadConfig();
    layout->addWidget(page);
    dialog.resize(600, dialog.sizeHint().height());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(dialog.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/sysevent_page.png")));
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TestQSystemEventCfg)
#include "tst_qsystemeventcfg.moc"
