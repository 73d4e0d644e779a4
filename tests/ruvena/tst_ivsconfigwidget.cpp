// The general scenario editor over the site's analysers: what a load brings, a scene the device names but
// does not offer, a scene chosen and abandoned, Save, and the rules file written and read back.
#include <cstring>
#include <memory>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Editors/qivsconfigwidget.h"
#include "Pages/qfaceconfigwidget.h"
#include "Pages/qnormalconfigwidget.h"
#include "Vudeve/qstylesheetreader.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/analysersite.h"
#include "ruvena/editorsite.h"
#include "ruvena/modalwatch.h"
#include "ruvena/normalpagesite.h"
#include "ruvena/ruvenaforms.h"
#include "support/filesizelimit.h"
#include "support/simsitefixture.h"


namespace {

using editorsite::ChannelRecords;
using editorsite::Login;

using Editor = editorsite::SceneEditorWindow<QIvsConfigWidget>;

// Gives an empty array for a file that cannot be opened as well as for an empty one, so callers
// compare with content they know is not empty.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The text of one element of a rules file.
QString ElementOf(const QByteArray& file, const QString& name)
{
    // readNextStartElement() also returns false at a closing tag, so the loop goes on until
    // atEnd() and thus visits elements at any depth. The first match wins, and its text comes back
    // with escaped quotes turned into plain ones, which lets callers compare it with the device's
    // text. A missing element gives a null string.
    QXmlStreamReader reader(file);
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == name)
            return reader.readElementText();
    }
    return QString();
}

} // namespace

