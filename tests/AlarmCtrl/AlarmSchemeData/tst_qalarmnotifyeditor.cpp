// The notification page: the three switches load and read back (hidden ones too), and switching mail on
// asks only while the mail settings cannot send, opening the system configuration at its Event page and
// keeping mail on only when the settings can send afterwards.

#include <QLabel>
#include <QtTest>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmnotifyeditor.h"
#include "System/qsystem.h"
#include "View/SystemConfig/qsystemconfigdlg.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxswitchbutton.h"
#include "support/korvanetestenv.h"

namespace {
// Button bits as the recorded boxes use them: one is queued as the answer, and both are or-ed to
// compare with the buttons offered, 0x400 | 0x2000 = 0x2400.
const int kOk = 0x400;
const int kCancel = 0x2000;
const QString kQuestion = QStringLiteral("The SMTP setting is not enabled. Do you want to edit it right now?");
} // namespace

class TestQAlarmNotifyEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void switchesRoundTripAlsoWhenHidden();
    void readyMailAsksNothing();
    void unreadyMailAsks_data();
    void unreadyMailAsks();
    void dialogDecidesWhetherMailStaysOn_data();
    void dialogDecidesWhetherMailStaysOn();

private:
    LXGUI::LXSwitchButton* Switch(const char* name) const
    {
        return m_editor->findChild<LXGUI::LXSwitchButton*>(QLatin1String(name));
    }
    // Writes straight into the live configuration. The tests call it after init has built the
    // editor, so they rely on the editor looking at the settings when the switch is clicked, not
    // when it is constructed.
    void SetMail(bool on, const QStringList& receivers)
    {
        QSystem::GetInstance()->m_SystemConfig.SMTPSwitch = on;
        QSystem::GetInstance()->m_SystemConfig.SMTPRecieverList = receivers;
    }
    // The operator's click on the mail switch.
    void ClickMail()
    {
        LXGUI::LXSwitchButton* mail = Switch("btnSendEmail");
        QTest::mouseClick(mail, Qt::LeftButton, Qt::NoModifier, mail->rect().center());
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QAlarmNotifyEditor> m_editor;
    int m_dialogs = 0;
};

