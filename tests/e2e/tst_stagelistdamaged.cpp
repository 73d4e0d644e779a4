// End to end: the client is stopped while it imports a backup the operator chose with "Restore", and what
// the import left to be finished at the next start is damaged: its list of the files to put in place cut
// short, emptied or garbled, a staged file gone, a line that writes or removes a file beside the
// configuration folder, or the mark of the begun import naming a safety copy beside it; a list of the form
// the version before wrote, which has no check of its own, cut at a line end or missing a staged file; a
// list whose check is made again after it was given removes of the files it puts. The next start tells
// the operator the import's files are damaged, naming the folder they are kept in; it puts nothing in place,
// touches nothing outside the configuration folder, and every setting and secret reads as before.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUrl>
#include <QtTest>

#include "Encryption/pcvalue.h"
#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/foreignbackup.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/stoppedimport.h"
#include "support/testfiles.h"

namespace {

// The list's lines between its head and its end, as the import writes them.
QList<QByteArray> ListLines(const QByteArray& list)
{
    QList<QByteArray> lines = list.split('\n');
    if (lines.size() < 3)
        return {};
    return lines.mid(1, lines.size() - 3);
}

// A list of those lines with its head and an end that matches them: only the names can be at fault.
QByteArray Resealed(const QByteArray& head, const QList<QByteArray>& lines)
{
    QByteArray list = head + '\n';
    for (const QByteArray& line : lines)
        list += line + '\n';
    return list + "end\t" + QByteArray::number(lines.size()) + '\t'
           + QCryptographicHash::hash(list, QCryptographicHash::Sha256).toHex() + '\n';
}

// The same lines as the version before wrote them: no head, no end, no sizes or digests.
QByteArray EarlierForm(const QList<QByteArray>& lines)
{
    QByteArray list;
    for (const QByteArray& line : lines)
        list += line.split('\t').mid(0, 3).join('\t') + '\n';
    return list;
}

// The lines before the one that puts the key: a list cut at a line end.
QList<QByteArray> BeforeTheKey(const QList<QByteArray>& lines)
{
    QList<QByteArray> before;
    for (const QByteArray& line : lines) {
        if (line.split('\t').value(2) == "code.dat")
            break;
        before << line;
    }
    return before;
}

QByteArray Field(const char* text)
{
    return QUrl::toPercentEncoding(QString::fromUtf8(text));
}

// Every file below the folder but the configuration and program folders, with its content.
QMap<QString, QByteArray> FilesBeside(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QDir(root).relativeFilePath(it.next());
        if (!name.startsWith(QLatin1String("config/")) && !name.startsWith(QLatin1String("program/"))
            && !name.startsWith(QLatin1String("before/")))
            files.insert(name, TestFiles::ReadAll(it.filePath()));
    }
    return files;
}

struct Damage
{
    const char* name;
    const char* stopAt; // the step the import was stopped at
    std::function<void(const QString& stage)> make;
};

void RewriteList(const QString& stage, const std::function<QByteArray(const QByteArray&)>& change)
{
    const QString list = stage + QStringLiteral("/.list");
    TestFiles::WriteAll(list, change(TestFiles::ReadAll(list)));
}

// Each damage a stopped import's files can come to.
const QList<Damage>& Damages()
{
    static const QList<Damage> damages{
        {"cut", "committed",
         [](const QString& stage) { RewriteList(stage, [](const QByteArray& list) { return list.left(list.size() - 20); }); }},
        {"empty", "committed", [](const QString& stage) { RewriteList(stage, [](const QByteArray&) { return QByteArray(); }); }},
        {"garbled", "committed",
         [](const QString& stage) { RewriteList(stage, [](const QByteArray&) { return TestFiles::Garbage(); }); }},
        {"a staged file missing", "committed",
         [](const QString& stage) { QFile::remove(stage + QStringLiteral("/in/SystemConfig.ini")); }},
        {"a target outside", "committed",
         [](const QString& stage) {
             TestFiles::WriteAll(stage + QStringLiteral("/up/escaped.ini"), "escaped");
             RewriteList(stage, [](const QByteArray& list) {
                 QList<QByteArray> lines = ListLines(list);
                 lines.prepend("put\tup%2Fescaped.ini\t" + Field("../escaped.ini") + "\t7\t"
                               + QCryptographicHash::hash("escaped", QCryptographicHash::Sha256).toHex());
                 return Resealed(list.left(list.indexOf('\n')), lines);
             });
         }},
        {"a remove outside", "committed",
         [](const QString& stage) {
             RewriteList(stage, [](const QByteArray& list) {
                 QList<QByteArray> lines = ListLines(list);
                 lines.prepend("remove\t%2e%2e%2fvictim.txt");
                 return Resealed(list.left(list.indexOf('\n')), lines);
             });
         }},
        {"earlier form, cut at a line end", "committed",
         [](const QString& stage) {
             RewriteList(stage, [](const QByteArray& list) { return EarlierForm(BeforeTheKey(ListLines(list))); });
         }},
        {"earlier form, a staged file missing", "committed",
         [](const QString& stage) {
             RewriteList(stage, [](const QByteArray& list) { return EarlierForm(ListLines(list)); });
             QFile::remove(stage + QStringLiteral("/in/SystemConfig.ini"));
         }},
        {"removes what it puts", "committed",
         [](const QString& stage) {
             RewriteList(stage, [](const QByteArray& list) {
                 QList<QByteArray> lines = ListLines(list);
                 lines << "remove\tSystemConfig.ini" << "remove\tSystemConfig.ini.bak" << "remove\tcode.dat";
                 return Resealed(list.left(list.indexOf('\n')), lines);
             });
         }},
        {"a safety copy outside", "settings",
         [](const QString& stage) { TestFiles::WriteAll(stage + QStringLiteral("/.import"), "safety\t..%2Fvictim2.txt\n"); }},
    };
    return damages;
}

} // namespace

