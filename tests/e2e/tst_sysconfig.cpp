// The client starts the local NVR program of its configuration folder.
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qkeysequenceeditor.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/SystemConfig/CompUI/qsystemeventcfg.h"
#include "View/SystemConfig/CompUI/qsystemeventcfgform.h"
#include "View/SystemConfig/CompUI/qsystemhotkeycfg.h"
#include "View/SystemConfig/CompUI/qsystemjournalcfg.h"
#include "View/SystemConfig/CompUI/qsystemsysandlangcfg.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "View/SystemConfig/qsystemconfigpiece.h"
#include "facetta/cinifile.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/testsmtpserver.h"

namespace {
// The system configuration dialog the tool bar opened, made active; null when it is another dialog or did
// not become active.
QSystemConfigDlg* ActiveConfigDialog(QDialog* dialog)
{
    auto* dlg = qobject_cast<QSystemConfigDlg*>(dialog);
    if (dlg == nullptr)
        return nullptr;
    QApplication::setActiveWindow(dlg);
    return QTest::qWaitForWindowActive(dlg) ? dlg : nullptr;
}

// The dialog's page behind a navigation button.
template <class Page>
Page* ConfigPage(QSystemConfigDlg* dlg, const char* button)
{
    return qobject_cast<Page*>(dlg->Pieces().at(dlg->IndexOfButton(QLatin1String(button)))->ContentWidget());
}
} // namespace

// End to end: the administrator logs in, opens the system configuration from the tool bar, keeps the
// journal for 7 days, gives "Lock Screen" the key F12, sends alarm mail to the test's SMTP server on this
// machine, and saves; the file holds all of it and F12 locks the screen at once.
class TestSysconfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void journalLockKeyAndMailSavedFromTheToolBar();
    void leftoverMailValueDoesNotHoldBackTheSaveWithMailOff();
    void languageBoxListsTheShippedLanguage();

private:
    E2EClient m_client;
    TestSmtpServer m_smtp;
};

void TestSysconfig::initTestCase()
{
    const QString failure = m_client.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(m_smtp.Listen());
    m_smtp.SetAccount(QStringLiteral("alarm@site.test"), QStringLiteral("Mail#2025"));
}

void TestSysconfig::journalLockKeyAndMailSavedFromTheToolBar()
{
    auto* window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    QVERIFY(window != nullptr);
    QTalToolBar* bar = window->GetToolBar();
    const int lockRow = 7;

    bool edited = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        QSystemConfigDlg* dlg = ActiveConfigDialog(dialog);
        if (dlg == nullptr)
            return int(QDialog::Rejected);
        auto* journal = ConfigPage<QSystemJournalCfg>(dlg, "btnJournal");
        auto* hotkeys = ConfigPage<QSystemHotkeyCfg>(dlg, "btnHotKeys");
        auto* event = ConfigPage<QSystemEventCfg>(dlg, "btnEvent");
        if (journal == nullptr || hotkeys == nullptr || event == nullptr)
            return int(QDialog::Rejected);

        journal->lineEdit->selectAll();
        QTest::keyClicks(journal->lineEdit, QStringLiteral("7"));

        // Alarm mail through the test's SMTP server on this machine.
        const QSystemEventCfgForm* mail = event->Form();
        mail->chkSMTP->setChecked(true);
        auto type = [](QLineEdit* edit, const QString& text) {
            edit->selectAll();
            QTest::keyClicks(edit, text);
        };
        type(mail->edtServer, QStringLiteral("127.0.0.1"));
        type(mail->edtPort, QString::number(m_smtp.Port()));
        type(mail->edtUser, QStringLiteral("alarm@site.test"));
        type(mail->edtPwd, QStringLiteral("Mail#2025"));
        type(mail->edtSender, QStringLiteral("alarm@site.test"));
        type(mail->edtReciver1, QStringLiteral("guard@site.test"));

        // The operator goes to the hot keys, double-clicks the key of "Lock Screen" and presses F12.
        QTest::mouseClick(dlg->NavigationButtons().at(dlg->IndexOfButton(QStringLiteral("btnHotKeys"))), Qt::LeftButton);
        QScrollBar* scroll = dlg->ScrollArea()->verticalScrollBar();
        const int target = dlg->PageScrollValue(dlg->IndexOfButton(QStringLiteral("btnHotKeys")));
        if (!QTest::qWaitFor([&] { return scroll->value() == target; }))
            return int(QDialog::Rejected);
        QTableWidget* table = hotkeys->tableHotkeys;
        const QPoint cell = table->visualRect(table->model()->index(lockRow, 1)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        auto* editor = table->findChild<QKeySequenceEditor*>();
        if (editor == nullptr)
            return int(QDialog::Rejected);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_F12);
        emit table->itemDelegate()->commitData(editor);
        emit table->itemDelegate()->closeEditor(editor);
        edited = hotkeys->KeyText(lockRow) == QLatin1String("F12");
        QScrollBar* column = dlg->ScrollArea()->verticalScrollBar();
        const int mailTop = dlg->PageScrollValue(dlg->IndexOfButton(QStringLiteral("btnEvent")));
        column->setValue(mailTop + mail->edtServer->mapTo(event, QPoint(0, 0)).y());
        dlg->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_sysconfig.png"));

        dlg->GetButton(LXGUI::LXCustomDialog::Ok)->click();
        return dlg->result();
    });
    bar->ConfigButton()->click();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(edited);
    QVERIFY(bar->SystemConfigDialog() != nullptr);
    QVERIFY(!bar->SystemConfigDialog()->isVisible());

    {
        Facetta::CIniFile ini(QSystem::GetInstance()->GetSystemConfigPath());
        QCOMPARE(ini.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("LogHoldTime")).toInt(), 7);
        QCOMPARE(ini.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("ShortKey_ItemKey8")).toString(),
                 QStringLiteral("F12"));
        const QString alarm = QStringLiteral("AlarmConfig");
        QCOMPARE(ini.ReadValue(alarm, QStringLiteral("SMTPSwitch")).toInt(), 1);
        QCOMPARE(ini.ReadValue(alarm, QStringLiteral("SMTPServer")).toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(ini.ReadValue(alarm, QStringLiteral("SMTPPort")).toInt(), int(m_smtp.Port()));
        QCOMPARE(ini.ReadValue(alarm, QStringLiteral("SMTPUser")).toString(), QStringLiteral("alarm@site.test"));
        QCOMPARE(ini.ReadValue(alarm, QStringLiteral("SMTPRecieverList")).toString(), QStringLiteral("guard@site.test"));
        // The password is kept scrambled, never in clear.
        QVERIFY(!ini.ReadValue(alarm, QStringLiteral("SMTPPassword")).toString().contains(QStringLiteral("Mail#2025")));
    }
    QCOMPARE(bar->GetHotKey(lockRow), QKeySequence(Qt::Key_F12));

    // F12 now locks the screen; the unlock box is left unanswered, so the screen stays locked meanwhile.
    bool lockedWhileAsked = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog*) {
        lockedWhileAsked = QSystem::GetInstance()->m_ScreenLocked;
        return 1;
    });
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F12);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(lockedWhileAsked);
}

