#include <QtTest>
#include <QFileDialog>
#include <QLabel>
#include <QStorageInfo>

#include "PlayBackCtrl/DownLoad/qdownloadsetting.h"
#include "System/qsystem.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "support/korvanetestenv.h"

namespace {
template <typename T>
T* Child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// Answers the folder dialog with the given folder ("" cancels).
void AnswerFolder(const QString& folder)
{
    LXGUI::LXModalHook::SetDialogAnswerer([folder](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (!files || folder.isEmpty())
            return int(QDialog::Rejected);
        files->setDirectory(folder);
        files->selectFile(folder);
        return int(QDialog::Accepted);
    });
}
} // namespace

class TestQDownloadSetting : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    QString m_base;

    QString FormatText(QDownloadSetting& dialog) { return Child<QComboBox>(&dialog, "cmbFormat")->currentText(); }

private slots:
    void initTestCase()
    {
        m_env.reset(new KorvaneTestEnv);
        // The player program is looked for in the program folder.
        m_env->UseAsProgramFolder();
        m_base = m_env->ConfigDir();
        // A record folder written with the other separator and a trailing one.
        QSystem::GetInstance()->m_SystemConfig.RecordPath = m_base + QStringLiteral("\\Record\\");
    }
    void cleanup() { LXGUI::LXModalHook::SetDialogAnswerer(nullptr); }

    void theFolderStartsBelowTheRecordFolderAndIsSharedByEveryDialog()
    {
        QDownloadSetting first;
        const QString expected = m_base + QStringLiteral("/Record/DownLoad/");
        QCOMPARE(QDownloadSetting::DownloadFolder(), expected);
        QCOMPARE(Child<QLineEdit>(&first, "lineEditPath")->text(), expected);
        QVERIFY(QFileInfo(expected).isDir());

        QSystem::GetInstance()->m_SystemConfig.RecordPath = m_base + QStringLiteral("/Elsewhere");
        QDownloadSetting second;
        QCOMPARE(Child<QLineEdit>(&second, "lineEditPath")->text(), expected);
    }

    // Puts the player program in the program folder, or takes it away.
    void SetPlayerProgram(bool present)
    {
        const QString path = m_env->ProgramDir() + QStringLiteral("/Player/Viewer_Eng.exe");
        if (!present) {
            QFile::remove(path);
            return;
        }
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("player");
    }

    void theFormatDecidesThePlayerBox_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("player");
        QTest::newRow("raw") << "Raw Format" << true << true;
        QTest::newRow("raw, no player program") << "Raw Format" << false << false;
        QTest::newRow("AVI") << "AVI" << true << false;
        QTest::newRow("MP4") << "MP4" << true << false;
        QTest::newRow("ASF") << "ASF" << true << false;
    }
    void theFormatDecidesThePlayerBox()
    {
        QFETCH(QString, format);
        QFETCH(bool, program);
        QFETCH(bool, player);
        SetPlayerProgram(program);
        QDownloadSetting dialog;
        auto* box = Child<QCheckBox>(&dialog, "chkInstallPlayer");
        QCOMPARE(FormatText(dialog), QStringLiteral("ASF"));
        QVERIFY(!box->isChecked() && !box->isEnabled());

        auto* combo = Child<QComboBox>(&dialog, "cmbFormat");
        combo->setCurrentIndex(combo->findText(QStringLiteral("Raw Format")));
        combo->setCurrentIndex(combo->findText(format));
        QCOMPARE(box->isChecked(), player);
        QCOMPARE(box->isEnabled(), player);
        QString folder;
        int code = -1;
        bool withPlayer = !player;
        int space = 0;
        dialog.GetSetting(folder, code, withPlayer, space);
        QCOMPARE(withPlayer, player);  // the option follows at once, before OK
        QCOMPARE(code, 2);             // the format only with OK
    }

    void okTakesTheChosenFolderAndFormat()
    {
        const QString chosen = m_base + QStringLiteral("/Video");
        QDir().mkpath(chosen);
        QDownloadSetting dialog;
        dialog.show();
        AnswerFolder(chosen);
        QTest::mouseClick(Child<QPushButton>(&dialog, "btnPath"), Qt::LeftButton);
        QCOMPARE(Child<QLineEdit>(&dialog, "lineEditPath")->text(), chosen + QStringLiteral("/"));
        auto* combo = Child<QComboBox>(&dialog, "cmbFormat");
        combo->setCurrentIndex(combo->findText(QStringLiteral("MP4")));
        QTest::mouseClick(Child<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        QString folder;
        int format = 0;
        bool withPlayer = true;
        int space = 0;
        dialog.GetSetting(folder, format, withPlayer, space);
        QCOMPARE(folder, chosen + QStringLiteral("/"));
        QCOMPARE(format, 32);
        QVERIFY(!withPlayer);
        QCOMPARE(QDownloadSetting::DownloadFolder(), chosen + QStringLiteral("/"));
    }

    void cancelAndCloseShowTheStoredValuesAgain_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Cancel") << "btnCancel";
        QTest::newRow("close") << "btnClose";
    }
    void cancelAndCloseShowTheStoredValuesAgain()
    {
        QFETCH(QString, button);
        QDownloadSetting dialog;
        dialog.show();
        const QString stored = QDownloadSetting::DownloadFolder();
        const QString other = m_base + QStringLiteral("/Other");
        QDir().mkpath(other);
        AnswerFolder(other);
        QTest::mouseClick(Child<QPushButton>(&dialog, "btnPath"), Qt::LeftButton);
        auto* combo = Child<QComboBox>(&dialog, "cmbFormat");
        combo->setCurrentIndex(combo->findText(QStringLiteral("Raw Format")));
        QTest::mouseClick(Child<QPushButton>(&dialog, qPrintable(button)), Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(Child<QLineEdit>(&dialog, "lineEditPath")->text(), stored);
        QCOMPARE(FormatText(dialog), QStringLiteral("ASF"));
        QVERIFY(!Child<QCheckBox>(&dialog, "chkInstallPlayer")->isChecked());
        QString folder;
        int format = 0;
        bool withPlayer = true;
        int space = 0;
        dialog.GetSetting(folder, format, withPlayer, space);
        QCOMPARE(folder, stored);
        QCOMPARE(format, 2);
        QVERIFY(!withPlayer);
    }

    void pictureModeShowsRawAndLocksTheBoxes()
    {
        SetPlayerProgram(true);
        QDownloadSetting dialog;
        dialog.SetPictureMode(true);
        QCOMPARE(FormatText(dialog), QStringLiteral("Raw Format"));
        QVERIFY(!Child<QComboBox>(&dialog, "cmbFormat")->isEnabled());
        QVERIFY(!Child<QCheckBox>(&dialog, "chkInstallPlayer")->isEnabled());
        QVERIFY(!Child<QCheckBox>(&dialog, "chkInstallPlayer")->isChecked());
        dialog.SetPictureMode(false);
        QVERIFY(Child<QComboBox>(&dialog, "cmbFormat")->isEnabled());
        QVERIFY(Child<QCheckBox>(&dialog, "chkInstallPlayer")->isChecked());
        SetPlayerProgram(false);
        dialog.SetPictureMode(true);
        dialog.SetPictureMode(false);
        QVERIFY(!Child<QCheckBox>(&dialog, "chkInstallPlayer")->isEnabled());
        QVERIFY(!Child<QCheckBox>(&dialog, "chkInstallPlayer")->isChecked());
    }

    // The free space is that of the file system holding the folder, however deep it lies.
    void theFreeSpaceIsThatOfTheFoldersFileSystem()
    {
        QDownloadSetting dialog;
        const QString folder = m_base + QStringLiteral("/deep/er/folder/");
        dialog.UpdateFreeSpace(folder);
        QVERIFY(QFileInfo(folder).isDir());
        const qint64 expected = QStorageInfo(folder).bytesAvailable() / 1048576;
        QVERIFY(expected > 0);
        QString text = Child<QLabel>(&dialog, "labelSpaceLeft")->text();
        QVERIFY(text.endsWith(QStringLiteral("MB")));
        text.chop(2);
        // Other programs write to the same disk meanwhile: the same figure within a little.
        QVERIFY2(qAbs(text.toLongLong() - expected) <= 256, qPrintable(text));
        QString shown;
        int format = 0;
        bool withPlayer = false;
        int space = 0;
        dialog.GetSetting(shown, format, withPlayer, space);
        QCOMPARE(QString::number(space), text);
    }
};

QTEST_MAIN(TestQDownloadSetting)
#include "tst_qdownloadsetting.moc"