class TestStageListDamaged : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aDamagedImportListIsToldAndPutsNothingInPlace_data();
    void aDamagedImportListIsToldAndPutsNothingInPlace();

private:
    E2EClient m_client;
    QString m_root;
    QString m_chosen;
    QString m_snapshot;
};

void TestStageListDamaged::initTestCase()
{
    const QString started = m_client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const QString config = m_client.Env().ConfigDir();
    m_root = QDir::cleanPath(config + QStringLiteral("/.."));
    QVERIFY(ForeignBackup::SaveOwnSettings(config));
    m_chosen = ForeignBackup::Write(m_root);
    QVERIFY(!m_chosen.isEmpty());
    // Files of the operator's beside the configuration folder, which lines of a damaged list name.
    QVERIFY(TestFiles::WriteAll(m_root + QStringLiteral("/victim.txt"), "victim"));
    QVERIFY(TestFiles::WriteAll(m_root + QStringLiteral("/victim2.txt"), "victim2"));
    // Each case starts from the folder as it is now.
    m_snapshot = m_root + QStringLiteral("/before/config");
    StoppedImport::CopyTree(config, m_snapshot);
}

void TestStageListDamaged::aDamagedImportListIsToldAndPutsNothingInPlace_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < Damages().size(); ++i)
        QTest::newRow(Damages().at(i).name) << i;
}

void TestStageListDamaged::aDamagedImportListIsToldAndPutsNothingInPlace()
{
    KorvaneTestEnv& env = m_client.Env();
    const QString config = env.ConfigDir();
    QFETCH(int, index);
    const Damage& damage = Damages().at(index);
    // The box of the first case is shown for real and photographed.
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_stagelistdamaged.png");
    const bool photograph = index == 0;
    if (photograph)
        QFile::remove(picture);
    bool grabbed = false;
    const QString context = QString::fromLatin1(damage.name);
    const QMap<QString, QByteArray> beside = FilesBeside(m_root);
    QStringList told;
    int exitCode = -1;
    const QString stage = config + QStringLiteral("/RestoreStage");
    const QString restarted = m_client.Restart(
        [&] {
            StoppedImport::ReplaceTree(m_snapshot, config);
            ForeignBackup::ResetNvrFolder(config);
            exitCode = StoppedImport::Run(m_chosen, env.ProgramDir(), damage.stopAt);
            if (QFileInfo(stage).isDir())
                damage.make(stage);
            // The next start, as the program entry makes it.
            QRestoreAndBackup::FinishOrDropStoppedImport();
            PCValue::Instance().Unload();
            QSystem::ReloadForTest();
            if (photograph)
                LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
        },
        [&](QDialog* dialog) {
            auto* box = qobject_cast<LXGUI::LXMessageBox*>(dialog);
            if (box == nullptr)
                return AnswerFirstRunDialog(dialog);
            told << box->Text();
            if (photograph && !grabbed && box->Text().contains(QStringLiteral("damaged"))
                && QTest::qWaitForWindowExposed(box)) {
                QTest::qWait(50);
                grabbed = GrabScreen(box->frameGeometry()).save(picture);
            }
            box->Press(LXGUI::LXMessageBox::Ok);
            return box->Answer();
        });
    env.Boxes().Install();
    QVERIFY2(restarted.isEmpty(), qPrintable(context + QStringLiteral(": ") + restarted));
    QVERIFY2(exitCode == StoppedImport::kStoppedCode, qPrintable(context));

    const QString text = (told + env.Boxes().ShownTexts()).join(QLatin1Char(' '));
    env.Boxes().Clear();
    const QString aside = QDir::toNativeSeparators(config + QStringLiteral("/RestoreStage-damaged-1"));
    QVERIFY2(text.contains(QStringLiteral("was not imported")) && text.contains(QStringLiteral("damaged"))
                 && text.contains(aside),
             qPrintable(context + QStringLiteral(": ") + text));
    QVERIFY2(QFileInfo(config + QStringLiteral("/RestoreStage-damaged-1")).isDir(), qPrintable(context));
    if (qstrcmp(damage.stopAt, "committed") == 0) {
        // The safety copy is named and kept.
        const QString safety = QDir::toNativeSeparators(config + QStringLiteral("/SystemCfg.merid.backup"));
        QVERIFY2(text.contains(safety) && QFileInfo::exists(safety), qPrintable(context + QStringLiteral(": ") + text));
    }
    QVERIFY2(FilesBeside(m_root) == beside, qPrintable(context + QStringLiteral(": a file beside the folder changed")));
    const ForeignBackup::Seen seen = ForeignBackup::Look(config);
    QVERIFY2(seen == ForeignBackup::Own(), qPrintable(context + QStringLiteral(": ") + seen.Text()));
    QVERIFY2(grabbed || !photograph, qPrintable(picture));
}

int main(int argc, char* argv[])
{
    if (StoppedImport::IsChild())
        return StoppedImport::RunChild(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStageListDamaged test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stagelistdamaged.moc"