// Each case runs the editor against a site of its own: init() makes a new configuration folder,
// site and login, because several cases change what a device stores and the next one must not see
// it.
class TestIvsConfigWidget : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can record the argument of IvsConfigResult only when its type is known to the
    // meta-object system.
    void initTestCase() { qRegisterMetaType<IvsSettingResult>("IvsSettingResult"); }

    void init()
    {
        // The site keeps what devices were given in the configuration folder: a fresh one per case.
        m_configDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_configDir->isValid());
        // The variable has to be set before the fixture is made, so that the site finds the new
        // folder and not the previous case's.
        qputenv("KORVANE_CONFIG_DIR", m_configDir->path().toUtf8());
        m_site = std::make_unique<SimSiteFixture>();
        QVERIFY(m_site->Loaded());
        m_login = Login(RealTimeAnalyserAddress());
        QVERIFY(m_login > 0);
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(): the login ends while the site still exists,
        // and the folder is removed last, after its user is gone.
        NetSdk_Logout(m_login);
        m_site.reset();
        m_configDir.reset();
    }

    void ParamsObject_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("params");
        // The expected result is the object between the params key and the id that follows it,
        // with nested braces kept whole.
        QTest::newRow("reply") << "{\"result\":true,\"params\":{\"caps\":{\"A\":{\"B\":1}}},\"id\":7}"
                               << "{\"caps\":{\"A\":{\"B\":1}}}";
        QTest::newRow("no params") << "{\"result\":true,\"id\":7}" << QString();
        // Params without a following id give a null string, just as missing params do.
        QTest::newRow("no id") << "{\"params\":{\"caps\":1}}" << QString();
        QTest::newRow("empty") << QString("") << QString();
    }
    void ParamsObject()
    {
        QFETCH(QString, text);
        QFETCH(QString, params);
        const QString result = QIvsConfigWidget::ExtractParamsObject(text);
        QCOMPARE(result, params);
        // QString treats null and empty as equal in a comparison, so the null result needs a check
        // of its own.
        QCOMPARE(result.isNull(), params.isNull());
    }

    void LoadShowsTheDevicesScenesAndCurrentPage()
    {
        // Read from the device apart from the editor, so that what the editor shows is compared
        // with a second source.
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 0));
        Editor e(m_login, 0);
        QVERIFY(e.widget.CheckUI());
        QVERIFY(e.widget.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(e.Load());
        QVERIFY(e.watch.Messages().isEmpty());

        // Every scene the device offers, in its order, with its key as item data.
        CIvsDeviceSdk sdk;
        auto caps = std::make_unique<IvsAnalyseCaps>();
        QCOMPARE(sdk.QuerySystemInfo(m_login, "devVideoAnalyse.getCaps", 0, caps.get(), int(sizeof *caps), nullptr, 1000),
                 1);
        QCOMPARE(e.Scenes()->count(), caps->nSceneTypeCount);
        for (int i = 0; i < caps->nSceneTypeCount; ++i)
            QCOMPARE(e.Scenes()->itemData(i).toString(), QString::fromLocal8Bit(caps->szSceneTypes[i]));
        QCOMPARE(e.Scenes()->currentData().toString(), QString::fromLocal8Bit(stored.global->szSceneType));
        QCOMPARE(QString::fromLocal8Bit(e.widget.CurrentSceneCaps()->szSceneType), e.widget.SceneKey());
        QCOMPARE(e.CurrentPage(), e.Child<QWidget>("m_wNormalConfigPage"));
        QVERIFY(e.widget.CapabilityText().contains(QLatin1String("params")));
        QVERIFY(!e.widget.SplitCapsText().isEmpty());
    }

    void SceneTheDeviceDoesNotOfferFailsTheLoad()
    {
        // The first load succeeds and fills the list; only then is the device given a scene
        // outside its own capabilities.
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        const int scenes = e.Scenes()->count();
        QVERIFY(scenes > 0);
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 0));
        std::strcpy(stored.global->szSceneType, "Unlisted");
        QVERIFY(stored.WriteGlobal(m_login, 0));
        e.widget.ReloadChannel();
        // Both conditions are needed: not loading alone would not show that the load failed, and a
        // message alone would not show that it had finished.
        QVERIFY(QTest::qWaitFor([&e] { return !e.widget.IsLoading() && !e.watch.Messages().isEmpty(); }, KorvaneTest::WaitMs(10000)));
        QVERIFY2(e.watch.Messages().first().contains(QLatin1String("current scene capability set")),
                 qPrintable(e.watch.Messages().join('|')));
        // The list stays as it was filled.
        QCOMPARE(e.Scenes()->count(), scenes);
    }

    void SceneChangeThenBackWritesNothing()
    {
        ChannelRecords before;
        QVERIFY(before.Read(m_login, 0));
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        e.ChooseScene("ATM");
        QCOMPARE(e.CurrentPage(), e.Child<QWidget>("m_wATMConfigPage"));
        e.ChooseScene("FaceDetection");
        QCOMPARE(e.widget.SceneKey(), QStringLiteral("FaceDetection"));
        QCOMPARE(e.CurrentPage(), e.Child<QWidget>("m_wFaceConfigPage"));
        // Choosing a scene puts new settings into all three configurations of the editor at once:
        // here one module with sensitivity 5, no rules and buffer id 0. The device keeps its own
        // until Save.
        QCOMPARE(e.widget.GlobalConfig()->nJitter, 10);
        QCOMPARE(e.widget.GlobalConfig()->nDejitter, 1);
        QCOMPARE(e.widget.ModuleConfig()->nModuleCount, 1);
        QCOMPARE(int(e.widget.ModuleConfig()->modules[0].bySensitivity), 5);
        QCOMPARE(e.widget.RuleConfig()->nRuleCount, 0);
        QCOMPARE(e.widget.RuleConfig()->buffer, IvsBufferId(0));

        QSignalSpy results(&e.widget, &QIIvsBaseConfigWidget::IvsConfigResult);
        QTest::mouseClick(e.Child<QPushButton>("m_btnBack"), Qt::LeftButton);
        // Back answers within the click, so the count is checked without waiting; the result of
        // Save has to be waited for.
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().first().value<IvsSettingResult>(), IvsResultBack);

        ChannelRecords after;
        QVERIFY(after.Read(m_login, 0));
        QCOMPARE(after.globalText, before.globalText);
        QCOMPARE(after.module->nModuleCount, before.module->nModuleCount);
        QCOMPARE(after.rules.nRuleCount, before.rules.nRuleCount);
    }

    void SaveWritesTheThreeConfigurations()
    {
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        e.ChooseScene("FaceDetection");
        // The face scene asks for its detection region.
        auto* face = e.Child<QFaceConfigWidget>("m_wFaceConfigPage");
        auto* canvas = face->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Detect"));
        QVERIFY(canvas);
        QTest::mouseClick(face->findChild<QPushButton*>(QStringLiteral("m_btnAddDetect")), Qt::LeftButton);
        normalpage::DrawPolygon(canvas, face->GetDetectOperator(), normalpage::Square(QPoint(200, 150), 80));
        // Checked before saving, so a drawing that did not take is reported here and not as a save
        // that timed out.
        QVERIFY(face->GetDetectRegion());
        QSignalSpy results(&e.widget, &QIIvsBaseConfigWidget::IvsConfigResult);
        // Messages from before the save are dropped: if the wait below runs out, the printed text
        // then belongs to the save.
        e.watch.ClearMessages();
        QTest::mouseClick(e.Child<QPushButton>("m_btnSave"), Qt::LeftButton);
        QVERIFY2(QTest::qWaitFor([&results] { return results.count() == 1; }, KorvaneTest::WaitMs(10000)),
                 qPrintable(e.watch.Messages().join('|')));
        QCOMPARE(results.first().first().value<IvsSettingResult>(), IvsResultSaveOk);

        ChannelRecords after;
        QVERIFY(after.Read(m_login, 0));
        QCOMPARE(QString::fromLocal8Bit(after.global->szSceneType), QStringLiteral("FaceDetection"));
        QCOMPARE(after.global->nJitter, 10);
        QCOMPARE(after.module->nModuleCount, 1);
        QCOMPARE(int(after.module->modules[0].bySensitivity), 5);
        QCOMPARE(after.rules.nRuleCount, e.widget.RuleConfig()->nRuleCount);
    }

    void ExportHoldsTheStoredConfigurationAndImportsBack()
    {
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 0));
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        // Taken before the scene change, because choosing a scene empties the rule list.
        const int storedRules = e.widget.RuleConfig()->nRuleCount;
        // An unsaved scene change is not what the file holds.
        e.ChooseScene("FaceDetection");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rules.xml"));
        QVERIFY(e.widget.ExportConfiguration(path));
        const QByteArray file = ReadFile(path);
        // The line break and the indentation are part of the format: the import refuses a file
        // without them, as the row "no indentation" shows.
        QVERIFY2(file.startsWith("\n<IvsSetting>\n    <Configure_Normal>\n        <VideoAnalyseCaps>"), file.left(80));
        QCOMPARE(ElementOf(file, QStringLiteral("GlobalAnalyseInfo")), stored.globalText);
        QVERIFY(e.widget.CapabilityText().contains(ElementOf(file, QStringLiteral("VideoAnalyseCaps"))));
        QCOMPARE(ElementOf(file, QStringLiteral("SplitCaps")), e.widget.SplitCapsText());

        QVERIFY(e.widget.ImportConfiguration(path));
        // The editor stood on FaceDetection, so the stored scene can only have come from the file.
        QCOMPARE(e.widget.SceneKey(), QString::fromLocal8Bit(stored.global->szSceneType));
        QCOMPARE(e.Scenes()->currentData().toString(), e.widget.SceneKey());
        QCOMPARE(e.CurrentPage(), e.Child<QWidget>("m_wNormalConfigPage"));
        QCOMPARE(e.widget.RuleConfig()->nRuleCount, storedRules);
        // Shown only: the device still has what it had.
        ChannelRecords after;
        QVERIFY(after.Read(m_login, 0));
        QCOMPARE(after.globalText, stored.globalText);
    }

    void EmptyAlarmCapsReplyRoundTrips()
    {
        // The archive analyser answers only the older full alarm-linkage form.
        const long login = Login(FileAnalyserAddress());
        QVERIFY(login > 0);
        {
            // This analyser has a login of its own beside m_login. The inner block closes the
            // editor before that login ends.
            Editor e(login, 0);
            QVERIFY(e.Load());
            QVERIFY(e.widget.AlarmMessageCapsText().isEmpty());
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("archive.xml"));
            QVERIFY(e.widget.ExportConfiguration(path));
            const QByteArray file = ReadFile(path);
            // An empty capability text is still written, as an element with nothing in it, and the
            // import below must accept it.
            QVERIFY2(file.contains("<EventHandlerCaps></EventHandlerCaps>"), file.constData());
            e.ChooseScene("FaceDetection");
            QVERIFY(e.widget.ImportConfiguration(path));
            QCOMPARE(e.widget.SceneKey(), QStringLiteral("Normal"));
        }
        NetSdk_Logout(login);
    }

    void ImportOfAFaceSceneShowsTheFacePage()
    {
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 0));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("face.xml"));
        {
            // Keeps the stored configuration, since the record is overwritten to put the device on
            // the face scene for the export. It is written back afterwards so that the second
            // editor opens on the normal page.
            IvsAnalyseGlobal normal = *stored.global;
            std::strcpy(stored.global->szSceneType, "FaceDetection");
            QVERIFY(stored.WriteGlobal(m_login, 0));
            Editor face(m_login, 0);
            QVERIFY(face.Load());
            QVERIFY(face.widget.ExportConfiguration(path));
            *stored.global = normal;
            QVERIFY(stored.WriteGlobal(m_login, 0));
        }
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        // Without this check, the face page at the end could have been there before the import.
        QCOMPARE(e.CurrentPage(), e.Child<QWidget>("m_wNormalConfigPage"));
        QVERIFY(e.widget.ImportConfiguration(path));
        QCOMPARE(e.widget.SceneKey(), QStringLiteral("FaceDetection"));
        QCOMPARE(e.CurrentPage(), e.Child<QWidget>("m_wFaceConfigPage"));
    }

    void RedrawBackground()
    {
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        QTest::mouseClick(e.Child<QPushButton>("m_btnRedrawBG"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(e.watch.Messages(), QStringList{QStringLiteral("Redraw Background Success!")}, 5000);
        // A device that is gone refuses it.
        e.watch.ClearMessages();
        // The editor keeps the login it was given, so after the logout its request reaches no
        // device and must end in the failure message.
        NetSdk_Logout(m_login);
        QTest::mouseClick(e.Child<QPushButton>("m_btnRedrawBG"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(e.watch.Messages(), QStringList{QStringLiteral("Redraw Background Failed!")}, 5000);
    }

    void CancelledFileDialogsSayNothing()
    {
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        // The watch rejects every other modal dialog: the file dialogs are cancelled.
        for (const char* button : {"m_btnExportConfiguration", "m_btnImportConfiguration"}) {
            QTest::mouseClick(e.Child<QPushButton>(button), Qt::LeftButton);
            // The click must not leave a dialog open, and a cancelled dialog is neither a success
            // nor a failure, so no message may follow.
            QVERIFY(QApplication::activeModalWidget() == nullptr);
        }
        QVERIFY(e.watch.Messages().isEmpty());
        QCOMPARE(e.widget.SceneKey(), QStringLiteral("Normal"));
    }

    void ExportThatCannotBeWrittenWholeKeepsTheOldFile()
    {
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rules.xml"));
        // The path is captured by value, as the handler runs later, when the watch meets a dialog.
        // Dialogs other than file dialogs are left alone here.
        e.watch.SetHandler([path](QDialog* dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                // Typed in, as the operator does: the name field has the focus.
                files->setOption(QFileDialog::DontConfirmOverwrite);
                // fileNameEdit is the name field of Qt's own file dialog; a native dialog has no
                // such child.
                if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
                // accept() is protected in QFileDialog, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(files, "accept");
            }
        });
        auto* exportButton = e.Child<QPushButton>("m_btnExportConfiguration");
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(e.watch.Messages(), QStringList{QStringLiteral("Export configuration success!")},
                                  5000);
        const QByteArray first = ReadFile(path);
        // Rules out an empty read: the half size used as the limit and the final comparison would
        // otherwise mean nothing.
        QVERIFY(first.size() > 200);

        // The disk fills up half way through the next export: the operator is told, and the file stays whole.
        e.watch.ClearMessages();
        {
            // Half the size of the first export, say 3000 of 6000 bytes, so the second one must
            // break off in the middle.
            const FileSizeLimit full(rlim_t(first.size() / 2));
            QVERIFY(full.IsSet());
            QTest::mouseClick(exportButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(e.watch.Messages(),
                                      QStringList{QStringLiteral("Export configuration failed!\nThe file %1 could not be "
                                                                 "written whole; the disk may be full.")
                                                      .arg(path)},
                                      5000);
        }
        QCOMPARE(ReadFile(path), first);
        // Hidden files are listed too, so a partly written temporary file left beside the export
        // would be found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("rules.xml")});
    }

    // A folder that cannot take the file (here a file stands where the folder would be) is named.
    void ExportToAFolderThatCannotBeWrittenSaysWhy()
    {
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("notes.txt"));
        QVERIFY(WriteFile(folder, "not a folder"));
        // The path leads through a plain file, notes.txt/rules.xml, which no user can create, not
        // even one whom folder permissions would not stop.
        const QString path = folder + QStringLiteral("/rules.xml");
        e.watch.SetHandler([path](QDialog* dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                files->setOption(QFileDialog::DontConfirmOverwrite);
                if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
                QMetaObject::invokeMethod(files, "accept");
            }
        });
        QTest::mouseClick(e.Child<QPushButton>("m_btnExportConfiguration"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            e.watch.Messages(),
            QStringList{QStringLiteral("Export configuration failed!\nThe folder %1 cannot be written.").arg(folder)},
            5000);
        QCOMPARE(ReadFile(folder), QByteArray("not a folder"));
    }

    void ForeignOrEditedFilesAreRefused_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("why");   // what the import says after "Import configuration failed!"
        const QString otherKind = QStringLiteral("The file %1 is not a rules file of this editor.");
        // Both edit columns are empty, so the export is imported as it is: the refusal comes from
        // the difference between the devices alone.
        QTest::newRow("other capabilities")
            << QString(FileAnalyserAddress()) << QString() << QString()
            << "The rules file comes from a device with other analysis capabilities.";
        // The elements and their texts are unchanged; the file is refused because the exact text
        // of its opening counts.
        QTest::newRow("no indentation") << QString(RealTimeAnalyserAddress()) << "\n    <Configure_Normal>"
                                        << "<Configure_Normal>" << otherKind;
        QTest::newRow("other split") << QString(RealTimeAnalyserAddress()) << "<SplitCaps>" << "<SplitCaps>9;"
                                     << "The rules file comes from a device with other split capabilities.";
        // The pattern occurs in the opening and the closing tag, and both are replaced, so the
        // file stays well formed and only the name is wrong.
        QTest::newRow("renamed root") << QString(RealTimeAnalyserAddress()) << "IvsSetting>" << "IvsSettings>"
                                      << otherKind;
        // A rules file of another kind: the master-slave editor's, say, under another root.
        QTest::newRow("another kind of file")
            << QString(RealTimeAnalyserAddress()) << "<IvsSetting>\n    <Configure_Normal>"
            << "<MasterSlaveSetting>\n    <Configure_Normal>" << otherKind;
        // The JSON text stands escaped inside the XML, so the pattern has to spell its quotes as
        // entities.
        QTest::newRow("unknown scene") << QString(RealTimeAnalyserAddress())
                                       << "&quot;SceneType&quot;:&quot;Normal&quot;"
                                       << "&quot;SceneType&quot;:&quot;Unlisted&quot;"
                                       << "The rules file's scene Unlisted is not one this device offers.";
        // Swapping the opening brace for a bracket leaves valid XML around JSON that cannot be
        // parsed.
        QTest::newRow("broken text") << QString(RealTimeAnalyserAddress()) << "<GlobalAnalyseInfo>{"
                                     << "<GlobalAnalyseInfo>["
                                     << "The rules file's global analysis configuration cannot be read.";
        // The word twelve is a marker, not the new text: the test expands it into a module with 12
        // regions, two more than allowed.
        QTest::newRow("twelve exclude regions")
            << QString(RealTimeAnalyserAddress()) << "&quot;Modules&quot;:[]" << "twelve"
            << "A detect region holds 12 exclude regions, where 10 are allowed.";
    }
    void ForeignOrEditedFilesAreRefused()
    {
        QFETCH(QString, from);
        QFETCH(QString, replace);
        QFETCH(QString, with);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rules.xml"));
        {
            const long login = Login(from.toLatin1().constData());
            QVERIFY(login > 0);
            Editor source(login, 0);
            QVERIFY(source.Load());
            QVERIFY(source.widget.ExportConfiguration(path));
            // This editor is destroyed only at the end of the block, after the logout, so its play
            // region is closed while the login still holds.
            source.widget.ClosePlayRegion();
            NetSdk_Logout(login);
        }
        if (!replace.isEmpty()) {
            QByteArray file = ReadFile(path);
            // If the export did not hold the pattern, the replacement would do nothing and an
            // untouched file would be imported.
            QVERIFY2(file.contains(replace.toUtf8()), qPrintable(replace));
            if (with == QLatin1String("twelve")) {
                // One detection module with twelve triangles to exclude.
                QByteArray twelve;
                // Joins the triangles with commas, with none before the first, so that i = 0 to 11
                // gives a valid JSON list.
                for (int i = 0; i < 12; ++i)
                    twelve += QByteArray(i == 0 ? "" : ",") + "[[0,0],[100,0],[100,100]]";
                file.replace(replace.toUtf8(), "&quot;Modules&quot;:[{&quot;ExcludeRegions&quot;:[" + twelve + "]}]");
            } else {
                file.replace(replace.toUtf8(), with.toUtf8());
            }
            QVERIFY(WriteFile(path, file));
        }

        Editor e(m_login, 0);
        QVERIFY(e.Load());
        // The exported files hold the Normal scene, so the editor is put on another one: an import
        // that took over the scene before refusing would show in the checks at the end.
        e.ChooseScene("FaceDetection");
        e.watch.SetHandler([path](QDialog* dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
                QMetaObject::invokeMethod(files, "accept");
            }
        });
        QTest::mouseClick(e.Child<QPushButton>("m_btnImportConfiguration"), Qt::LeftButton);
        // Only some reasons name the file. Calling arg() on a text without %1 would print a Qt
        // warning, so the others pass as they are.
        QTRY_COMPARE_WITH_TIMEOUT(e.watch.Messages(),
                                  QStringList{QStringLiteral("Import configuration failed!\n")
                                              + (why.contains(QLatin1String("%1")) ? why.arg(path) : why)},
                                  5000);
        QCOMPARE(e.widget.SceneKey(), QStringLiteral("FaceDetection"));
        QCOMPARE(QString::fromLocal8Bit(e.widget.CurrentSceneCaps()->szSceneType), QStringLiteral("FaceDetection"));
        QCOMPARE(e.CurrentPage(), e.Child<QWidget>("m_wFaceConfigPage"));
        QCOMPARE(e.widget.RuleConfig()->buffer, IvsBufferId(0));
    }

private:
    std::unique_ptr<QTemporaryDir> m_configDir;
    std::unique_ptr<SimSiteFixture> m_site;
    long m_login = 0;
};

QTEST_MAIN(TestIvsConfigWidget)
#include "tst_ivsconfigwidget.moc"
