#include <QComboBox>
#include <algorithm>
#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

#include "System/qsystem.h"
#include "View/MainForm/defaulthomepage.h"
#include "View/MainForm/homepagecontainer.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {

const QString kPassword = QStringLiteral("Korvane#2468");

// Spins the event loop until the dialog has closed itself, and gives its result.
int WaitForResult(QDialog* dialog)
{
    QElapsedTimer timer;
    timer.start();
    while (dialog->isVisible() && timer.elapsed() < 20000)
        QTest::qWait(20);
    return dialog->result();
}

void FillEdits(QWidget* area, int& answer)
{
    const QList<QLineEdit*> edits = area->findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        if (!edit->isVisibleTo(area) || edit->isReadOnly())
            continue;
        edit->clear();
        if (edit->echoMode() != QLineEdit::Normal)
            QTest::keyClicks(edit, kPassword);
        else
            QTest::keyClicks(edit, QStringLiteral("Answer %1").arg(++answer));
    }
    const QList<QComboBox*> boxes = area->findChildren<QComboBox*>();
    int index = 0;
    for (QComboBox* box : boxes) {
        if (box->isVisibleTo(area) && box->count() > index + 1)
            box->setCurrentIndex(++index);
    }
}

// Answers the start-up dialogs as an operator would on a first run: the administrator's password and
// security questions, then the login as "admin".
int AnswerStartDialog(QDialog* dialog)
{
    const QByteArray kind = dialog->metaObject()->className();
    int answer = 0;
    if (kind == "InitClientPasswordDlg") {
        // Step 1 (the password) when it shows, then step 2 (the security questions).
        for (QWidget* page : dialog->findChildren<QWidget*>()) {
            if (QByteArray(page->metaObject()->className()) == "UserPasswordSettingWidget" && page->isVisible()) {
                FillEdits(page, answer);
                QMetaObject::invokeMethod(dialog, "OnNextStep");
            }
        }
        for (QWidget* page : dialog->findChildren<QWidget*>()) {
            if (QByteArray(page->metaObject()->className()) == "UserPasswordProtectionWidget" && page->isVisible())
                FillEdits(page, answer);
        }
        QMetaObject::invokeMethod(dialog, "OnFinish");
        return WaitForResult(dialog);
    }
    if (kind == "QClientInitCtrl") {
        const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
        for (QLineEdit* edit : edits) {
            if (!edit->isVisibleTo(dialog))
                continue;
            edit->clear();
            QTest::keyClicks(edit, edit->echoMode() == QLineEdit::Normal ? QStringLiteral("admin") : kPassword);
        }
        QMetaObject::invokeMethod(dialog, "OnBtnLogin");
        return WaitForResult(dialog);
    }
    return QDialog::Rejected;
}

} // namespace

// End to end: the client starts as on a first run, the administrator logs in, and the main window shows
// the home page with every tile the administrator may open.
class TestHomeAfterLogin : public QObject
{
    Q_OBJECT
private slots:
    void homePageShowsTheAdministratorsTiles();
};

void TestHomeAfterLogin::homePageShowsTheAdministratorsTiles()
{
    KorvaneTestEnv env;
    const QString programDir = env.ProgramDir();
    QDir::setCurrent(programDir);
    LXGUI::LXDir::SetCurrentPath(programDir);
    QSystem::SetProgramDirForTest(programDir);
    QSystem::ReloadForTest();
    QTranslator english;
    QVERIFY(english.load(programDir + QStringLiteral("/Languages/orvessa_en.qm")));
    QCoreApplication::installTranslator(&english);
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 0;

    LXGUI::LXModalHook::SetDialogAnswerer(AnswerStartDialog);
    QTalClientApp& app = TalClientApp();
    const bool started = app.Initialize();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(started, "the client did not start after the login");

    auto* window = qobject_cast<QSingleMainDlg*>(app.m_pMainWnd);
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    // With no device yet the device list opens beside the home page; the operator goes back to the home tab.
    QTalToolBar* bar = window->GetToolBar();
    bool hasHome = false;
    for (const TabItemInfo& tab : bar->GetTabs())
        hasHome = hasHome || tab.moduleIndex == int(DEFAULTPAGE_MODULE);
    QVERIFY(hasHome);
    bar->ActivateTab(DEFAULTPAGE_MODULE, QString());
    TabItemInfo current;
    QCOMPARE(bar->GetCurrentTab(current), 0);
    QCOMPARE(current.moduleIndex, int(DEFAULTPAGE_MODULE));
    QVERIFY(current.moduleWidget->isVisible());
    auto* home = static_cast<HomePageDlg*>(current.moduleWidget);
    QTRY_VERIFY_WITH_TIMEOUT(home->Container()->IsPagesReady(), 10000);

    // Every module the administrator may open has its tile on one of the three normal pages.
    QSet<int> shown;
    for (int page = 1; page < HomePageContainer::kPageCount; ++page) {
        for (int tile : home->Container()->Page(page)->GetModules())
            shown.insert(tile);
    }
    QSet<int> expected;
    for (int module = 0; module < DEFAULTPAGE_MODULE; ++module) {
        if (app.m_pHomePage->IsModuleAvailable(module))
            expected.insert(module);
    }
    for (int module : {int(REALPLAY_MODULE), int(PLAYBACK_MODULE), int(DEV_MANAGE_MODULE), int(USER_MODULE)})
        QVERIFY2(expected.contains(module), qPrintable(QStringLiteral("module %1 is not offered").arg(module)));
    QCOMPARE(shown, expected);

    // Tile order round trip: a new order of the search page and two favourites survive a fresh home page,
    // each tile under a key of its own.
    QList<int> search = home->Container()->Page(2)->GetModules();
    std::reverse(search.begin(), search.end());
    home->Container()->SaveModuleConfig(2, search, false);
    home->Container()->SaveModuleConfig(0, {int(USER_MODULE), int(STORAGE_MODULE)}, false);
    QSet<QString> keys;
    for (int tile = 0; tile < HomePageContainer::kTileCount; ++tile)
        keys.insert(HomePageContainer::StoredKey(tile));
    QCOMPARE(keys.size(), int(HomePageContainer::kTileCount));
    {
        HomePageContainer fresh;
        QCOMPARE(fresh.Page(2)->GetModules(), search);
        QCOMPARE(fresh.Page(0)->GetModules(), (QList<int>{int(USER_MODULE), int(STORAGE_MODULE)}));
    }
    home->Container()->SaveModuleConfig(0, {}, false);

    QTest::qWait(700); // the pages slide into place
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_home_after_login.png")));

    app.Uninitialize();
    QCoreApplication::removeTranslator(&english);
}

QTEST_MAIN(TestHomeAfterLogin)
#include "tst_homeafterlogin.moc"
