// The client starts the local NVR program of its configuration folder.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ClientInitCtrl/initclientpassworddlg.h"
#include "ClientInitCtrl/qclientinitctrl.h"
#include "ClientInitCtrl/securityquestionsmanager.h"
#include "Encryption/pcvalue.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "View/Common/userright.h"
#include "ctalapplication.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/testfiles.h"

namespace {
void Type(QWidget* parent, const char* name, const QString& text)
{
    QLineEdit* edit = Child<QLineEdit>(parent, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Leaves a picture of the dialog for a person to look at.
void Snapshot(QWidget* shown, const char* name)
{
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    shown->grab().save(KorvaneTestEnv::ArtefactDir() + QLatin1Char('/') + QLatin1String(name));
}

// The program folder's login skin (start-up makes the test program's own folder current).
QString g_loginSkin;

// What the operator does at first start: the wizard, then the login with the new password.
int Operator(QDialog* shown, QStringList& seen)
{
    seen << QString::fromLatin1(shown->metaObject()->className());
    if (qobject_cast<InitClientPasswordDlg*>(shown)) {
        Type(shown, "edtPassword", QStringLiteral("First#Run1"));
        Type(shown, "edtConfirm", QStringLiteral("First#Run1"));
        Snapshot(shown, "login-wizard-step1.png");
        QTest::mouseClick(Child<QPushButton>(shown, "btnNext"), Qt::LeftButton);
        Snapshot(shown, "login-wizard-step2.png");
        Type(shown, "edtAnswerOne", QStringLiteral("Moby Dick"));
        Type(shown, "edtAnswerTwo", QStringLiteral("Rex"));
        Type(shown, "edtAnswerThree", QStringLiteral("Bergen"));
        QTest::mouseClick(Child<QPushButton>(shown, "btnFinish"), Qt::LeftButton);
        return shown->result();
    }
    if (auto* login = qobject_cast<QClientInitCtrl*>(shown)) {
        login->SetSkinPath(g_loginSkin.toUtf8().constData());
        Type(shown, "leUserName", QStringLiteral("admin"));
        Type(shown, "leUserPwd", QStringLiteral("First#Run1"));
        Snapshot(shown, "login-dialog.png");
        QTest::mouseClick(Child<QPushButton>(shown, "btnLogin"), Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return !shown->isVisible(); }, KorvaneTest::WaitMs(10000));
        return shown->result();
    }
    return int(QDialog::Rejected);
}
} // namespace

class TestFirstRun : public QObject
{
    Q_OBJECT
private slots:
    void wizardThenLoginReachTheMainWindow();
};

void TestFirstRun::wizardThenLoginReachTheMainWindow()
{
    KorvaneTestEnv env;
    QDir::setCurrent(env.ProgramDir());
    PCValue::Instance().Unload();
    // The skin as the program applies it.
    QString sheet;
    for (const char* css : {"Skin/theme1/Tal_Style.css", "Skin/theme1/login/login.css"})
        sheet += QString::fromUtf8(TestFiles::ReadAll(env.ProgramDir() + QLatin1Char('/') + QLatin1String(css)));
    // Start-up makes the folder of the test program current; the pictures stay in the program folder.
    sheet.replace(QStringLiteral("url(./Skin/"), QStringLiteral("url(") + env.ProgramDir() + QStringLiteral("/Skin/"));
    qApp->setStyleSheet(sheet);
    g_loginSkin = env.ProgramDir() + QStringLiteral("/Skin/theme1/login");
    QStringList seen;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) { return Operator(shown, seen); });
    QTalClientApp& app = TalClientApp();
    const bool started = app.Initialize();
    QVERIFY2(started, qPrintable(seen.join(QLatin1Char(' '))));
    QCOMPARE(seen.value(0), QStringLiteral("InitClientPasswordDlg"));
    QCOMPARE(seen.value(1), QStringLiteral("QClientInitCtrl"));
    QVERIFY(app.m_pMainWnd != nullptr);
    QCOMPARE(app.m_UserName, QStringLiteral("admin"));
    QVERIFY(QFile::exists(SecurityQuestionsManager::FilePath()));
    // The administrator holds the rights behind the home page's tiles.
    QVERIFY(CheckUserRight(1u << 14));
    QVERIFY(CheckChannelRight("1$1$0$0", 16));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(app.Uninitialize(), 0);
    QSystem::DestroyInstance();
}

int main(int argc, char* argv[])
{
    CTalApplication application(argc, argv);
    TestFirstRun test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_firstrun.moc"
