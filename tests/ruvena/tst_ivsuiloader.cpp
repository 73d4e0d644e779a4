// The run-time form loader: files from the form directory, the library's classes by exact name, Qt's
// classes for every other name.
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "Dialogs/qtimesettingwidget.h"
#include "Pages/qatmconfigwidget.h"
#include "Pages/qfaceconfigwidget.h"
#include "Pages/qnormalconfigwidget.h"
#include "Traffic/qlaneparamconfigwidget.h"
#include "Vudeve/qcheckcombobox.h"
#include "Vudeve/qivsmessagebox.h"
#include "Vudeve/qivsuiloader.h"
#include "Vudeve/qtooltipslider.h"
#include "ruvena/ruvenaforms.h"

namespace {
// Wraps layout items in a complete form: the root is a plain QWidget named m_wRoot with a vertical
// layout. The children go in as raw XML, so they must be whole item elements such as Child()
// returns; several are simply concatenated.
QByteArray FormWith(const QByteArray& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>Form</class>\n"
           " <widget class=\"QWidget\" name=\"m_wRoot\">\n  <layout class=\"QVBoxLayout\" name=\"m_vLayout\">\n"
           + children + "  </layout>\n </widget>\n</ui>\n";
}

// One layout item holding an empty widget. Both arguments are pasted in unescaped, so they must be
// plain identifiers.
QByteArray Child(const QByteArray& className, const QByteArray& name)
{
    return "   <item><widget class=\"" + className + "\" name=\"" + name + "\"/></item>\n";
}
} // namespace

// Qt Test runs the private slots in declaration order on a single object, so the directory and its
// files outlive each test. Write() sits under plain private to keep it from being run as a test.
class TestIvsUiLoader : public QObject
{
    Q_OBJECT

private:
    void Write(const QString& name, const QByteArray& text)
    {
        // WriteOnly truncates, so a data row that reuses a name replaces the earlier form. The
        // file is flushed and closed when it goes out of scope, before a loader reads it.
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_dir;

private slots:
    void LoadsFromTheFormDirectory()
    {
        Write(QStringLiteral("Plain.ui"), FormWith(Child("QLabel", "m_labHint")));
        Write(QStringLiteral("Broken.ui"), "this is no form");
        // Owns the loaded root through Qt's parent link, so the tests never delete it themselves.
        QWidget parent;
        QIvsUiLoader loader;
        QCOMPARE(loader.LoadUiFile(QStringLiteral("Plain.ui"), &parent), nullptr); // no directory yet
        loader.SetUiPath(m_dir.path());
        QCOMPARE(loader.LoadUiFile(QStringLiteral("Missing.ui"), &parent), nullptr);
        // Unlike Missing.ui this file exists, so the null comes from parsing and not from the
        // lookup.
        QCOMPARE(loader.LoadUiFile(QStringLiteral("Broken.ui"), &parent), nullptr);

        QWidget* root = loader.LoadUiFile(QStringLiteral("Plain.ui"), &parent);
        QVERIFY(root);
        QCOMPARE(root->parent(), &parent);
        QCOMPARE(root->objectName(), QStringLiteral("m_wRoot"));
        QVERIFY(root->findChild<QLabel*>(QStringLiteral("m_labHint")));
    }

    // An empty builtAs means that no widget may be built for the class name.
    void BuildsLibraryClassesByExactName_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QByteArray>("builtAs");
        QTest::newRow("check combo") << QByteArray("QCheckComboBox") << QByteArray("QCheckComboBox");
        QTest::newRow("tooltip slider") << QByteArray("QToolTipSlider") << QByteArray("QToolTipSlider");
        QTest::newRow("ATM page") << QByteArray("QATMConfigWidget") << QByteArray("QATMConfigWidget");
        QTest::newRow("face page") << QByteArray("QFaceConfigWidget") << QByteArray("QFaceConfigWidget");
        for (const char* name : {"QDrawWidget", "QPTZDrawWidget", "QTimeSectionsBar", "QTimeSettingWidget",
                                 "QRuleParamConfigWidget", "QAlarmMessageWidget", "QObjectFilterWidget",
                                 "QNormalConfigWidget", "QLaneParamConfigWidget"})
            QTest::newRow(name) << QByteArray(name) << QByteArray(name);
        QTest::newRow("Qt class goes to Qt") << QByteArray("QComboBox") << QByteArray("QComboBox");
        // Differs from QCheckComboBox only in the lower-case b, so a lookup that ignored case
        // would build the library's class and fail this row.
        QTest::newRow("name is case-sensitive") << QByteArray("QCheckCombobox") << QByteArray();
    }