void TestQAlarmNotifyEditor::init()
{
    m_env.reset(new KorvaneTestEnv);
    QSystem::SetProgramDirForTest(m_env->ProgramDir());
    // Must follow the change of program directory and come before the editor is built, so that the
    // configuration in use belongs to this test's environment.
    QSystem::ReloadForTest();
    m_dialogs = 0;
    // The default for any dialog is to count it and reject it, so a test that expects none can
    // check that m_dialogs is still 0. A test may replace this answerer with its own.
    LXGUI::LXModalHook::SetDialogAnswerer([this](QDialog*) {
        ++m_dialogs;
        return int(QDialog::Rejected);
    });
    m_editor.reset(new QAlarmNotifyEditor);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

void TestQAlarmNotifyEditor::cleanup()
{
    m_editor.reset();
    // The answerer must not outlive the test: it captures this, and the one set by
    // dialogDecidesWhetherMailStaysOn also refers to locals of a function that has returned by
    // now.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QSystem::DestroyInstance();
    QSystem::SetProgramDirForTest(QString());
    m_env.reset();
}

void TestQAlarmNotifyEditor::switchesRoundTripAlsoWhenHidden()
{
    // Eight rounds cover every combination: bit 0 is sound, bit 1 the e-map, bit 2 mail. Round 5,
    // binary 101, has sound and mail on and the e-map off.
    for (int bits = 0; bits < 8; ++bits) {
        AlarmSchemeBase_t in;
        in.bOpenSound = bits & 1;
        in.bEmapTwinkle = bits & 2;
        in.bSendEmail = bits & 4;
        m_editor->SetSchemeBase(&in);
        // Even rounds hide the e-map and mail switches after loading. Round 6 has both on and
        // hidden, and they must still read back as on.
        m_editor->SetAlarmHostMode(bits % 2 == 0);
        AlarmSchemeBase_t out;
        // Each field starts as the opposite of the expected value, so a field that GetSchemeBase
        // leaves unwritten fails the comparison.
        out.bOpenSound = !in.bOpenSound;
        out.bEmapTwinkle = !in.bEmapTwinkle;
        out.bSendEmail = !in.bSendEmail;
        QCOMPARE(m_editor->GetSchemeBase(&out), 0);
        QCOMPARE(out.bOpenSound, in.bOpenSound);
        QCOMPARE(out.bEmapTwinkle, in.bEmapTwinkle);
        QCOMPARE(out.bSendEmail, in.bSendEmail);
    }
    // Loading a stored scheme with mail on never asks, even while mail cannot send.
    QVERIFY(m_env->Boxes().Shown().isEmpty());

    // The alarm host's page keeps only the sound row.
    m_editor->SetAlarmHostMode(true);
    QVERIFY(Switch("btnAlarmSound")->isVisible());
    QVERIFY(!Switch("btnEmapTinkle")->isVisible() && !Switch("btnSendEmail")->isVisible());
    QVERIFY(!m_editor->findChild<QLabel*>(QStringLiteral("label_3"))->isVisible());
    m_editor->SetAlarmHostMode(false);
    QVERIFY(Switch("btnEmapTinkle")->isVisible() && Switch("btnSendEmail")->isVisible());
    QCOMPARE(m_editor->findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("EMap Twinkle:"));
}

void TestQAlarmNotifyEditor::readyMailAsksNothing()
{
    SetMail(true, {QStringLiteral("guard@site.example")});
    ClickMail();
    QVERIFY(Switch("btnSendEmail")->isToggled());
    QVERIFY(m_env->Boxes().Shown().isEmpty());
    // Off never asks either, ready or not.
    SetMail(false, {});
    ClickMail();
    QVERIFY(!Switch("btnSendEmail")->isToggled());
    QVERIFY(m_env->Boxes().Shown().isEmpty());
}

void TestQAlarmNotifyEditor::unreadyMailAsks_data()
{
    QTest::addColumn<bool>("mailOn");
    QTest::addColumn<QStringList>("receivers");
    QTest::newRow("mail off") << false << QStringList{QStringLiteral("guard@site.example")};
    QTest::newRow("no receivers") << true << QStringList{};
    // The first entry decides: a usable second address does not make mail ready.
    QTest::newRow("first receiver empty") << true << QStringList{QString(), QStringLiteral("guard@site.example")};
}

void TestQAlarmNotifyEditor::unreadyMailAsks()
{
    QFETCH(bool, mailOn);
    QFETCH(QStringList, receivers);
    SetMail(mailOn, receivers);
    // Queued before the click, because the box is shown and answered while the click is still
    // being handled.
    m_env->Boxes().QueueAnswer(kCancel);
    ClickMail();
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().LastText(), kQuestion);
    QCOMPARE(m_env->Boxes().Shown().first().buttons, kOk | kCancel);
    QVERIFY(!Switch("btnSendEmail")->isToggled());
    QCOMPARE(m_dialogs, 0);
}

void TestQAlarmNotifyEditor::dialogDecidesWhetherMailStaysOn_data()
{
    QTest::addColumn<bool>("saveUsable");
    QTest::newRow("closed without usable mail") << false;
    QTest::newRow("saved usable mail") << true;
}

void TestQAlarmNotifyEditor::dialogDecidesWhetherMailStaysOn()
{
    QFETCH(bool, saveUsable);
    SetMail(false, {});
    bool atEventPage = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        ++m_dialogs;
        auto* config = qobject_cast<QSystemConfigDlg*>(dialog);
        if (config == nullptr)
            return int(QDialog::Rejected);
        // The dialog was asked for its Event page and goes there by itself shortly after it is up (once the
        // dialog shows that page).
        const int event = config->IndexOfButton(QStringLiteral("btnEvent"));
        // The requested index is compared first. Only when it matches does qWaitFor run the event
        // loop, which lets the dialog's delayed page change happen, and it gives up after its
        // timeout. If btnEvent is not found the index is negative and must not be used to look up
        // a button, so the comparison alone decides.
        atEventPage = config->property("dstIndex").toInt() == event &&
                      (event < 0 || QTest::qWaitFor([&] { return config->NavigationButtons().at(event)->isChecked(); }));
        // The settings change before the dialog returns, as a save inside it would do, so the
        // editor finds mail ready when it checks afterwards.
        if (saveUsable)
            SetMail(true, {QStringLiteral("guard@site.example")});
        return int(saveUsable ? QDialog::Accepted : QDialog::Rejected);
    });
    m_env->Boxes().QueueAnswer(kOk);
    ClickMail();
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_dialogs, 1);
    QVERIFY(atEventPage);
    QCOMPARE(Switch("btnSendEmail")->isToggled(), saveUsable);
}

// Supplies a main with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestQAlarmNotifyEditor)
#include "tst_qalarmnotifyeditor.moc"
