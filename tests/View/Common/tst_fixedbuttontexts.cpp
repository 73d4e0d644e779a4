// Small dialogs whose buttons the forms give a fixed width, under the client's style sheet as the program
// runs them: its padding leaves less room for a text than the width the form names, so each button grows
// to its whole text ("Cancel" read "Can…").
#include <functional>
#include <memory>

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "LocalNvr/qchannelcopyto.h"
#include "PlayBackCtrl/DownLoad/qdownloadsetting.h"
#include "RealPlayCtrl/TaskEdit/qtimeandstreameditor.h"
#include "VideoWall/addplandlg.h"
#include "VideoWall/planmanager.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"
#include "support/wholetext.h"

// Lets the factory functions travel in a QVariant, which the test table needs for addColumn and
// QFETCH. It must stand at global scope, before its first use.
Q_DECLARE_METATYPE(std::function<QWidget*()>)

class TestFixedButtonTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void buttonsShowTheirWholeTexts_data();
    void buttonsShowTheirWholeTexts();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    // Owned here because the wall plan dialog is given only a plain pointer, so the manager has to
    // outlive every dialog.
    std::unique_ptr<PlanManager> m_plans;
};

void TestFixedButtonTexts::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    // Must come before the sheet is read, as its path is relative to the program folder.
    m_env->UseAsProgramFolder();
    // The program sets its style sheet on the application before any window exists.
    const QString sheet = QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css")));
    // An empty or wrong sheet would leave the buttons unstyled and the test would prove nothing,
    // so it stops here.
    QVERIFY(sheet.contains(QLatin1String("QPushButton")));
    qApp->setStyleSheet(sheet);
    m_plans.reset(new PlanManager);
}

void TestFixedButtonTexts::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
    // The manager goes before the environment it was created in.
    m_plans.reset();
    m_env.reset();
}

void TestFixedButtonTexts::buttonsShowTheirWholeTexts_data()
{
    QTest::addColumn<std::function<QWidget*()>>("make");
    QTest::addColumn<QStringList>("buttons");
    // The rows hold functions, not dialogs, so each dialog is made only when its row runs, after
    // the style sheet is set.
    QTest::newRow("new wall plan") << std::function<QWidget*()>([this] { return new AddPlanDlg(m_plans.get(), 1); })
                                   << QStringList{"m_btnCancel"};
    QTest::newRow("task time and stream") << std::function<QWidget*()>([] { return new QTimeAndStreamEditor(nullptr); })
                                          << QStringList{"btnOK", "btnCancel"};
    QTest::newRow("record plan copy") << std::function<QWidget*()>([] { return new QChannelCopyTo(nullptr); })
                                      << QStringList{"btnOK", "btnCancel"};
    QTest::newRow("download settings") << std::function<QWidget*()>([] { return new QDownloadSetting(nullptr); })
                                       << QStringList{"btnPath", "btnOK", "btnCancel"};
}

void TestFixedButtonTexts::buttonsShowTheirWholeTexts()
{
    QFETCH(std::function<QWidget*()>, make);
    QFETCH(QStringList, buttons);
    // Owning the dialog here deletes it even when a failed check leaves the function early.
    std::unique_ptr<QWidget> dialog(make());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    for (const QString& name : buttons) {
        // Finds the button by its object name, so renaming it in the form breaks the row.
        auto* button = dialog->findChild<QPushButton*>(name);
        QVERIFY2(button != nullptr, qPrintable(name));
        QVERIFY2(button->isVisible(), qPrintable(name));
        // Tried repeatedly, because a button may reach its final width only after later layout
        // events. On failure the message gives its text and width.
        QTRY_VERIFY2(ShowsWholeText(button), qPrintable(QStringLiteral("%1: \"%2\" in %3 px")
                                                            .arg(name, button->text())
                                                            .arg(button->width())));
    }
}

QTEST_MAIN(TestFixedButtonTexts)
#include "tst_fixedbuttontexts.moc"
