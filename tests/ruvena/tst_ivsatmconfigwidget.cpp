// The ATM scenario editor over the site's analyser: the scene list up to the diagnosis scene, the alarm-linkage
// capabilities in their full form, the ATM page on a scene change that writes nothing, and Save read back.
#include <cstring>
#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qdrawwidget.h"
#include "Editors/qivsatmconfigwidget.h"
#include "Pages/normalrulebuffer.h"
#include "Pages/qatmconfigwidget.h"
#include "Vudeve/qstylesheetreader.h"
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
#include "support/simsitefixture.h"

namespace {

using editorsite::ChannelRecords;
using editorsite::Login;

// The ATM page's canvases at the size the page fixtures draw on.
class Editor : public editorsite::SceneEditorWindow<QIvsATMConfigWidget>
{
public:
    // The function handed to the base class pins three canvases of the ATM page to
    // normalpage::kCanvas. With a fixed size no layout can stretch them, so the points drawn below
    // fall on the same part of the picture whatever size the window takes. A name that finds no
    // widget is passed over.
    Editor(long login, int channel)
        : SceneEditorWindow(login, channel, [](QIvsATMConfigWidget& widget) {
            for (const char* name : {"m_videoWidget_Detect", "m_videoWidget_Cross", "m_videoWidget_Paste"})
                if (QWidget* canvas = widget.ATMPage()->findChild<QWidget*>(QLatin1String(name)))
                    canvas->setFixedSize(normalpage::kCanvas);
        })
    {
    }
};

} // namespace

// A case picks its own device: it calls StartSite first, with attributes when the analyser has to
// answer differently. init prepares just the configuration folder, since the site cannot be made
// before the case has said what it wants.
class TestIvsAtmConfigWidget : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_configDir;
    std::unique_ptr<QTemporaryDir> m_siteDir;
    std::unique_ptr<SimSiteFixture> m_site;
    long m_login = 0;

    // The site, with the analyser's entry edited when attributes are given.
    void StartSite(const QString& attributes = QString())
    {
        QString path;
        if (!attributes.isEmpty()) {
            m_siteDir = std::make_unique<QTemporaryDir>();
            // The address and port pair is the search text that finds the analyser's entry. The
            // replacement repeats it and adds the attributes after a space, so eventCaps="none"
            // becomes one more attribute of the same element.
            const QString entry = QStringLiteral("address=\"192.168.1.90\" port=\"37777\"");
            path = AnalyserSiteCopy(*m_siteDir, {{entry, entry + QLatin1Char(' ') + attributes}});
            QVERIFY(!path.isEmpty());
        }
        m_site = std::make_unique<SimSiteFixture>(path);
        QVERIFY(m_site->Loaded());
        m_login = Login(RealTimeAnalyserAddress());
        QVERIFY(m_login > 0);
    }

