/*
 * Runs the settings dialog in a fresh environment for each test: init builds it and reloads
 * QSystem from it, cleanup takes both down. A test finds a page by the name of its navigation
 * button, edits the page's widgets directly, then clicks a dialog button or calls OnApply. The
 * outcome is read from the recorded message boxes, the notification history, QSystem's values in
 * memory and the ini files on disk. Scrolling started by the dialog takes time to arrive, so those
 * positions are awaited with the QTRY macros.
 */
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "System/qsystem.h"
#include "View/SystemConfig/CompUI/qsystemdevicecfg.h"
#include "View/SystemConfig/CompUI/qsystemjournalcfg.h"
#include "View/SystemConfig/CompUI/qsystemsysandlangcfg.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "View/SystemConfig/qsystemconfigpiece.h"
#include "facetta/cinifile.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
const QString kSaved = QStringLiteral("System config is saved successfully.");

QStringList Notifications()
{
    QStringList texts;
    for (const LXGUI::LXMessageNotify::Notification& one : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << one.text;
    return texts;
}

// Keyboard focus can only be checked in the active window, so this waits for activation. QVERIFY
// returns from this helper alone: after a failed wait the calling test is marked failed but
// carries on.
void ShowActive(QWidget* widget)
{
    widget->show();
    QApplication::setActiveWindow(widget);
    QVERIFY(QTest::qWaitForWindowActive(widget));
}

// Relies on pieces and navigation buttons sharing one index. Gives nullptr both for an unknown
// button name and for a page of another type, so callers check the result before using it.
template <class Page>
Page* PageOf(const QSystemConfigDlg& dlg, const char* button)
{
    const int index = dlg.IndexOfButton(QLatin1String(button));
    return index >= 0 ? qobject_cast<Page*>(dlg.Pieces().at(index)->ContentWidget()) : nullptr;
}
} // namespace

// The dialog: its navigation follows the scroll, it asks before dropping edits, it refuses for a page, and
// it reports success only when the settings files were written.
class TestQSystemConfigDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void navigationScrollsToItsPageAndChecksItsButton();
    void cancelAsksOnlyWithAChangedPage();
    void deviceRefusalScrollsThereAndWritesNothing();
    void applyWritesBothFilesAndTheirSafetyCopies();
    void unwritableFolderGivesNoSuccess();
    void renderedForALook();

private:
    // Both paths come from m_env and are valid only between init and cleanup.
    QString SystemIni() const { return m_env->ConfigDir() + QStringLiteral("/SystemConfig.ini"); }
    QString SettingsIni() const { return m_env->ConfigDir() + QStringLiteral("/Settings.ini"); }

    KorvaneTestEnv* m_env = nullptr;
};

// The environment comes first because it supplies the program folder, and the reload comes after
// the folder is set so that QSystem reads from there. The notification history belongs to a
// singleton that outlives a test; clearing it lets tests compare exact counts.
void TestQSystemConfigDlg::init()
{
    m_env = new KorvaneTestEnv;
    QSystem::SetProgramDirForTest(m_env->ProgramDir());
    QSystem::ReloadForTest();
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

// QSystem is destroyed while the environment it was loaded from still exists; only then is the
// environment deleted.
void TestQSystemConfigDlg::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QSystem::DestroyInstance();
    QSystem::SetProgramDirForTest(QString());
    delete m_env;
    m_env = nullptr;
}

void TestQSystemConfigDlg::navigationScrollsToItsPageAndChecksItsButton()
{
    QSystemConfigDlg dlg;
    ShowActive(&dlg);
    QScrollBar* bar = dlg.ScrollArea()->verticalScrollBar();
    const QList<QPushButton*>& buttons = dlg.NavigationButtons();
    QCOMPARE(buttons.first()->objectName(), QStringLiteral("btnBase"));
    QVERIFY(buttons.first()->isChecked());
    QCOMPARE(bar->value(), 0);

    const int journal = dlg.IndexOfButton(QStringLiteral("btnJournal"));
    // Above 0 means the button was found and is not the first one, so the click has a real
    // distance to scroll.
    QVERIFY(journal > 0);
    QTest::mouseClick(buttons.at(journal), Qt::LeftButton);
    // The click sets the target at once, while the bar gets there later. The target returns to -1
    // when the scroll has ended.
    QCOMPARE(dlg.ScrollTarget(), dlg.PageScrollValue(journal));
    QTRY_COMPARE(bar->value(), dlg.PageScrollValue(journal));
    QTRY_COMPARE(dlg.ScrollTarget(), -1);
    QVERIFY(buttons.at(journal)->isChecked());
    QVERIFY(!buttons.first()->isChecked());

    // The last page too can be brought to the top of the view.
    const int last = buttons.size() - 1;
    QTest::mouseClick(buttons.at(last), Qt::LeftButton);
    QTRY_COMPARE(bar->value(), dlg.PageScrollValue(last));
    QVERIFY(buttons.at(last)->isChecked());
    const int spacing = dlg.ScrollArea()->widget()->layout()->spacing();
    // At the top of the view means one layout spacing below the viewport's upper edge, not at y 0.
    QCOMPARE(dlg.Pieces().last()->mapTo(dlg.ScrollArea()->viewport(), QPoint()).y(), spacing);

    // Scrolling by other means checks the page shown.
    bar->setValue(0);
    QVERIFY(buttons.first()->isChecked());
}

