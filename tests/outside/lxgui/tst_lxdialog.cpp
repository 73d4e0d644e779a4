/*
 * Shows the dialogs and presses their buttons and keys to pin down who closes them: a button of
 * LXCustomDialog only emits its signal, and closing is left to handlers such as those in
 * NameDialog. exec() runs without a person at the screen, because an answerer set through
 * LXModalHook receives the dialog, clicks in it and hands back its result. The other tests cover
 * the close flag, the place of the content under the title bar, and a switch button that reports
 * clicks but not changes made by code.
 */
#include <QtTest>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxdialog.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxswitchbutton.h"
#include "support/korvanetestenv.h"

namespace {
// A dialog as the client writes them: a name field; OK accepts only with a name.
class NameDialog : public LXGUI::LXCustomDialog
{
public:
    // Both handlers are connected here because the base class closes nothing by itself. With an
    // empty name the OK handler does nothing, so the dialog stays open for another try; without
    // the Cancel connection that button would have no effect.
    explicit NameDialog(QWidget* parent = nullptr)
        : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton)
    {
        SetTitle(QStringLiteral("Add Group"));
        m_edit = new LXGUI::LXLineEdit(GetCentralWidget());
        auto* layout = new QVBoxLayout(GetCentralWidget());
        layout->addWidget(m_edit);
        connect(this, &LXCustomDialog::SignalOkButtonClicked, this, [this] {
            if (!m_edit->text().isEmpty())
                accept();
        });
        connect(this, &LXCustomDialog::SignalCancelButtonClicked, this, &QDialog::reject);
    }
    // Can still be read after exec() has returned, as the edit lives as long as the dialog does.
    QString Name() const { return m_edit->text(); }

private:
    LXGUI::LXLineEdit* m_edit;
};
} // namespace

class TestLXDialog : public QObject
{
    Q_OBJECT
private slots:
    void customDialogButtonsEmitAndLeaveClosingToHandlers();
    void execIsAnsweredByTheDialogAnswerer();
    void closeButtonAndEscapeRejectOnlyWithCloseFlag();
    void centralWidgetTakesContent();
    void switchButtonSetToggleIsSilent();
};

void TestLXDialog::customDialogButtonsEmitAndLeaveClosingToHandlers()
{
    // No handler is connected to this dialog, only spies, so a dialog that closed on a click would
    // have done so by itself.
    LXGUI::LXCustomDialog dialog(LXGUI::LXCustomDialog::Ok | LXGUI::LXCustomDialog::Cancel | LXGUI::LXCustomDialog::Other);
    dialog.SetButtonText(LXGUI::LXCustomDialog::Other, QStringLiteral("NextStep"));
    dialog.show();
    QSignalSpy ok(&dialog, &LXGUI::LXCustomDialog::SignalOkButtonClicked);
    QSignalSpy cancel(&dialog, &LXGUI::LXCustomDialog::SignalCancelButtonClicked);
    QSignalSpy other(&dialog, &LXGUI::LXCustomDialog::SignalOtherButtonClicked);
    QPushButton* okButton = dialog.GetButton(LXGUI::LXCustomDialog::Ok);
    QVERIFY(okButton);
    QCOMPARE(dialog.GetButton(LXGUI::LXCustomDialog::Other)->text(), QStringLiteral("NextStep"));

    QTest::mouseClick(okButton, Qt::LeftButton);
    QTest::mouseClick(dialog.GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QTest::mouseClick(dialog.GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
    QCOMPARE(ok.count(), 1);
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(other.count(), 1);
    QVERIFY(dialog.isVisible()); // nobody closed it

    // A disabled or hidden button cannot be pressed.
    dialog.SetButtonEnable(LXGUI::LXCustomDialog::Ok, false);
    QTest::mouseClick(okButton, Qt::LeftButton);
    dialog.SetButtonEnable(LXGUI::LXCustomDialog::Ok, true);
    dialog.SetButtonVisible(LXGUI::LXCustomDialog::Other, false);
    QVERIFY(!dialog.GetButton(LXGUI::LXCustomDialog::Other)->isVisible());
    // Still 1 from the first click, so the click on the disabled button emitted nothing.
    QCOMPARE(ok.count(), 1);
    // A button the dialog was not built with is ignored.
    LXGUI::LXCustomDialog okOnly(LXGUI::LXCustomDialog::Ok);
    // GetButton() gives null for a button that was not built, so callers have to check it;
    // SetButtonText() must simply return.
    QVERIFY(!okOnly.GetButton(LXGUI::LXCustomDialog::Cancel));
    okOnly.SetButtonText(LXGUI::LXCustomDialog::Cancel, QStringLiteral("x"));
}

void TestLXDialog::execIsAnsweredByTheDialogAnswerer()
{
    KorvaneTestEnv env;
    QString seenTitle;
    bool firstOkRefused = false;
    // The answerer stands in for the operator while exec() runs. It writes to locals of this test,
    // which outlive the exec() call that uses them.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<LXGUI::LXCustomDialog*>(shown);
        seenTitle = dialog->GetTitle();
        // OK with an empty name is refused by the dialog's own handler.
        QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        // Still visible after OK means that the handler refused the empty name. The second OK,
        // with "Lobby" typed, is accepted and hides the dialog.
        firstOkRefused = dialog->isVisible();
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral("Lobby"));
        QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        // accept() has set the result to Accepted by now, and this value is what exec() returns.
        return dialog->result();
    });
    NameDialog dialog;
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(seenTitle, QStringLiteral("Add Group"));
    QVERIFY(firstOkRefused);
    QCOMPARE(dialog.Name(), QStringLiteral("Lobby"));
    QVERIFY(!dialog.isVisible());

    // Replaces the first answerer. This one captures nothing and only presses Cancel, so the
    // second dialog has to end as Rejected.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* shown) {
        QTest::mouseClick(static_cast<LXGUI::LXCustomDialog*>(shown)->GetButton(LXGUI::LXCustomDialog::Cancel),
                          Qt::LeftButton);
        return shown->result();
    });
    NameDialog second;
    QCOMPARE(second.exec(), int(QDialog::Rejected));
}