private slots:
    // QSignalSpy can keep the argument of IvsConfigResult once its type is known to the
    // meta-object system; the cases later take it out of the spy as an IvsSettingResult.
    void initTestCase() { qRegisterMetaType<IvsSettingResult>("IvsSettingResult"); }

    void init()
    {
        // The site keeps what devices were given in the configuration folder: a fresh one per case.
        m_configDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_configDir->isValid());
        qputenv("KORVANE_CONFIG_DIR", m_configDir->path().toUtf8());
    }

    void cleanup()
    {
        // QtTest also runs cleanup after a failed case, possibly one that never logged in, hence
        // the condition. The logout goes out while the site is still there to take it; the site
        // then goes before the folders.
        if (m_login > 0)
            NetSdk_Logout(m_login);
        // One test object serves all the cases, so a handle left here would be logged out again
        // after a later case that failed before its own login.
        m_login = 0;
        m_site.reset();
        m_siteDir.reset();
        m_configDir.reset();
    }

    // The short alarm-linkage form widened: the message option follows the alarm outputs, nothing past the
    // short form is offered, so no voice files are read.
    void LoadWidensTheShortAlarmCaps()
    {
        StartSite();
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 0));
        Editor e(m_login, 0);
        QVERIFY(e.widget.CheckUI());
        QVERIFY(e.widget.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(e.Load());
        QVERIFY2(e.watch.Messages().isEmpty(), qPrintable(e.watch.Messages().join('|')));
        QCOMPARE(e.SceneKeys(), QStringList({"Normal", "ATM", "FaceDetection", "Prison", "Indoor"}));
        QCOMPARE(e.Scenes()->currentData().toString(), QString::fromLocal8Bit(stored.global->szSceneType));

        const AlarmMessageCaps& caps = e.widget.AlarmCaps();
        // Without this check the next comparison would also pass with both words at 0.
        QVERIFY(caps.words[kIvsCapsAlarmOut] != 0);
        QCOMPARE(caps.words[kIvsCapsMessage], caps.words[kIvsCapsAlarmOut]);
        QCOMPARE(caps.words[kIvsCapsVoice], 0);
        // Runs over the words that the full form has beyond the short one. The message word is
        // left out, because widening has given it the alarm output value, which is not 0.
        for (int word = kIvsEventHandlerShortWords; word < kIvsEventHandlerFullWords; ++word)
            if (word != kIvsCapsMessage)
                QCOMPARE(caps.words[word], 0);
        QVERIFY(e.widget.VoiceFiles().isEmpty());

        // Neither import nor export, whatever the form holds.
        for (const char* name : {"m_btnImportConfiguration", "m_btnExportConfiguration"}) {
            auto* button = e.Child<QPushButton>(name);
            QVERIFY(button);
            QVERIFY(!button->isVisible());
        }
    }

    // A device that lists "Normal", "VideoDiagnosis", "ATM" and answers only the full alarm-linkage form.
    void SceneListStopsAtDiagnosisAndFullCapsReadVoiceFiles()
    {
        StartSite(QStringLiteral("ivsScenes=\"Normal,VideoDiagnosis,ATM\" eventCaps=\"full\""));
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        // "ATM" comes after "VideoDiagnosis" in the device's list and is lost with it: of three
        // scenes the chooser keeps one.
        QCOMPARE(e.SceneKeys(), QStringList({"Normal"}));
        QCOMPARE(e.widget.AlarmCaps().words[kIvsCapsVoice], 1);
        QVERIFY(!e.widget.VoiceFiles().isEmpty());
        // The diagnosis scene is refused although the device lists it, "Prison" is one this device
        // does not list. "ATM" is accepted although the chooser does not offer it, so a true
        // answer here does not mean that the scene can be chosen.
        QVERIFY(!e.widget.SelectSceneCaps(QStringLiteral("VideoDiagnosis")));
        QVERIFY(!e.widget.SelectSceneCaps(QStringLiteral("Prison")));
        QVERIFY(e.widget.SelectSceneCaps(QStringLiteral("ATM")));
    }

    // Neither alarm-linkage form answered: the load goes on with the time sections alone, reading neither the
    // split capabilities nor voice files.
    void UnansweredAlarmCapsKeepOnlyTheTimeSections()
    {
        StartSite(QStringLiteral("eventCaps=\"none\""));
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        QVERIFY2(e.watch.Messages().isEmpty(), qPrintable(e.watch.Messages().join('|')));
        const AlarmMessageCaps& caps = e.widget.AlarmCaps();
        QCOMPARE(caps.words[kIvsCapsTimeSection], 1);
        // Starts at 1 because word 0 is the time section word just checked, the one that stays
        // set.
        for (int word = 1; word < kIvsEventHandlerFullWords; ++word)
            QCOMPARE(caps.words[word], 0);
        QVERIFY(e.widget.VoiceFiles().isEmpty());
    }

    // An answer that arrives but cannot be used ends the load with a message, whereas no answer at
    // all, as in the case above, lets it go on with fewer capabilities.
    void GarbledAlarmCapsFailTheLoad()
    {
        StartSite(QStringLiteral("eventCaps=\"garbled\""));
        Editor e(m_login, 0);
        e.widget.ReloadChannel();
        QVERIFY(QTest::qWaitFor([&e] { return !e.widget.IsLoading() && !e.watch.Messages().isEmpty(); }, KorvaneTest::WaitMs(10000)));
        QVERIFY2(e.watch.Messages().first().contains(QLatin1String("alarm message capability set")),
                 qPrintable(e.watch.Messages().join('|')));
    }

    // The channel already holds the diagnosis scene when the editor opens. The load then fails at
    // that scene's capabilities and does not fall back to "Normal", although the device lists it.
    void StoredDiagnosisSceneFailsTheLoad()
    {
        StartSite(QStringLiteral("ivsScenes=\"Normal,VideoDiagnosis,ATM\""));
        ChannelRecords stored;
        QVERIFY(stored.Read(m_login, 0));
        std::strcpy(stored.global->szSceneType, "VideoDiagnosis");
        QVERIFY(stored.WriteGlobal(m_login, 0));
        Editor e(m_login, 0);
        e.widget.ReloadChannel();
        QVERIFY(QTest::qWaitFor([&e] { return !e.widget.IsLoading() && !e.watch.Messages().isEmpty(); }, KorvaneTest::WaitMs(10000)));
        QVERIFY2(e.watch.Messages().first().contains(QLatin1String("current scene capability set")),
                 qPrintable(e.watch.Messages().join('|')));
    }

    // Choosing "ATM" shows the ATM page with its default rules; Back leaves the device as it was.
    void AtmSceneChosenThenBackWritesNothing()
    {
        StartSite();
        // Snapshot taken before the editor is made, so a write during the load, the scene change
        // or Back would show in the comparison at the end.
        ChannelRecords before;
        QVERIFY(before.Read(m_login, 0));
        Editor e(m_login, 0);
        QVERIFY(e.Load());
        e.ChooseScene("ATM");
        QCOMPARE(e.CurrentPage(), static_cast<QWidget*>(e.widget.ATMPage()));
        QVERIFY(e.widget.ATMPage()->CrossRule());
        QVERIFY(e.widget.ATMPage()->PasteRule());
        QCOMPARE(QByteArray(e.widget.GlobalConfig()->szSceneType), QByteArray("ATM"));
        QCOMPARE(e.widget.GlobalConfig()->nJitter, 10);
        QCOMPARE(e.widget.ModuleConfig()->nModuleCount, 1);
        QCOMPARE(int(e.widget.ModuleConfig()->modules[0].bAntiDisturbance), 1);
        QCOMPARE(e.widget.RuleConfig()->buffer, IvsBufferId(0));

        QSignalSpy results(&e.widget, &QIIvsBaseConfigWidget::IvsConfigResult);
        QTest::mouseClick(e.Child<QPushButton>("m_btnBack"), Qt::LeftButton);
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().first().value<IvsSettingResult>(), IvsResultBack);
        ChannelRecords after;
        QVERIFY(after.Read(m_login, 0));
        QCOMPARE(after.texts, before.texts);
    }

    // The ATM scene drawn and saved: the device keeps the scene, the regions and the two rules, and the next
    // load shows them on the ATM page.
    void AtmSceneSavedAndReloaded()
    {
        StartSite();
        QList<QPoint> detectPoints;
        {
            Editor e(m_login, 0);
            QVERIFY(e.Load());
            e.ChooseScene("ATM");
            QATMConfigWidget* atm = e.widget.ATMPage();
            auto* detect = atm->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Detect"));
            // The Add button is clicked ahead of the drawing, first for the detection region and
            // then for the card region: both are drawn on one canvas through one operator, so the
            // button decides which comes next.
            QTest::mouseClick(atm->findChild<QPushButton*>(QStringLiteral("m_btnAddDetect")), Qt::LeftButton);
            normalpage::DrawPolygon(detect, atm->GetDetectOperator(), normalpage::Square(QPoint(350, 290), 200));
            QTest::mouseClick(atm->findChild<QPushButton*>(QStringLiteral("m_btnAddCard")), Qt::LeftButton);
            normalpage::DrawPolygon(detect, atm->GetDetectOperator(), normalpage::Square(QPoint(330, 300), 30));
            // Brings up the second tab before the cross controls are used, as simulated mouse
            // events are meant for widgets that are shown.
            atm->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"))->setCurrentIndex(1);
            // Choosing the scene has already supplied a cross rule, so its region is cleared
            // before another is drawn.
            QTest::mouseClick(atm->findChild<QPushButton*>(QStringLiteral("m_btnClearCross")), Qt::LeftButton);
            normalpage::DrawPolygon(atm->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Cross")),
                                    atm->GetCrossOperator(), normalpage::Square(QPoint(300, 260), 80));

            QSignalSpy results(&e.widget, &QIIvsBaseConfigWidget::IvsConfigResult);
            e.watch.ClearMessages();
            QTest::mouseClick(e.Child<QPushButton>("m_btnSave"), Qt::LeftButton);
            QVERIFY2(QTest::qWaitFor([&results] { return results.count() == 1; }, KorvaneTest::WaitMs(10000)),
                     qPrintable(e.watch.Messages().join('|')));
            QCOMPARE(results.first().first().value<IvsSettingResult>(), IvsResultSaveOk);
            const IvsPolygon& region = e.widget.ModuleConfig()->modules[0].detectRegion;
            for (int i = 0; i < region.nPointCount; ++i)
                detectPoints << QPoint(region.points[i].nX, region.points[i].nY);
        }

        ChannelRecords after;
        QVERIFY(after.Read(m_login, 0));
        QCOMPARE(QByteArray(after.global->szSceneType), QByteArray("ATM"));
        const IvsAnalyseModuleEntry& entry = after.module->modules[0];
        QCOMPARE(entry.detectRegion.nPointCount, 4);
        QCOMPARE(entry.nSpecialRegionCount, 1);
        QCOMPARE(entry.specialRegions[0].nType, int(QATMConfigWidget::kCodeCard));
        // Two rules are stored although one was drawn: the paste rule comes from the defaults
        // given with the scene.
        const QList<NormalRuleEntry> rules = ReadRuleEntries(&after.rules);
        QCOMPARE(rules.size(), 2);
        QCOMPARE(rules[0].nRuleType, 3);
        QCOMPARE(rules[1].nRuleType, 4);

        Editor again(m_login, 0);
        QVERIFY(again.Load());
        QCOMPARE(again.Scenes()->currentData().toString(), QStringLiteral("ATM"));
        QCOMPARE(again.CurrentPage(), static_cast<QWidget*>(again.widget.ATMPage()));
        QVERIFY(again.widget.ATMPage()->DetectRegion());
        QVERIFY(again.widget.ATMPage()->CardRegion());
        // Filled from what the page shows and not from the loaded configuration, so the points
        // have gone from the device to the canvas and back.
        IvsAnalyseModule module;
        again.widget.ATMPage()->GetModuleConfigFromUI(&module);
        for (int i = 0; i < detectPoints.size(); ++i) {
            // Conversion to canvas pixels and back can round, so a coordinate may be off by one:
            // 4000 read back as 3999 or 4001 passes, 4002 does not.
            QVERIFY(qAbs(module.modules[0].detectRegion.points[i].nX - detectPoints[i].x()) <= 1);
            QVERIFY(qAbs(module.modules[0].detectRegion.points[i].nY - detectPoints[i].y()) <= 1);
        }
    }
};

QTEST_MAIN(TestIvsAtmConfigWidget)
#include "tst_ivsatmconfigwidget.moc"
