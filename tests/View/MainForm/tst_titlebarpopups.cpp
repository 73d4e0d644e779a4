/*
 * Exercises the title bar pop-ups in a fresh test environment per test function: the help menu
 * with its about box, the system status popup with its gauges, and the clock's text. Widgets are
 * driven by simulated clicks or direct calls, and the results are read back from signals, the
 * configuration file, the log level and drawn pixels. Configuration, log level, style sheet and
 * dialog answerer are shared by the whole process, so the tests set what they depend on and put
 * shared state back afterwards. Some tests also save pictures of the widgets to the artefact
 * folder.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "System/qsystem.h"
#include "View/MainForm/aboutdlg.h"
#include "View/MainForm/helpmenu.h"
#include "View/MainForm/systemstatusmenu.h"
#include "View/MainForm/timewidget.h"
#include "facetta/cinifile.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmodalhook.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"
#include "wkl/dprintlog.h"

// The pop-ups of the main window's title bar: the help menu with the about box, and the status popup.
class TestTitleBarPopups : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuItemsReportReleasesAndHideThemselves();
    void aboutBoxAppliesAndStoresTheDebugLogSwitch();
    void aboutBoxHasEveryGlyphItShows_data();
    void aboutBoxHasEveryGlyphItShows();
    void gaugeBarFollowsTheLoad_data();
    void gaugeBarFollowsTheLoad();
    void hiddenPopupKeepsFiguresButSignalsLoad();
    void memoryGaugeShowsTheMachinesUse();
    void clockFormats();

private:
    // Opens the configuration file anew at each call, so it sees what was written to disk and not
    // the value held in memory. The default of -1 tells a missing key apart from a stored 0.
    int StoredOpenDebugLog() const;
    KorvaneTestEnv* m_env = nullptr;
};

// Runs before each test function and each data row, so no test sees the configuration written by
// an earlier one.
void TestTitleBarPopups::init()
{
    m_env = new KorvaneTestEnv;
    m_env->UseAsProgramFolder();
}

void TestTitleBarPopups::cleanup()
{
    // The answerer set in the menu test captures a local list by reference. It must be gone before
    // another dialog could call it, and cleanup runs even when a check has ended the test early.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    delete m_env;
}

int TestTitleBarPopups::StoredOpenDebugLog() const
{
    Facetta::CIniFile ini(QSystem::GetInstance()->GetSystemConfigPath());
    return ini.ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("OpenDebugLog"), -1).toInt();
}

void TestTitleBarPopups::menuItemsReportReleasesAndHideThemselves()
{
    QWidget bar;
    // The menu is a child of the bar and is deleted with it.
    auto* menu = new HelpMenu(&bar);
    QSignalSpy lock(menu, &HelpMenu::SignalLockScreen);
    {
        qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
        menu->show();
        QTest::qWait(20);
        menu->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/help_menu.png"));
        SystemStatusMenu status;
        status.show();
        status.ApplyLoads(35, 86);
        QTest::qWait(20);
        status.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/status_popup.png"));
        qApp->setStyleSheet(QString());
    }
    QSignalSpy logout(menu, &HelpMenu::SignalLoginOut);
    menu->show();
    // A bare release with the right button, with no press before it, must still count as one lock
    // request.
    QTest::mouseRelease(menu->LockItem(), Qt::RightButton, Qt::NoModifier, QPoint(200, 200));
    QTest::mouseClick(menu->SwitchItem(), Qt::LeftButton);
    QCOMPARE(lock.size(), 1);
    QCOMPARE(logout.size(), 1);
    QVERIFY(menu->isVisible()); // lock and switch leave the menu to the title bar

    QStringList titles;
    // The answerer takes the place of a user: it notes the title of the dialog it is handed and
    // returns 0 as the answer. The cast holds because the about box is the one dialog expected
    // here.
    LXGUI::LXModalHook::SetDialogAnswerer([&titles](QDialog* dialog) {
        titles << static_cast<LXGUI::LXDialog*>(dialog)->GetTitle();
        return 0;
    });
    QTest::mouseClick(menu->AboutItem(), Qt::LeftButton);
    // Comparing the whole list also proves that one click opens exactly one dialog. Unlike lock
    // and switch, the about item hides the menu itself.
    QCOMPARE(titles, QStringList{QStringLiteral("About")});
    QVERIFY(!menu->isVisible());

    QCOMPARE(HelpMenu::HelpDocumentPath(), QSystem::GetInstance()->m_AppDir + QLatin1Char('/'));
}

void TestTitleBarPopups::aboutBoxAppliesAndStoresTheDebugLogSwitch()
{
    QSystem::GetInstance()->m_SystemConfig.OpenDebugLog = true;
    // Level 4 differs from the 2 expected after opening, so the check below can pass only if the
    // about box really changed the level.
    wkl::DPrintLog::instance()->SetLevel(4);
    {
        AboutDlg about;
        qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
        about.show();
        QTest::qWait(20);
        about.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/about_box.png"));
        qApp->setStyleSheet(QString());
        QCOMPARE(about.Label("lblVersionDetail")->text(), QStringLiteral("V2.02.0"));
        QCOMPARE(about.Label("lblDetail")->text(), QStringLiteral("Korvane"));
        QVERIFY(about.OpenLogBox()->isChecked());
        QCOMPARE(wkl::DPrintLog::instance()->GetLevel(), 2); // opening applies the stored choice
        QCOMPARE(StoredOpenDebugLog(), 1);
        // Each click must change three places together: the log level, the stored value and the
        // configuration in memory. Unchecked gives level 4 and a stored 0, checked gives level 2
        // and a stored 1.
        about.OpenLogBox()->click();
        QCOMPARE(wkl::DPrintLog::instance()->GetLevel(), 4);
        QCOMPARE(StoredOpenDebugLog(), 0);
        QVERIFY(!QSystem::GetInstance()->m_SystemConfig.OpenDebugLog);
        about.OpenLogBox()->click();
        QCOMPARE(wkl::DPrintLog::instance()->GetLevel(), 2);
        QCOMPARE(StoredOpenDebugLog(), 1);
    }
    // The log is one object for the whole process, so its level is put back for the tests that
    // follow.
    wkl::DPrintLog::instance()->SetLevel(4);
}

void TestTitleBarPopups::aboutBoxHasEveryGlyphItShows_data()
{
    QTest::addColumn<bool>("translated");
    QTest::newRow("English") << true;
    QTest::newRow("source texts") << false;
}

void TestTitleBarPopups::aboutBoxHasEveryGlyphItShows()
{
    // With the English texts the client loads by default, and with the source texts alike.
    QFETCH(bool, translated);
    QTranslator english;
    // Loaded for both rows but installed for the first alone, so the second row shows the texts as
    // they stand in the source.
    QVERIFY(english.load(m_env->ProgramDir() + QStringLiteral("/Languages/orvessa_en.qm")));
    if (translated)
        QCoreApplication::installTranslator(&english);
    // Set before the box is built, because a style sheet can change the fonts that the glyph check
    // looks into.
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
    QStringList missing;
    {
        AboutDlg about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QList<QWidget*> shown = about.findChildren<QWidget*>();
        for (QWidget* widget : qAsConst(shown)) {
            QString text;
            // Labels and buttons are the widgets whose text is examined; for other widgets the
            // text stays empty and the next test skips them.
            if (auto* label = qobject_cast<QLabel*>(widget))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
            if (!widget->isVisible() || text.isEmpty())
                continue;
            const QFontMetrics metrics(widget->font());
            for (const QChar ch : qAsConst(text)) {
                // A missing character is noted with its widget, the full text and its code in four
                // hex digits, so a missing é would read U+00e9. Collecting them all lets one run
                // report every gap.
                if (!metrics.inFont(ch))
                    missing << QStringLiteral("%1 in \"%2\" (U+%3)").arg(widget->objectName(), text)
                                   .arg(ch.unicode(), 4, 16, QLatin1Char('0'));
            }
        }
    }
    // Style sheet and translator are taken back before the verdict, because a failing QVERIFY2
    // leaves the function at once.
    qApp->setStyleSheet(QString());
    QCoreApplication::removeTranslator(&english);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
}

void TestTitleBarPopups::gaugeBarFollowsTheLoad_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("height");
    QTest::addColumn<QColor>("color");
    const QColor red(230, 0, 18), yellow(250, 211, 79), green(8, 223, 28);
    QTest::newRow("80 red") << 80 << 12 << red;
    QTest::newRow("79 yellow") << 79 << 12 << yellow;
    QTest::newRow("50 yellow") << 50 << 8 << yellow;
    QTest::newRow("49 green") << 49 << 7 << green;
    QTest::newRow("3 no fill") << 3 << 0 << green;
    QTest::newRow("4 one pixel") << 4 << 1 << green;
    QTest::newRow("100 full") << 100 << 15 << red;
    QTest::newRow("above full") << 130 << 15 << red;
    QTest::newRow("negative") << -5 << 0 << green;
}

void TestTitleBarPopups::gaugeBarFollowsTheLoad()
{
    QFETCH(int, value);
    QFETCH(int, height);
    QFETCH(QColor, color);
    QCOMPARE(StatusLabel::FillHeight(value), height);
    QCOMPARE(StatusLabel::FillColor(value), color);
    StatusLabel gauge(QStringLiteral("CPU"));
    gauge.resize(108, 35);
    gauge.SetValue(value);
    // The text is not limited as the bar is: 130 fills 15 pixels but still reads "130%".
    QCOMPARE(gauge.ValueText(), QStringLiteral("%1%").arg(value));
    // The drawn bar: the column inside the outline is filled from the bottom to the expected height.
    const QImage image = gauge.grab().toImage();
    int filled = 0;
    // Rows 8 to 22 are the 15 pixels inside the outline. Only exact colour matches count, so an
    // empty bar must show none of its colour in this column.
    for (int y = 8; y <= 22; ++y)
        filled += image.pixelColor(59, y) == color ? 1 : 0;
    QCOMPARE(filled, height);
}

void TestTitleBarPopups::hiddenPopupKeepsFiguresButSignalsLoad()
{
    SystemStatusMenu popup;
    QSignalSpy status(&popup, &SystemStatusMenu::SignalCPUMemoryStatus);
    popup.show();
    popup.ApplyLoads(30, 40);
    QCOMPARE(popup.CpuGauge()->Value(), 30);
    popup.hide();
    // While hidden, the gauge keeps its 30 although the load is now 90, but the signal still goes
    // out with true.
    popup.ApplyLoads(90, 40);
    QCOMPARE(popup.CpuGauge()->Value(), 30);
    QCOMPARE(popup.MemoryGauge()->Value(), 40);
    QCOMPARE(status.size(), 2);
    QCOMPARE(status.at(0).at(0).toBool(), false);
    QCOMPARE(status.at(1).at(0).toBool(), true);
    // Here the memory load alone raises the flag, at exactly 80, while the CPU load is low. Either
    // load is enough.
    popup.ApplyLoads(10, 80);
    QCOMPARE(status.last().at(0).toBool(), true);
    // A real tick measures without failing.
    popup.OnTimeOut();
    // Three calls of ApplyLoads and one tick make four signals, so a tick reports even while the
    // popup is hidden.
    QCOMPARE(status.size(), 4);
}

void TestTitleBarPopups::memoryGaugeShowsTheMachinesUse()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        QSKIP("no /proc/meminfo on this machine");
    double total = 0;
    double available = 0;
    // A line such as "MemTotal: 8000000 kB" is split at its spaces, giving the name in part 0 and
    // the figure in part 1. Both figures carry the same unit, which cancels out in the percentage.
    for (const QByteArray& line : meminfo.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts.at(0) == "MemTotal:")
            total = parts.at(1).toDouble();
        else if (parts.size() >= 2 && parts.at(0) == "MemAvailable:")
            available = parts.at(1).toDouble();
    }
    QVERIFY(total > 0);
    // With 8000000 in total and 6000000 available, the expected use is 25 percent. The check above
    // keeps the division from meeting a zero total.
    const double expected = (total - available) * 100.0 / total;

    SystemStatusMenu popup;
    // The popup must be visible before the tick, since a hidden one does not update its gauges.
    popup.show();
    popup.OnTimeOut();
    const int shown = popup.MemoryGauge()->Value();
    QVERIFY2(shown > 0, qPrintable(QStringLiteral("memory gauge shows %1%").arg(shown)));
    // The two readings are taken at different moments and the gauge holds a whole number, so five
    // points of difference are allowed.
    QVERIFY2(qAbs(shown - expected) <= 5.0,
             qPrintable(QStringLiteral("gauge %1%, /proc/meminfo %2%").arg(shown).arg(expected)));
    QCOMPARE(popup.MemoryGauge()->ValueText(), QStringLiteral("%1%").arg(shown));
}

void TestTitleBarPopups::clockFormats()
{
    QCOMPARE(TimeWidget::FormatTime(QTime(14, 5, 9), false), QStringLiteral("14:05:09"));
    QCOMPARE(TimeWidget::FormatTime(QTime(14, 5, 9), true), QStringLiteral("02:05:09 PM"));
    // In the twelve-hour form the hour after midnight is written as 12, not 00.
    QCOMPARE(TimeWidget::FormatTime(QTime(0, 0, 1), true), QStringLiteral("12:00:01 AM"));
}

QTEST_MAIN(TestTitleBarPopups)
#include "tst_titlebarpopups.moc"
