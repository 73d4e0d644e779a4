#include <QtTest>

#include "PluginManager/ctalpluginlogical.h"
#include "PluginManager/qpluginmanager.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
QStringList g_events;
}

// The test plug-ins report every call they receive here (they find it by name in the program).
extern "C" __attribute__((visibility("default"))) void KorvaneTestPluginEvent(const char* text)
{
    g_events << QString::fromUtf8(text);
}

class TestPluginManager : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KorvaneTestEnv> m_env;

    QString ProgramDir() const { return m_env->ProgramDir(); }

    // Copies a built test plug-in into the program folder as lib<id>.so (relative path returned).
    QString AddPlugin(const char* built, const QString& id, const QString& folder = QStringLiteral("plugins"))
    {
        const QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/lib%1.so").arg(QLatin1String(built));
        const QString relative = folder + QStringLiteral("/lib%1.so").arg(id);
        QDir().mkpath(ProgramDir() + QLatin1Char('/') + folder);
        if (!QFile::copy(source, ProgramDir() + QLatin1Char('/') + relative))
            qWarning("cannot copy %s", qPrintable(source));
        return relative;
    }
    QString AddLogical(const QString& id) { return AddPlugin("testplugin_pmlogical", id); }
    QString AddUI(const QString& id) { return AddPlugin("testplugin_pmui", id); }

    void WritePluginXml(const QByteArray& content)
    {
        TestFiles::WriteAll(ProgramDir() + QStringLiteral("/Plugin.xml"), content);
    }

    static QStringList Names(const QList<LXPluginAPI::IClientLogicalPluginAPI*>& plugins)
    {
        QStringList names;
        for (auto* plugin : plugins)
            names << QString::fromStdString(plugin->GetName());
        return names;
    }
    static QStringList EventsOf(const QString& id)
    {
        return g_events.filter(QRegularExpression(QStringLiteral("^%1:").arg(id)));
    }