void TestQSystemConfigDlg::cancelAsksOnlyWithAChangedPage()
{
    QSystemConfigDlg dlg;
    ShowActive(&dlg);
    dlg.GetButton(LXGUI::LXCustomDialog::Cancel)->click();
    QVERIFY(!dlg.isVisible());
    QVERIFY(m_env->Boxes().Shown().isEmpty());

    ShowActive(&dlg);
    auto* journal = PageOf<QSystemJournalCfg>(dlg, "btnJournal");
    QVERIFY(journal != nullptr);
    journal->lineEdit->setText(QStringLiteral("7"));
    // The two values offered by the box are 0x400 and 0x2000. Answering 0x2000 keeps the dialog
    // open with the edit intact; 0x400, queued further down, lets it close.
    m_env->Boxes().QueueAnswer(0x2000);
    dlg.GetButton(LXGUI::LXCustomDialog::Cancel)->click();
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Quit without saving?"));
    QCOMPARE(m_env->Boxes().Shown().last().buttons, 0x400 | 0x2000);
    QVERIFY(dlg.isVisible());
    QCOMPARE(journal->lineEdit->text(), QStringLiteral("7"));

    // Esc never closes; the title bar's close button is Cancel.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
    m_env->Boxes().QueueAnswer(0x400);
    auto* close = dlg.TitleBar()->findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton"));
    QVERIFY(close != nullptr);
    close->click();
    // One box from Cancel and one from the close button: Esc asked nothing.
    QCOMPARE(m_env->Boxes().Shown().size(), 2);
    QVERIFY(!dlg.isVisible());
    // The 7 typed into the page never reached the configuration in memory.
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LogHoldTime, 30);

    // The next opening shows the stored settings again.
    QString shown;
    // The answerer takes the place of the modal loop, so the field is read during exec, when the
    // dropped 7 must already have given way to the stored 30.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog*) {
        shown = journal->lineEdit->text();
        return int(QDialog::Rejected);
    });
    dlg.exec();
    QCOMPARE(shown, QStringLiteral("30"));
}

void TestQSystemConfigDlg::deviceRefusalScrollsThereAndWritesNothing()
{
    QSystemConfigDlg dlg;
    ShowActive(&dlg);
    auto* device = PageOf<QSystemDeviceCfg>(dlg, "btnDevice");
    auto* journal = PageOf<QSystemJournalCfg>(dlg, "btnJournal");
    QVERIFY(device != nullptr && journal != nullptr);
    device->chkAutoFill->setChecked(true);
    device->edtUser->clear();
    // A valid edit on another page. It must not be saved either when the device page refuses,
    // which the checks on LogHoldTime and on the file's bytes confirm.
    journal->lineEdit->setText(QStringLiteral("7"));
    const QByteArray before = TestFiles::ReadAll(SystemIni(), "missing");

    const int index = dlg.IndexOfButton(QStringLiteral("btnDevice"));
    for (int button : {int(LXGUI::LXCustomDialog::Other), int(LXGUI::LXCustomDialog::Ok)}) {
        // Cleared in each round, so exactly one box is expected from each of the two buttons.
        m_env->Boxes().Clear();
        dlg.GetButton(button)->click();
        QCOMPARE(m_env->Boxes().Shown().size(), 1);
        QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Device login user can not be empty!"));
        QTRY_COMPARE(dlg.ScrollArea()->verticalScrollBar()->value(), dlg.PageScrollValue(index));
        // Besides scrolling to the page, the refusal puts the cursor in the field that has to be
        // filled.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(device->edtUser));
        QVERIFY(dlg.isVisible());
    }
    QTRY_VERIFY(dlg.NavigationButtons().at(index)->isChecked());
    QCOMPARE(QSystem::GetInstance()->m_SystemConfig.LogHoldTime, 30);
    QCOMPARE(TestFiles::ReadAll(SystemIni(), "missing"), before);
    QVERIFY(Notifications().isEmpty());
}

