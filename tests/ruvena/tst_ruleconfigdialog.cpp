// The rule dialog over the shipped form folder: its tabs per capability and per rule, write-back on OK only,
// and dragging by the title bar.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "Dialogs/qalarmmessagewidget.h"
#include "Dialogs/qruleconfigdialog.h"
#include "Dialogs/qruleitemwidget.h"
#include "Dialogs/qruleparamconfigwidget.h"
#include "Dialogs/qtimesettingwidget.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsrulerecords.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/ruvenaforms.h"
#include "support/checkboxclick.h"

namespace {

// formAndStyle compares this text as it stands with the dialog's styleSheet(), so a change here
// needs no change there.
const QString kStyle = QStringLiteral("QLabel#m_labTitleBar { color: #123456; }");

// Reads the titles in tab order, so a comparison against a list checks the order and the absence
// of further tabs together. It goes by count(), so a tab has to be taken out of the widget, not
// just disabled, to be missing here.
QStringList TabTitles(QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

// Each number given is an index into caps.words and must lie inside that array. The words not
// named keep the value a default AlarmMessageCaps has.
AlarmMessageCaps CapsWith(std::initializer_list<int> words)
{
    AlarmMessageCaps caps;
    for (int word : words)
        caps.words[word] = 1;
    return caps;
}

// A form folder with the shipped forms, the rule dialog's form changed by edit.
QString FormsCopy(const QTemporaryDir& dir, const std::function<void(QByteArray&)>& edit)
{
    // The whole folder is copied because SetViewStyle takes a folder, not a single form.
    // QFile::copy does not overwrite, so dir has to be fresh.
    const QDir shipped(RuvenaFormsDir());
    for (const QString& name : shipped.entryList({QStringLiteral("*.ui")}, QDir::Files))
        QFile::copy(shipped.filePath(name), dir.filePath(name));
    QFile form(dir.filePath(QStringLiteral("QRuleConfigWidget.ui")));
    // An empty path as the result means that the copied form could not be opened for reading or
    // writing.
    if (!form.open(QIODevice::ReadOnly))
        return QString();
    QByteArray text = form.readAll();
    form.close();
    edit(text);
    // The copy takes over the permissions of the shipped form. Removing it and creating it anew
    // lets the write succeed even when the shipped form is read-only.
    QFile::remove(form.fileName());
    if (!form.open(QIODevice::WriteOnly))
        return QString();
    form.write(text);
    return dir.path();
}

// A scene whose entries are a cross-line rule (0) and a climb rule (1), which has no parameters.
std::unique_ptr<IvsSceneCaps> LineAndClimbScene()
{
    // The entries' positions matter: Bind passes 0 with type 2 and 1 with type 296, and index and
    // type have to name the same entry.
    auto scene = std::make_unique<IvsSceneCaps>();
    strcpy(scene->szSceneType, "Normal");
    scene->nRuleCount = 2;
    scene->rules[0].nRuleType = 2;
    // One object type leaves the operator nothing to pick, which is why writesBackOnOkOnly can
    // expect a count of 0 after OK.
    scene->rules[0].nObjectTypeCount = 1;
    strcpy(scene->rules[0].szObjectTypes[0], "Human");
    scene->rules[1].nRuleType = 296;
    return scene;
}

// Hands the event straight to the widget, without the hit testing a real pointer goes through, and
// returns when it has been handled. The global position is worked out from where the widget is at
// that moment, so after a drag has moved the dialog the same local point maps to another global
// one.
void SendMouse(QWidget* to, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, to->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

} // namespace

// Runs each test function on a new dialog that init() has given its forms, style, scene and
// section count. A test then usually sets the alarm capabilities, binds a rule record with Bind()
// and looks at the tabs or ends the dialog with a button.
class TstRuleConfigDialog : public QObject
{
    Q_OBJECT

private:
    // A zeroed rule record that the dialog reaches by address. The address holds only while this
    // vector is alive and not resized, so a Rule must not go away while the dialog still reads or
    // writes it.
    struct Rule
    {
        // The cross-region size serves the line and climb rules here as well, so that one type of
        // buffer is enough for these tests.
        std::vector<uint8_t> record = std::vector<uint8_t>(sizeof(IvsCrossRegionDetectionRule));
        IvsShapeRuleBase* base() { return reinterpret_cast<IvsShapeRuleBase*>(record.data()); }
        qlonglong address() { return qlonglong(reinterpret_cast<quintptr>(record.data())); }
    };

    template <typename T>
    T* Child(const char* name)
    {
        // The search goes through all levels and needs both name and class to match. A wrong class
        // therefore also ends in qFatal, which stops the run with the name instead of a null
        // pointer crash later.
        T* child = m_dialog->findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

    // The per-rule calls every editor makes before running the dialog.
    void Bind(Rule& rule, int capsIndex, int ruleType)
    {
        // The record's parameters, time sections and event handler are bound one by one, all
        // pointing into the same buffer. ShowRuleConfig comes last, once the pieces it shows are
        // in place.
        m_dialog->SetRuleParam(capsIndex, ruleType, rule.address());
        m_dialog->SetTimeSectionInfo(rule.base()->timeSections[0], 7, 10);
        m_dialog->SetAlarmMessageConfig(&rule.base()->eventHandler);
        m_dialog->SetRuleList({});
        m_dialog->ShowRuleConfig();
    }

    // Direction 2 is stored on purpose: writesBackOnOkOnly picks 0, so a write shows as a change
    // from 2 to 0. The time sections and the handler are filled in before the record is bound, and
    // the first section of each checked day starts enabled.
    Rule NewLineRule()
    {
        Rule rule;
        rule.base()->nParam = 2;
        InitRuleBuffer(&rule.base()->eventHandler, nullptr);
        InitTimeSections(rule.base()->timeSections[0], 7, 10);
        return rule;
    }

private slots:
    void init()
    {
        // The forms are loaded before anything else, since Child() finds nothing until the widgets
        // of the form exist.
        m_dialog = std::make_unique<QRuleConfigDialog>();
        m_dialog->SetViewStyle(RuvenaFormsDir(), kStyle);
        m_scene = LineAndClimbScene();
        m_dialog->SetConfigType(1);
        m_dialog->SetRuleParamCaps(m_scene.get());
        m_dialog->SetTimeSectionCount(6);
    }

    void cleanup()
    {
        // The dialog was given a plain pointer to the scene, so it has to go first.
        m_dialog.reset();
        m_scene.reset();
    }

    void formAndStyle()
    {
        QVERIFY(m_dialog->IsFormLoaded());
        QCOMPARE(m_dialog->styleSheet(), kStyle);
        QVERIFY(m_dialog->windowFlags() & Qt::FramelessWindowHint);

        // A form without one of its pages is refused, and the style stays unset.
        QTemporaryDir dir;
        // The page stays in the form but under another object name, so a lookup by the expected
        // name fails while the file is still a valid form.
        const QString folder = FormsCopy(dir, [](QByteArray& form) {
            form.replace("name=\"m_wAlarmMessage\"", "name=\"m_wAlarmMessageGone\"");
        });
        QRuleConfigDialog broken;
        broken.SetViewStyle(folder, kStyle);
        QVERIFY(!broken.IsFormLoaded());
        QVERIFY(broken.styleSheet().isEmpty());
        // The same dialog loads again from the shipped folder.
        QVERIFY(broken.LoadUI(RuvenaFormsDir()));
    }

    void tabsFollowCapabilities_data()
    {
        // The words are indexes into AlarmMessageCaps::words. The expected titles are in tab
        // order, and the parameter tab is in each row because rule type 2 has parameters.
        QTest::addColumn<QList<int>>("words");
        QTest::addColumn<QStringList>("tabs");
        const QString param = QStringLiteral("Parameters Configuration");
        const QString time = QStringLiteral("Time Setting");
        const QString alarm = QStringLiteral("Alarm Message");
        QTest::newRow("nothing") << QList<int>() << QStringList({param});
        QTest::newRow("time sections") << QList<int>({kIvsCapsTimeSection}) << QStringList({param, time});
        QTest::newRow("alarm outputs") << QList<int>({kIvsCapsAlarmOut}) << QStringList({param, alarm});
        QTest::newRow("tour") << QList<int>({kIvsCapsTimeSection, kIvsCapsTour}) << QStringList({param, time, alarm});
        QTest::newRow("message") << QList<int>({kIvsCapsMessage}) << QStringList({param, alarm});
        // MMS and voice do not bring the alarm tab by themselves, unlike alarm outputs, tour and
        // message.
        QTest::newRow("MMS alone") << QList<int>({kIvsCapsMms}) << QStringList({param});
        QTest::newRow("voice alone") << QList<int>({kIvsCapsVoice}) << QStringList({param});
    }

    void tabsFollowCapabilities()
    {
        QFETCH(QList<int>, words);
        QFETCH(QStringList, tabs);
        AlarmMessageCaps caps;
        for (int word : words)
            caps.words[word] = 1;
        m_dialog->SetAlarmMessageCapsEx(&caps, nullptr, nullptr);
        Rule rule = NewLineRule();
        Bind(rule, 0, 2);
        QCOMPARE(TabTitles(Child<QTabWidget>("m_tabRuleConfigWidget")), tabs);
    }

    // The short form offers the message option exactly when it offers alarm outputs; a null record keeps
    // what the dialog had.
    void shortCapabilityForm()
    {
        IvsEventHandlerCaps shortCaps;
        shortCaps.words[kIvsCapsAlarmOut] = 1;
        m_dialog->SetAlarmMessageCaps(&shortCaps, nullptr);
        auto* tabs = Child<QTabWidget>("m_tabRuleConfigWidget");
        // No rule is bound yet, so this shows that setting the capabilities updates the tabs at
        // once, without ShowRuleConfig.
        QVERIFY(TabTitles(tabs).contains(QStringLiteral("Alarm Message")));
        Rule rule = NewLineRule();
        Bind(rule, 0, 2);
        auto* page = Child<QAlarmMessageWidget>("m_widAlarmMessage");
        // isVisibleTo(page) tells whether the widget would show if the page did. The dialog itself
        // is not shown in this test, so isVisible() would be false for all of them.
        QVERIFY(Child<QWidget>("m_widAlarmOutBG")->isVisibleTo(page));
        QVERIFY(Child<QWidget>("m_ckMessageEnable")->isVisibleTo(page));
        QVERIFY(!Child<QWidget>("m_ckMMSEnable")->isVisibleTo(page));
        QVERIFY(!Child<QWidget>("m_widVoiceBG")->isVisibleTo(page));
        m_dialog->SetAlarmMessageCaps(nullptr, nullptr);
        QVERIFY(TabTitles(tabs).contains(QStringLiteral("Alarm Message")));

        // Only MMS and voice beyond the short form's words: they never come through it.
        IvsEventHandlerCaps timeOnly;
        timeOnly.words[kIvsCapsTimeSection] = 1;
        // The new record replaces the earlier one as a whole: the alarm output word is no longer
        // set, so the alarm tab goes while the line rule's parameter tab stays.
        m_dialog->SetAlarmMessageCaps(&timeOnly, nullptr);
        QCOMPARE(TabTitles(tabs), QStringList({"Parameters Configuration", "Time Setting"}));
    }

    void alarmOutputCountsReachThePage()
    {
        // The calls overlap to show that -1 leaves a count as it is: the outputs go 5, then stay
        // 5, and the channels go 0, then 16.
        m_dialog->SetAlarmOutNum(5, 0);
        m_dialog->SetAlarmOutNum(-1, 16);
        auto* page = Child<QAlarmMessageWidget>("m_widAlarmMessage");
        QCOMPARE(page->GetAlarmOutNum(), 5);
        QCOMPARE(page->GetChannelNum(), 16);
    }

    void parameterTabComesAndGoesWithTheRule()
    {
        const AlarmMessageCaps caps = CapsWith({kIvsCapsTimeSection});
        m_dialog->SetAlarmMessageCapsEx(&caps, nullptr, nullptr);
        auto* tabs = Child<QTabWidget>("m_tabRuleConfigWidget");
        Rule climb = NewLineRule();
        // Entry 1 is the climb rule without parameters, so its tab is removed and the time page
        // has to become the current one.
        Bind(climb, 1, 296);
        QCOMPARE(TabTitles(tabs), QStringList({"Time Setting"}));
        QCOMPARE(tabs->currentWidget(), Child<QWidget>("m_wTimeSetting"));

        Rule line = NewLineRule();
        Bind(line, 0, 2);
        QCOMPARE(TabTitles(tabs), QStringList({"Parameters Configuration", "Time Setting"}));
        // The time page was current before. A returning parameter tab has to be put back in front
        // and selected, not appended.
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->currentWidget(), Child<QWidget>("m_wParamConfig"));
    }

    // The pages edit copies: Cancel and Close leave every record of the rule as it was, OK writes them.
    void writesBackOnOkOnly_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("written");
        QTest::newRow("OK") << "m_btnOK" << true;
        QTest::newRow("Cancel") << "m_btnCancel" << false;
        QTest::newRow("Close") << "m_btnClose" << false;
    }

    void writesBackOnOkOnly()
    {
        QFETCH(QString, button);
        QFETCH(bool, written);
        const AlarmMessageCaps caps = CapsWith({kIvsCapsTimeSection, kIvsCapsAlarmOut});
        m_dialog->SetAlarmMessageCapsEx(&caps, nullptr, nullptr);
        Rule rule = NewLineRule();
        // Taken before Bind, so a write made while binding would show up as a difference too.
        const std::vector<uint8_t> before = rule.record;
        Bind(rule, 0, 2);

        // Neither of the two results exec() can give here, 1 for accepted and 0 for rejected.
        int result = -1;
        // Should a check inside the clicks fail, the dialog still ends.
        QTimer::singleShot(10000, m_dialog.get(), &QDialog::reject);
        // exec() blocks, so the clicks are queued beforehand and run inside its event loop. A
        // failing check in the lambda returns from the lambda alone, which would leave the dialog
        // open without the timer above.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(m_dialog->isVisible(), 5000);
            auto* direction = Child<QComboBox>("m_cmbLineDirection");
            direction->setCurrentIndex(direction->findData(0));
            // Monday's first section off on the time page.
            auto* days = Child<QTabWidget>("m_tabRuleConfigWidget");
            // The page has to be the current tab before its widgets are clicked, as mouse events
            // need visible widgets.
            days->setCurrentWidget(Child<QWidget>("m_wTimeSetting"));
            QTest::mouseClick(Child<QWidget>("m_rdMonday"), Qt::LeftButton);
            // The box is searched under m_saTimeSection, so that it is the one of the first
            // section.
            auto* enable = Child<QWidget>("m_saTimeSection")->findChild<QCheckBox*>(QStringLiteral("m_ckEnable"));
            QVERIFY(enable && enable->isChecked());
            ClickCheckBox(enable);
            QVERIFY(!enable->isChecked());
            // Alarm outputs switched on the alarm page.
            days->setCurrentWidget(Child<QWidget>("m_wAlarmMessage"));
            auto* alarmOut = Child<QCheckBox>("m_ckAlarmOutEnable");
            const bool wasOn = alarmOut->isChecked();
            ClickCheckBox(alarmOut);
            // Compared with the state before the click, so the test does not depend on how
            // InitRuleBuffer sets the output switch.
            QCOMPARE(alarmOut->isChecked(), !wasOn);
            QTest::mouseClick(m_dialog->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        result = m_dialog->exec();
        QCOMPARE(result, written ? 1 : 0);
        if (!written) {
            // Byte for byte over the whole record, so a stray write to a field the clicks did not
            // touch fails as well.
            QVERIFY(rule.record == before);
            return;
        }
        QCOMPARE(rule.base()->nParam, 0);
        const size_t linkage = offsetof(IvsShapeRuleBase, eventHandler);
        // Any differing byte in the handler will do, since the alarm page may write more than the
        // one switch.
        QVERIFY(memcmp(rule.record.data() + linkage, before.data() + linkage, sizeof(IvsEventHandler)) != 0);
        QCOMPARE(rule.base()->timeSections[1][0].nEnable, 0);
        // Row 1 is Monday and was switched off. Row 0 is another day and has to keep its enabled
        // section.
        QCOMPARE(rule.base()->timeSections[0][0].nEnable, 1);
        // The object type the only choice named was checked by nothing, so none is written.
        QCOMPARE(rule.base()->head.nObjectTypeCount, 0);
    }

    void invalidParametersKeepTheDialogOpen()
    {
        MessageCatcher messages;
        auto scene = std::make_unique<IvsSceneCaps>();
        strcpy(scene->szSceneType, "Normal");
        scene->nRuleCount = 1;
        scene->rules[0].nRuleType = 3;
        m_dialog->SetRuleParamCaps(scene.get());
        Rule rule;
        auto* region = reinterpret_cast<IvsCrossRegionDetectionRule*>(rule.record.data());
        region->nParam1 = 3;  // fewest targets
        region->nParam2 = 2;  // most targets
        const std::vector<uint8_t> before = rule.record;
        Bind(rule, 0, 3);
        // show() returns at once, unlike exec(), so the test itself can click OK and see that the
        // dialog stays.
        m_dialog->show();
        QTest::mouseClick(Child<QPushButton>("m_btnOK"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messages.Texts(),
                                  QStringList({"Max target count must more than min target count!"}), 5000);
        QVERIFY(m_dialog->isVisible());
        QVERIFY(rule.record == before);
        m_dialog->reject();
    }

    void dragsByTheTitleBarOnly()
    {
        m_dialog->move(100, 100);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        auto* title = Child<QLabel>("m_labTitleBar");
        // Read after the window is exposed, because the window system may still place it before
        // that.
        const QPoint start = m_dialog->pos();

        // The label's centre is used as a point of the dialog, which works as long as the label
        // starts at the dialog's top left corner.
        const QPoint onTitle(title->width() / 2, title->height() / 2);
        SendMouse(m_dialog.get(), QEvent::MouseButtonPress, onTitle, Qt::LeftButton, Qt::LeftButton);
        SendMouse(m_dialog.get(), QEvent::MouseMove, onTitle + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        SendMouse(m_dialog.get(), QEvent::MouseButtonRelease, onTitle + QPoint(30, 20), Qt::LeftButton,
                  Qt::NoButton);
        // Press and move are 30 and 20 pixels apart, and the dialog has to follow by exactly that.
        // The check retries because a window may take its new place late.
        QTRY_COMPARE_WITH_TIMEOUT(m_dialog->pos(), start + QPoint(30, 20), 5000);

        // Below the title bar a press starts nothing, and after a release a move drags nothing.
        const QPoint moved = m_dialog->pos();
        const QPoint low(title->width() / 2, m_dialog->height() - 5);
        SendMouse(m_dialog.get(), QEvent::MouseButtonPress, low, Qt::LeftButton, Qt::LeftButton);
        SendMouse(m_dialog.get(), QEvent::MouseMove, low + QPoint(40, 40), Qt::NoButton, Qt::LeftButton);
        SendMouse(m_dialog.get(), QEvent::MouseButtonRelease, low + QPoint(40, 40), Qt::LeftButton, Qt::NoButton);
        // The button is still reported as held, so only the release before it can keep this move
        // from dragging.
        SendMouse(m_dialog.get(), QEvent::MouseMove, onTitle + QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
        // Gives a wrongly started move time to arrive. Without the pause the comparison could pass
        // too early.
        QTest::qWait(50);
        QCOMPARE(m_dialog->pos(), moved);
        m_dialog->reject();
    }

    // The rule row: its signals carry the row number its owner stored, not a position of its own.
    void ruleRowSignalsCarryItsIndex()
    {
        QRuleItemWidget row;
        row.SetRuleName(QStringLiteral("Rule3"));
        // The number differs from the 3 in the name, so a signal that took its number from the
        // name would be noticed.
        row.SetIndex(4);
        row.SetData(QVariant::fromValue(qulonglong(0xfeed)));
        row.SetCheckState(Qt::Checked);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QCOMPARE(row.objectName(), QStringLiteral("RuleItemForm"));
        QCOMPARE(row.GetRuleName(), QStringLiteral("Rule3"));
        QCOMPARE(row.findChild<QLabel*>(QStringLiteral("m_labRuleName"))->toolTip(), QStringLiteral("Rule3"));
        QCOMPARE(row.GetData().toULongLong(), qulonglong(0xfeed));

        // The spies start after the setters, so only the two clicks are counted, and one signal
        // from each shows that neither click sets off the other.
        QSignalSpy enabled(&row, &QRuleItemWidget::RuleEnableEdited);
        QSignalSpy deleted(&row, &QRuleItemWidget::DelRuleItem);
        ClickCheckBox(row.findChild<QCheckBox*>(QStringLiteral("m_ckRuleEnable")));
        QCOMPARE(row.GetCheckState(), Qt::Unchecked);
        QTest::mouseClick(row.findChild<QPushButton*>(QStringLiteral("m_btnDelRule")), Qt::LeftButton);
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(enabled.at(0).at(0).toInt(), 4);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toInt(), 4);
    }

private:
    std::unique_ptr<QRuleConfigDialog> m_dialog;
    // Owned here because the dialog gets just the pointer, and the scene has to last as long as
    // the dialog uses it.
    std::unique_ptr<IvsSceneCaps> m_scene;
};

QTEST_MAIN(TstRuleConfigDialog)
#include "tst_ruleconfigdialog.moc"