private slots:
    void initTestCase()
    {
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/libtestplugin_pmlogical.so");
        QVERIFY2(QFileInfo::exists(built), "the test plug-ins are built with the tests");
    }
    void init()
    {
        m_env = std::make_unique<KorvaneTestEnv>();
        g_events.clear();
    }
    void cleanup() { m_env.reset(); }

    void withoutPluginXmlOnlyTheBuiltInPlugin_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("broken") << QByteArray("<Plugins><LogicalPlugin><Item id=");
    }
    void withoutPluginXmlOnlyTheBuiltInPlugin()
    {
        QFETCH(QByteArray, xml);
        if (!xml.isEmpty())
            WritePluginXml(xml);
        QPluginManager manager(TalClientApp(), ProgramDir());
        QVERIFY(manager.Start());
        QList<LXPluginAPI::IClientLogicalPluginAPI*> logical;
        manager.GetLogicalPlugins(logical);
        QCOMPARE(Names(logical), QStringList{QStringLiteral("TalPluginLogical")});
        for (const char* name : {"AlarmHostUI", "AttendanceUI", "TargetDetectUI", "FaceDetectUI"})
            QVERIFY(!manager.FindUIPlugin(name));
        QCOMPARE(manager.GetUIPluginCount(), 0);
        auto* table = manager.FindResource("TalPluginManager");
        QVERIFY(table);
        QCOMPARE(table->GetOwnerName(), std::string("TalPluginLogical"));
        manager.StopUIPlugins();
        manager.Stop();
        manager.GetLogicalPlugins(logical);
        QVERIFY(logical.isEmpty());
    }

    void loadsInitialisesAndStopsInOrder()
    {
        const QString a = AddLogical(QStringLiteral("LogicA"));
        const QString b = AddLogical(QStringLiteral("LogicB"));
        const QString same1 = AddUI(QStringLiteral("Same_1"));
        const QString same2 = AddUI(QStringLiteral("Same_2"));
        const QString failing = AddUI(QStringLiteral("Other_FailInit"));
        WritePluginXml(QStringLiteral(
                           "<Plugins>\n"
                           " <LogicalPlugin><Item id=\"1\" name=\"%1\"/><Item id=\"2\" name=\"%2\" type=\"5\" start=\"1\"/></LogicalPlugin>\n"
                           " <Ignored><Item id=\"x\" name=\"%1\"/></Ignored>\n"
                           " <UIPlugin>\n"
                           "  <Item id=\"u1\" name=\"%3\" type=\"3\" start=\"1\"/>\n"
                           "  <Any id=\"u2\" name=\"plugins/libMissing.so\" start=\"1\"/>\n"
                           "  <Item id=\"u3\" name=\"%4\" type=\"x\" start=\"0\"/>\n"
                           "  <Item id=\"u4\" name=\"%5\" start=\"7\"/>\n"
                           " </UIPlugin>\n"
                           "</Plugins>\n")
                           .arg(a, b, same1, same2, failing)
                           .toUtf8());
        QPluginManager manager(TalClientApp(), ProgramDir());
        QVERIFY(manager.Start());

        QList<LXPluginAPI::IClientLogicalPluginAPI*> logical;
        manager.GetLogicalPlugins(logical);
        QCOMPARE(Names(logical), (QStringList{"TalPluginLogical", "LogicA", "LogicB"}));
        QCOMPARE(manager.FindLogicalPlugin("LogicB"), logical.at(2));
        // A gets B's resource as it is before B's Init (none yet); B gets A's after A's Init.
        QCOMPARE(EventsOf("LogicA"), (QStringList{"LogicA:AddResource:TalPluginManager", "LogicA:AddResource:null", "LogicA:Init"}));
        QCOMPARE(EventsOf("LogicB"), (QStringList{"LogicB:AddResource:TalPluginManager", "LogicB:AddResource:LogicARes", "LogicB:Init"}));
        QCOMPARE(manager.FindResource("LogicBRes"), logical.at(2)->GetResource());

        QList<UIPluginGroup> groups;
        manager.GetUIPluginGroups(groups);
        QCOMPARE(groups.size(), 4);
        QCOMPARE(groups.at(0).size(), 1);
        QCOMPARE(groups.at(1).size(), 0); // its library was missing
        QCOMPARE(manager.GetUIPluginCount(), 3);
        QCOMPARE(groups.at(0).at(0).type, 3);
        QCOMPARE(groups.at(2).at(0).type, 0);
        QList<PluginConfigGroup> configs;
        manager.GetUIPluginConfigs(configs);
        QCOMPARE(configs.size(), 4);
        QCOMPARE(configs.at(1).at(0).id, std::string("u2"));

        // Two plug-ins report "Same": the first listed wins.
        QCOMPARE(manager.FindUIPlugin("Same"), groups.at(0).at(0).plugin);
        QVERIFY(!manager.FindUIPlugin("same"));
        // Every UI plug-in gets every logical resource, then Init, then Start when Init succeeded,
        // whatever its start flag.
        const QStringList resources = {"AddResource:TalPluginManager", "AddResource:LogicARes", "AddResource:LogicBRes"};
        for (const QString& id : {QStringLiteral("Same_1"), QStringLiteral("Same_2")}) {
            QStringList expected;
            for (const QString& r : resources)
                expected << id + QLatin1Char(':') + r;
            expected << id + QStringLiteral(":Init") << id + QStringLiteral(":Start");
            QCOMPARE(EventsOf(id), expected);
        }
        QVERIFY(!g_events.contains(QStringLiteral("Other_FailInit:Start")));
        QCOMPARE(manager.FindUIPlugin("Other"), groups.at(3).at(0).plugin); // still listed

        QList<UIPluginGroup> startGroups;
        manager.GetStartUIPluginGroups(startGroups);
        QCOMPARE(startGroups.size(), 2);
        QCOMPARE(startGroups.at(0).at(0).plugin, groups.at(0).at(0).plugin);
        QCOMPARE(startGroups.at(1).at(0).plugin, groups.at(3).at(0).plugin);

        g_events.clear();
        manager.StopUIPlugins();
        QCOMPARE(g_events, (QStringList{"Same_1:Stop", "Same_1:UnInit", "Same_2:Stop", "Same_2:UnInit",
                                        "Other_FailInit:Stop", "Other_FailInit:UnInit"}));
        QCOMPARE(manager.GetUIPluginCount(), 0);
        manager.GetUIPluginConfigs(configs);
        QCOMPARE(configs.size(), 4);

        g_events.clear();
        manager.Stop();
        QCOMPARE(g_events, (QStringList{"LogicB:UnInit", "LogicA:UnInit", "LogicA:Delete", "LogicB:Delete"}));
    }

    void failingLogicalPluginStopsTheStart_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("initialised");
        QTest::newRow("init fails") << QStringLiteral("LogicB_FailInit") << QStringList{"LogicA", "LogicB_FailInit"};
        QTest::newRow("library missing") << QStringLiteral("plugins/libGone.so") << QStringList{};
        QTest::newRow("outside the plugins folder") << QStringLiteral("../libEvil.so") << QStringList{};
    }
    void failingLogicalPluginStopsTheStart()
    {
        QFETCH(QString, second);
        QFETCH(QStringList, initialised);
        const QString a = AddLogical(QStringLiteral("LogicA"));
        const QString c = AddLogical(QStringLiteral("LogicC"));
        if (second.startsWith(QStringLiteral("Logic")))
            second = AddLogical(second);
        else
            AddPlugin("testplugin_pmlogical", QStringLiteral("Evil"), QStringLiteral("."));
        const QString ui = AddUI(QStringLiteral("Page"));
        WritePluginXml(QStringLiteral("<P><LogicalPlugin><I id=\"1\" name=\"%1\"/><I id=\"2\" name=\"%2\"/><I id=\"3\" name=\"%3\"/>"
                                      "</LogicalPlugin><UIPlugin><I id=\"4\" name=\"%4\"/></UIPlugin></P>")
                           .arg(a, second, c, ui)
                           .toUtf8());
        QPluginManager manager(TalClientApp(), ProgramDir());
        QVERIFY(!manager.Start());
        QStringList inits;
        for (const QString& event : qAsConst(g_events)) {
            if (event.endsWith(QStringLiteral(":Init")))
                inits << event.section(QLatin1Char(':'), 0, 0);
        }
        QCOMPARE(inits, initialised);
        QVERIFY(!g_events.contains(QStringLiteral("LogicC:Init")));
        QVERIFY(EventsOf("Evil").isEmpty());
        QCOMPARE(manager.GetUIPluginCount(), 0);
        QVERIFY(!manager.FindUIPlugin("Page"));
        manager.StopUIPlugins();
        manager.Stop();
        QVERIFY(g_events.contains(QStringLiteral("LogicA:Delete")));
    }

    void pluginPathMustStayInThePluginsFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("inside") << "plugins/libGood.so" << true;
        QTest::newRow("backslashes") << "plugins\\libGood.so" << true;
        QTest::newRow("absolute inside") << "@/plugins/libGood.so" << true;
        QTest::newRow("dot-dot back in") << "plugins/../plugins/libGood.so" << false;
        QTest::newRow("dot-dot out") << "plugins/../libOutside.so" << false;
        QTest::newRow("program folder") << "libOutside.so" << false;
        QTest::newRow("absolute outside") << "@/libOutside.so" << false;
        QTest::newRow("link leading out") << "plugins/libLink.so" << false;
        QTest::newRow("missing") << "plugins/libNone.so" << false;
        QTest::newRow("the folder itself") << "plugins" << false;
        QTest::newRow("empty") << "" << false;
    }
    void pluginPathMustStayInThePluginsFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        AddLogical(QStringLiteral("Good"));
        AddPlugin("testplugin_pmlogical", QStringLiteral("Outside"), QStringLiteral("."));
        QVERIFY(QFile::link(ProgramDir() + QStringLiteral("/libOutside.so"), ProgramDir() + QStringLiteral("/plugins/libLink.so")));
        name.replace(QLatin1Char('@'), ProgramDir());
        QPluginManager manager(TalClientApp(), ProgramDir());
        const QString path = manager.ResolvePluginPath(name.toStdString());
        QCOMPARE(!path.isEmpty(), accepted);
        if (accepted)
            QCOMPARE(path, QFileInfo(ProgramDir() + QStringLiteral("/plugins/libGood.so")).canonicalFilePath());
    }

    void builtInPluginAndResourceTable()
    {
        QTalClientApp& app = TalClientApp();
        auto* entity = reinterpret_cast<OrbSdk::IORBSDKEntity*>(0x1000);
        auto* playback = reinterpret_cast<Nexa::IPlaybackComponent*>(0x2000);
        auto* firstDownload = reinterpret_cast<Nexa::IDownloadComponent*>(0x3000);
        auto* laterDownload = reinterpret_cast<Nexa::IDownloadComponent*>(0x4000);
        app.m_pSdkEntity = entity;
        app.m_pPlaybackComponent = playback;
        app.m_pDownloadComponent = firstDownload;

        CTalPluginLogical builtIn(app);
        QVERIFY(!builtIn.GetResource());
        QVERIFY(!builtIn.AddResource(nullptr));
        QVERIFY(builtIn.Init());
        auto* table = static_cast<CTalPluginManager*>(builtIn.GetResource());
        QVERIFY(table);
        QCOMPARE(table->GetName(), std::string("TalPluginManager"));
        QVERIFY(builtIn.Init());
        QCOMPARE(static_cast<CTalPluginManager*>(builtIn.GetResource()), table); // kept

        // Copies taken at Init stay; the download component is read at each call.
        app.m_pSdkEntity = nullptr;
        app.m_pDownloadComponent = laterDownload;
        QCOMPARE(table->GetSDKEntity(), entity);
        QCOMPARE(table->GetPlaybackComponent(), playback);
        QVERIFY(!table->GetRenderComponent());
        QCOMPARE(table->GetDownloadComponent(), laterDownload);

        builtIn.UnInit();
        QVERIFY(!builtIn.GetResource());
        app.m_pPlaybackComponent = nullptr;
        app.m_pDownloadComponent = nullptr;
    }

    void takePluginConfig()
    {
        QList<PluginConfig> configs{{"a", "one", 1, true}, {"b", "two", 2, false}, {"a", "three", 3, true}};
        const PluginConfig taken = QPluginManager::TakePluginConfig(configs, "a");
        QCOMPARE(taken.name, std::string("one"));
        QCOMPARE(configs.size(), 2);
        const PluginConfig missing = QPluginManager::TakePluginConfig(configs, "zz");
        QCOMPARE(missing.id, std::string("zz"));
        QVERIFY(missing.name.empty() && missing.type == 0 && !missing.start);
        QCOMPARE(configs.size(), 2);
    }
};

QTEST_MAIN(TestPluginManager)
#include "tst_qpluginmanager.moc"