void TestQSystemConfigDlg::applyWritesBothFilesAndTheirSafetyCopies()
{
    // An installation with two languages, the second chosen on the language page.
    QVERIFY(TestFiles::WriteAll(SettingsIni(), "[Language]\nLanguageCount=2\nCurrentLanguage=1\n"
                                               "LanguageName1=English\nLanguageName2=Chinese\n"));
    // init loaded QSystem before this file was written, so it is loaded again, and before the
    // dialog is built, for the page to offer both languages.
    QSystem::ReloadForTest();
    QSystemConfigDlg dlg;
    ShowActive(&dlg);
    auto* journal = PageOf<QSystemJournalCfg>(dlg, "btnJournal");
    QVERIFY(journal != nullptr);
    journal->lineEdit->setText(QStringLiteral("7"));
    auto* language = PageOf<QSystemSysAndLangCfg>(dlg, "btnSysAndLan");
    QVERIFY(language != nullptr);
    // The combo box counts from 0 and the file from 1: index 1 is Chinese and is stored as
    // CurrentLanguage=2.
    language->comboLanguage->setCurrentIndex(1);

    QVERIFY(dlg.OnApply());
    QVERIFY(dlg.isVisible());
    QCOMPARE(Notifications(), QStringList({kSaved}));
    QVERIFY(m_env->Boxes().Shown().isEmpty());
    {
        Facetta::CIniFile system(SystemIni());
        QCOMPARE(system.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("LogHoldTime")).toInt(), 7);
        Facetta::CIniFile settings(SettingsIni());
        QCOMPARE(settings.ReadValue(QStringLiteral("Language"), QStringLiteral("CurrentLanguage")).toInt(), 2);
    }
    for (const QString& path : {SystemIni(), SettingsIni()}) {
        const QByteArray written = TestFiles::ReadAll(path, "missing");
        // The fallback texts differ on purpose of the comparison: a missing file and a missing
        // copy do not pass as equal.
        QCOMPARE(TestFiles::ReadAll(Facetta::VudeveFun::BackupPathOf(path), "no copy"), written);
    }

    // Save does the same and closes.
    journal->lineEdit->setText(QStringLiteral("8"));
    dlg.GetButton(LXGUI::LXCustomDialog::Ok)->click();
    QVERIFY(!dlg.isVisible());
    // The history was not cleared in between: one notification from OnApply and one from this
    // save.
    QCOMPARE(Notifications().size(), 2);
    Facetta::CIniFile backup(Facetta::VudeveFun::BackupPathOf(SystemIni()));
    // The copy holds 8, the value just saved, not the 7 from the save before it.
    QCOMPARE(backup.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("LogHoldTime")).toInt(), 8);
}

void TestQSystemConfigDlg::unwritableFolderGivesNoSuccess()
{
    // A configuration folder that cannot be created: a file stands where its parent should be.
    QVERIFY(TestFiles::WriteAll(m_env->ConfigDir() + QStringLiteral("/blocker"), "x"));
    // Kept so that the variable can be put back at the end, since it belongs to the whole process.
    const QByteArray configDir = qgetenv("KORVANE_CONFIG_DIR");
    qputenv("KORVANE_CONFIG_DIR", (m_env->ConfigDir() + QStringLiteral("/blocker/config")).toLocal8Bit());
    QSystem::ReloadForTest();
    {
        QSystemConfigDlg dlg;
        ShowActive(&dlg);
        QVERIFY(!dlg.OnApply());
        QVERIFY(dlg.isVisible());
        QCOMPARE(m_env->Boxes().Shown().size(), 1);
        QCOMPARE(m_env->Boxes().Shown().last().title, QStringLiteral("Prompt"));
        // Save, which closes the dialog after a successful write, has to leave it open here so the
        // edits are not lost.
        dlg.GetButton(LXGUI::LXCustomDialog::Ok)->click();
        QVERIFY(dlg.isVisible());
        QVERIFY2(Notifications().isEmpty(), qPrintable(Notifications().join(QLatin1Char('|'))));
    }
    qputenv("KORVANE_CONFIG_DIR", configDir);
}

void TestQSystemConfigDlg::renderedForALook()
{
    // A relative path: the test must run from a folder that contains Skin/theme1.
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    // Applies to the whole application, so it is taken back at the end, after the inner block has
    // destroyed the dialog.
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    {
        QSystemConfigDlg dlg;
        ShowActive(&dlg);
        QVERIFY(!dlg.styleSheet().isEmpty());
        QVERIFY(dlg.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/sysconfig_dialog.png")));
        const int hotKeys = dlg.IndexOfButton(QStringLiteral("btnHotKeys"));
        dlg.ScrollToPage(hotKeys);
        // Waits for the scroll to arrive; a picture taken earlier would show a position on the
        // way. The test checks only that the pictures can be saved, not what they show.
        QTRY_COMPARE(dlg.ScrollArea()->verticalScrollBar()->value(), dlg.PageScrollValue(hotKeys));
        QVERIFY(dlg.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/sysconfig_dialog_hotkeys.png")));
        // The last page comes up to the top of the column too.
        const int last = dlg.IndexOfButton(QStringLiteral("btnImportOutport"));
        QVERIFY(last >= 0);
        dlg.ScrollToPage(last);
        QTRY_COMPARE(dlg.ScrollArea()->verticalScrollBar()->value(), dlg.PageScrollValue(last));
        QVERIFY(dlg.NavigationButtons().at(last)->isChecked());
        QVERIFY(dlg.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/sysconfig_dialog_importexport.png")));
    }
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TestQSystemConfigDlg)
#include "tst_qsystemconfigdlg.moc"