void TestLXDialog::closeButtonAndEscapeRejectOnlyWithCloseFlag()
{
    LXGUI::LXDialog closable(nullptr, LXGUI::LXDialog::CloseButton);
    closable.SetTitle(QStringLiteral("Manage Favorite"));
    // Counts rejections, to show that the close button ends the dialog as a reject and not just by
    // hiding it.
    QSignalSpy rejected(&closable, &QDialog::rejected);
    closable.show();
    auto* close = closable.findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton"));
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!closable.isVisible());
    QCOMPARE(rejected.count(), 1);
    // The same dialog is shown again, so that Escape is tried on its own after the button.
    closable.show();
    QTest::keyClick(&closable, Qt::Key_Escape);
    QTRY_VERIFY(!closable.isVisible());

    // A lock screen has no close button, and Escape does not get round it.
    LXGUI::LXCustomDialog locked(LXGUI::LXCustomDialog::Ok, nullptr, LXGUI::LXDialog::NoDialogFlag);
    locked.show();
    QVERIFY(!locked.findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton")));
    // QDialog rejects on Escape by default, so the dialog has to hold the key back when it was
    // built without the close flag.
    QTest::keyClick(&locked, Qt::Key_Escape);
    QVERIFY(locked.isVisible());
}

void TestLXDialog::centralWidgetTakesContent()
{
    LXGUI::LXDialog dialog(nullptr, LXGUI::LXDialog::CloseButton);
    auto* content = new QWidget(dialog.GetCentralWidget());
    dialog.AddCentralWidget(content);
    dialog.resize(480, 400);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Below the title bar, filling the rest.
    QCOMPARE(content->mapTo(&dialog, QPoint(0, 0)).y(), dialog.TitleBar()->height());
    QCOMPARE(content->width(), dialog.width());
    // The window title is empty until SetTitle(), which has to set it along with the dialog's own
    // title.
    QCOMPARE(dialog.windowTitle(), QString());
    dialog.SetTitle(QStringLiteral("Export Progress"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Export Progress"));
}

void TestLXDialog::switchButtonSetToggleIsSilent()
{
    LXGUI::LXSwitchButton button;
    // The button stands in no layout, so it gets its size here; mouseClick() aims at the middle of
    // the widget.
    button.resize(button.sizeHint());
    button.show();
    QSignalSpy toggled(&button, &LXGUI::LXSwitchButton::toggled);
    // Code can set the state without setting off the handlers of toggled; only the operator's
    // click emits it.
    button.setToggle(true);
    QVERIFY(button.isToggled());
    QCOMPARE(toggled.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(!button.isToggled());
    QCOMPARE(toggled.count(), 1);
    // The signal carries the new state: the button was on, so the click gives false.
    QCOMPARE(toggled.first().first().toBool(), false);
}

QTEST_MAIN(TestLXDialog)
#include "tst_lxdialog.moc"