// Mail is switched off and its receivers, left from earlier, are more than the mail record holds: the
// operator's other changes are saved all the same and the receivers are kept as they were.
void TestSysconfig::leftoverMailValueDoesNotHoldBackTheSaveWithMailOff()
{
    auto* window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    QVERIFY(window != nullptr);
    QTalToolBar* bar = window->GetToolBar();
    const QString address = QString(58, QLatin1Char('r')) + QStringLiteral("@x.org"); // 64 characters
    const QStringList leftover{address, address, address, address, address};
    SystemConfigInfo_t& settings = QSystem::GetInstance()->m_SystemConfig;
    settings.SMTPSwitch = false;
    settings.SMTPRecieverList = leftover;

    bool shownOff = false;
    int result = -1;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        QSystemConfigDlg* dlg = ActiveConfigDialog(dialog);
        if (dlg == nullptr)
            return int(QDialog::Rejected);
        auto* journal = ConfigPage<QSystemJournalCfg>(dlg, "btnJournal");
        auto* event = ConfigPage<QSystemEventCfg>(dlg, "btnEvent");
        if (journal == nullptr || event == nullptr)
            return int(QDialog::Rejected);
        shownOff = !event->Form()->chkSMTP->isChecked() && event->GetReceivers() == leftover;
        journal->lineEdit->selectAll();
        QTest::keyClicks(journal->lineEdit, QStringLiteral("30"));
        dlg->setResult(0);
        dlg->GetButton(LXGUI::LXCustomDialog::Ok)->click();
        result = dlg->result();
        // A refused save leaves the dialog open; close it so the test goes on.
        if (dlg->isVisible())
            dlg->reject();
        return result;
    });
    bar->ConfigButton()->click();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(shownOff);
    QCOMPARE(result, int(QDialog::Accepted));

    Facetta::CIniFile ini(QSystem::GetInstance()->GetSystemConfigPath());
    QCOMPARE(ini.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("LogHoldTime")).toInt(), 30);
    const QString alarm = QStringLiteral("AlarmConfig");
    QCOMPARE(ini.ReadValue(alarm, QStringLiteral("SMTPSwitch")).toInt(), 0);
    QCOMPARE(ini.ReadValue(alarm, QStringLiteral("SMTPRecieverList")).toString(), leftover.join(QLatin1Char(',')));
}

// A new installation's settings list the language the program ships: the box reads it and offers no other.
void TestSysconfig::languageBoxListsTheShippedLanguage()
{
    auto* window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    QVERIFY(window != nullptr);
    QStringList offered;
    QString shown;
    bool enabled = true;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        QSystemConfigDlg* dlg = ActiveConfigDialog(dialog);
        if (dlg == nullptr)
            return int(QDialog::Rejected);
        auto* page = ConfigPage<QSystemSysAndLangCfg>(dlg, "btnSysAndLan");
        if (page == nullptr)
            return int(QDialog::Rejected);
        for (int i = 0; i < page->comboLanguage->count(); ++i)
            offered << page->comboLanguage->itemText(i);
        shown = page->comboLanguage->currentText();
        enabled = page->comboLanguage->isEnabled();
        dlg->reject();
        return int(QDialog::Rejected);
    });
    window->GetToolBar()->ConfigButton()->click();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(offered, QStringList{QStringLiteral("English")});
    QCOMPARE(shown, QStringLiteral("English"));
    // One language leaves nothing to choose.
    QVERIFY(!enabled);
}

QTEST_MAIN(TestSysconfig)
#include "tst_sysconfig.moc"
