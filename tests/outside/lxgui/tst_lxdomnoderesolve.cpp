#include <QtTest>

#include "lxgui/lxdir.h"
#include "lxgui/lxdomnoderesolve.h"
#include "lxgui/lxfile.h"
#include "lxgui/lxskin.h"
#include "support/testfiles.h"

class TestLXDomNodeResolve : public QObject
{
    Q_OBJECT
private slots:
    void walksPluginXml();
    void brokenOrMissingFileDoesNotLoad_data();
    void brokenOrMissingFileDoesNotLoad();
    void readAllConcatenatesFilesInOrder();
    void currentPathAndSkin();

private:
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        TestFiles::WriteAll(path, bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

void TestLXDomNodeResolve::walksPluginXml()
{
    const QString path = WriteFile(QStringLiteral("Plugin.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- plug-ins -->\n"
        "<Plugins>\n"
        "  <UIPlugin>\n"
        "    <Item id=\"1\" name=\"plugins/libAlarmHostUI.so\" type=\"5\" start=\"1\"/>\n"
        "    <!-- a comment between items -->\n"
        "    <Other id=\"2\" name=\"plugins/报警.so\"/>\n"
        "  </UIPlugin>\n"
        "  <LogicalPlugin><Item id=\"7\" name=\"plugins/libLogic.so\" type=\"3\"/></LogicalPlugin>\n"
        "</Plugins>\n");
    LXGUI::LXDomNodeResolve root;
    QVERIFY(root.LoadXML(path));
    QCOMPARE(root.GetNodeName(), std::string("Plugins"));
    QCOMPARE(root.GetChildNodeCount(), 2);

    const LXGUI::LXDomNodeResolve ui = root.GetChild(0);
    QCOMPARE(ui.GetNodeName(), std::string("UIPlugin"));
    QCOMPARE(ui.GetChildNodeCount(), 2); // the comment is not a child
    const LXGUI::LXDomNodeResolve first = ui.GetChild(0);
    QCOMPARE(first.GetAttribute("name", ""), std::string("plugins/libAlarmHostUI.so"));
    QCOMPARE(first.GetAttribute("type", "0"), std::string("5"));
    QCOMPARE(first.GetAttribute("missing", "dflt"), std::string("dflt"));
    const LXGUI::LXDomNodeResolve second = ui.GetChild(1);
    QCOMPARE(second.GetNodeName(), std::string("Other"));
    QCOMPARE(second.GetAttribute(QStringLiteral("name"), QString()), QStringLiteral("plugins/报警.so"));
    QCOMPARE(second.GetAttribute(QStringLiteral("start"), QStringLiteral("absent")), QStringLiteral("absent"));

    QCOMPARE(root.GetChild(1).GetChild(0).GetAttribute("id", ""), std::string("7"));
    // Out of range: a null node that answers with nothing.
    const LXGUI::LXDomNodeResolve none = root.GetChild(5);
    QVERIFY(none.IsNull());
    QCOMPARE(none.GetChildNodeCount(), 0);
    QCOMPARE(none.GetAttribute("id", "d"), std::string("d"));
    QVERIFY(root.GetChild(-1).IsNull());
}

void TestLXDomNodeResolve::brokenOrMissingFileDoesNotLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("none.xml"));
    QTest::newRow("cut short") << WriteFile(QStringLiteral("cut.xml"), "<Plugins><UIPlugin><Item id=\"1\"");
    QTest::newRow("two roots") << WriteFile(QStringLiteral("two.xml"), "<A/><B/>");
    QTest::newRow("empty") << WriteFile(QStringLiteral("empty.xml"), "");
}

void TestLXDomNodeResolve::brokenOrMissingFileDoesNotLoad()
{
    QFETCH(QString, path);
    LXGUI::LXDomNodeResolve root;
    QVERIFY(!root.LoadXML(path));
    QVERIFY(root.IsNull());
    QCOMPARE(root.GetChildNodeCount(), 0);
}

void TestLXDomNodeResolve::readAllConcatenatesFilesInOrder()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("CSS"));
    WriteFile(QStringLiteral("CSS/a.css"), "QWidget{color:red}");
    WriteFile(QStringLiteral("CSS/b.css"), "QLabel{color:blue}\n");
    const QByteArray all = LXGUI::LXFile::ReadAll({QStringLiteral("b.css"), QStringLiteral("missing.css"), QStringLiteral("a.css")},
                                                  m_dir.filePath(QStringLiteral("CSS")));
    QCOMPARE(all, QByteArray("QLabel{color:blue}\nQWidget{color:red}\n"));
    QCOMPARE(LXGUI::LXFile::ReadAll({}, m_dir.path()), QByteArray());
}

void TestLXDomNodeResolve::currentPathAndSkin()
{
    QCOMPARE(LXGUI::LXDir::GetCurrentPath(), QCoreApplication::applicationDirPath());
    LXGUI::LXDir::SetCurrentPath(m_dir.path() + QStringLiteral("/"));
    QCOMPARE(LXGUI::LXDir::GetCurrentPath(), m_dir.path());
    LXGUI::SetSkinVersion(QStringLiteral("DustyBlue"));
    QCOMPARE(LXGUI::GetSkinVersion(), QStringLiteral("DustyBlue"));
    QCOMPARE(LXGUI::GetSkinPath(), m_dir.path() + QStringLiteral("/Skin/DustyBlue"));
}

QTEST_GUILESS_MAIN(TestLXDomNodeResolve)
#include "tst_lxdomnoderesolve.moc"
