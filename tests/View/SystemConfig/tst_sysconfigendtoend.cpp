// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
#include <QPushButton>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qkeysequenceeditor.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/SystemConfig/CompUI/qsystemhotkeycfg.h"
#include "View/SystemConfig/CompUI/qsystemjournalcfg.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "View/SystemConfig/qsystemconfigpiece.h"
#include "facetta/cinifile.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

// End to end: the administrator logs in, opens the system configuration from the title bar, keeps the
// journal for 7 days and gives "Lock Screen" the key F12, and saves; the file holds both and F12 locks the
// screen at once.
class TestSysconfigEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole program, and cleanupTestCase() follows even if it fails, so the
    // cleanup must cope with a client that never started.
    void initTestCase();
    void cleanupTestCase();
    void journalAndLockKeySavedFromTheTitleBar();

private:
    KorvaneTestEnv* m_env = nullptr;
    // A member, because an installed translator has to live until it is removed.
    QTranslator m_english;
    // Set from the result of Initialize(), so that only a client that did start is shut down.
    bool m_started = false;
};

void TestSysconfigEndToEnd::initTestCase()
{
    m_env = new KorvaneTestEnv;
    const QString programDir = m_env->ProgramDir();
    m_env->UseAsProgramFolder();
    // The style sheet path below is relative and is resolved against this folder.
    LXGUI::LXDir::SetCurrentPath(programDir);
    QVERIFY(m_english.load(programDir + QStringLiteral("/Languages/orvessa_en.qm")));
    QCoreApplication::installTranslator(&m_english);
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 0;

    // The login and other first dialogs open inside Initialize(), so the answerer must be in place
    // before the call. It is removed before the check below, which may leave the function.
    LXGUI::LXModalHook::SetDialogAnswerer(AnswerFirstRunDialog);
    m_started = TalClientApp().Initialize();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(m_started, "the client did not start after the login");
}

void TestSysconfigEndToEnd::cleanupTestCase()
{
    // No answerer may be left to reply to dialogs while the client shuts down.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    if (m_started)
        TalClientApp().Uninitialize();
    QCoreApplication::removeTranslator(&m_english);
    qApp->setStyleSheet(QString());
    delete m_env;
}

void TestSysconfigEndToEnd::journalAndLockKeySavedFromTheTitleBar()
{
    auto* window = qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd);
    QVERIFY(window != nullptr);
    QTalToolBar* bar = window->GetToolBar();
    // Rows count from 0 and the keys in the file from 1, so row 7 is ShortKey_ItemKey8.
    const int lockRow = 7;

    // Carries the outcome out of the answerer. QVERIFY cannot be used inside it, since it returns
    // without a value and the lambda must return an int.
    bool edited = false;
    // Runs while the click on the configuration button is still in progress and stands in for the
    // operator. Each step that fails rejects the dialog, which leaves edited false.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* dlg = qobject_cast<QSystemConfigDlg*>(dialog);
        if (dlg == nullptr)
            return int(QDialog::Rejected);
        // Focus and key presses need an active window.
        QApplication::setActiveWindow(dlg);
        if (!QTest::qWaitForWindowActive(dlg))
            return int(QDialog::Rejected);
        // Button index and piece index are the same, so a button's name leads to the page it
        // opens.
        auto page = [dlg](const char* button) {
            return dlg->Pieces().at(dlg->IndexOfButton(QLatin1String(button)))->ContentWidget();
        };
        auto* journal = qobject_cast<QSystemJournalCfg*>(page("btnJournal"));
        auto* hotkeys = qobject_cast<QSystemHotkeyCfg*>(page("btnHotKeys"));
        if (journal == nullptr || hotkeys == nullptr)
            return int(QDialog::Rejected);

        // The typed 7 has to replace the old number; added to a 30, for instance, it would give
        // 307 or 730.
        journal->lineEdit->selectAll();
        QTest::keyClicks(journal->lineEdit, QStringLiteral("7"));

        // The operator goes to the hot keys, double-clicks the key of "Lock Screen" and presses F12.
        QTest::mouseClick(dlg->NavigationButtons().at(dlg->IndexOfButton(QStringLiteral("btnHotKeys"))), Qt::LeftButton);
        QScrollBar* scroll = dlg->ScrollArea()->verticalScrollBar();
        const int target = dlg->PageScrollValue(dlg->IndexOfButton(QStringLiteral("btnHotKeys")));
        // Scrolling to the page may take a while, so the table is used only after the target
        // position is reached.
        if (!QTest::qWaitFor([&] { return scroll->value() == target; }))
            return int(QDialog::Rejected);
        QTableWidget* table = hotkeys->tableHotkeys;
        // Column 1 holds the key. visualRect() answers in viewport coordinates, which is why the
        // clicks go to viewport() and not to the table.
        const QPoint cell = table->visualRect(table->model()->index(lockRow, 1)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        // The editor exists only while a cell is being edited, so finding none means that the
        // double click did not open it.
        auto* editor = table->findChild<QKeySequenceEditor*>();
        if (editor == nullptr)
            return int(QDialog::Rejected);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_F12);
        // Stands in for the delegate's own signals. The commit must come first, as closing the
        // editor discards a key not yet handed over.
        emit table->itemDelegate()->commitData(editor);
        emit table->itemDelegate()->closeEditor(editor);
        edited = hotkeys->KeyText(lockRow) == QLatin1String("F12");
        dlg->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/sysconfig_endtoend.png"));

        // Saves and closes through the real button, so result() reports what the dialog itself
        // decided.
        dlg->GetButton(LXGUI::LXCustomDialog::Ok)->click();
        return dlg->result();
    });
    bar->ConfigButton()->click();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(edited);
    // The tool bar keeps the dialog after it was closed, merely hidden.
    QVERIFY(bar->SystemConfigDialog() != nullptr);
    QVERIFY(!bar->SystemConfigDialog()->isVisible());

    {
        // Read straight from the file, so values that had only reached memory would not pass.
        Facetta::CIniFile ini(QSystem::GetInstance()->GetSystemConfigPath());
        QCOMPARE(ini.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("LogHoldTime")).toInt(), 7);
        QCOMPARE(ini.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("ShortKey_ItemKey8")).toString(),
                 QStringLiteral("F12"));
    }
    // The tool bar has the new key without a restart.
    QCOMPARE(bar->GetHotKey(lockRow), QKeySequence(Qt::Key_F12));

    // F12 now locks the screen; the unlock box is left unanswered, so the screen stays locked meanwhile.
    bool lockedWhileAsked = false;
    // The lock state is read while the unlock box is being asked, since it may have changed by the
    // time keyClick() returns.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog*) {
        lockedWhileAsked = QSystem::GetInstance()->m_ScreenLocked;
        return 1;
    });
    // The key must reach the main window, so that window is made active again after the dialog.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F12);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(lockedWhileAsked);
}

QTEST_MAIN(TestSysconfigEndToEnd)
#include "tst_sysconfigendtoend.moc"