    void BuildsLibraryClassesByExactName()
    {
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, builtAs);
        Write(QStringLiteral("Classes.ui"), FormWith(Child(className, "m_wChild")));
        QWidget parent;
        QIvsUiLoader loader;
        loader.SetUiPath(m_dir.path());
        // Must be set up before the load that emits the warning. It also demands the warning: the
        // test fails if no matching message arrives.
        if (builtAs.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QCheckCombobox")));
        QWidget* root = loader.LoadUiFile(QStringLiteral("Classes.ui"), &parent);
        QVERIFY(root);
        QWidget* child = root->findChild<QWidget*>(QStringLiteral("m_wChild"));
        if (builtAs.isEmpty()) {
            QVERIFY(!child);
            return;
        }
        QVERIFY(child);
        // findChild accepts any QWidget here, so the class name is what tells the requested class
        // from a base class built in its place.
        QCOMPARE(QByteArray(child->metaObject()->className()), builtAs);
        // A layout is no widget, so an item inside it has the form's root as its parent.
        QCOMPARE(child->parentWidget(), root);
    }

    // The general editor's form names the scene pages; each comes with its own form from the same folder.
    void ShippedEditorFormBuildsItsPagesWithTheirForms()
    {
        QWidget parent;
        QIvsUiLoader loader;
        loader.SetUiPath(RuvenaFormsDir());
        QWidget* root = loader.LoadUiFile(QStringLiteral("QIvsConfigWidget.ui"), &parent);
        QVERIFY(root);
        // The typed search yields null if the name exists but was built as another class, such as
        // a plain QWidget.
        auto* normal = root->findChild<QNormalConfigWidget*>(QStringLiteral("m_wNormalConfigPage"));
        auto* atm = root->findChild<QATMConfigWidget*>(QStringLiteral("m_wATMConfigPage"));
        auto* face = root->findChild<QFaceConfigWidget*>(QStringLiteral("m_wFaceConfigPage"));
        QVERIFY(normal && atm && face);
        QVERIFY(normal->CheckUI());
        QVERIFY(atm->CheckUI());
        QVERIFY(face->CheckUI());
    }

    // Pages that a form names load their own forms from the loader's folder as they are built.
    void PagesComeWithTheirOwnForms()
    {
        // The loader gets only one folder, so the pages' shipped forms are copied next to the
        // Pages.ui written below.
        for (const char* form : {"QTimeSettingWidget.ui", "QLaneParamConfigWidget.ui"}) {
            QFile shipped(RuvenaFormsDir() + QLatin1Char('/') + QLatin1String(form));
            QVERIFY(shipped.open(QIODevice::ReadOnly));
            Write(QLatin1String(form), shipped.readAll());
        }
        Write(QStringLiteral("Pages.ui"), FormWith(Child("QTimeSettingWidget", "m_wTime")
                                                   + Child("QLaneParamConfigWidget", "m_wLane")));
        QWidget parent;
        QIvsUiLoader loader;
        loader.SetUiPath(m_dir.path());
        QWidget* root = loader.LoadUiFile(QStringLiteral("Pages.ui"), &parent);
        QVERIFY(root);
        auto* time = root->findChild<QTimeSettingWidget*>(QStringLiteral("m_wTime"));
        auto* lane = root->findChild<QLaneParamConfigWidget*>(QStringLiteral("m_wLane"));
        QVERIFY(time && lane);
        // Pages.ui gives the pages no content, so a loaded form can only be the page's own.
        QVERIFY(time->IsFormLoaded());
        QVERIFY(lane->IsFormLoaded());
    }

    void ShippedMessageBoxFormIsComplete()
    {
        QIvsMessageBox box;
        QVERIFY(box.LoadUI(RuvenaFormsDir()));
        QVERIFY(box.IsFormLoaded());
    }
};

// Supplies the application object that widgets need. The moc include after it is required because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestIvsUiLoader)
#include "tst_ivsuiloader.moc"
