#include <QtTest>

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "support/korvanetestenv.h"
#include "support/windowclick.h"

class TestLXMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void answererSeesBoxAndPicksButton();
    void closingAnswersTheDecliningButton_data();
    void closingAnswersTheDecliningButton();
    void textStaysReadableOnALightPage();
    void longTextIsShownWhole_data();
    void longTextIsShownWhole();
    void onlyAClickAnswersAClickOnlyBox_data();
    void onlyAClickAnswersAClickOnlyBox();
    void aBoxWhoseWindowGoesAnswersNothing();
};

void TestLXMessageBox::answererSeesBoxAndPicksButton()
{
    KorvaneTestEnv env;
    env.Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    const int answer = LXGUI::LXMessageBox::ShowInformation(nullptr, QStringLiteral("Prompt"), QStringLiteral("Sure?"),
                                                            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    QCOMPARE(answer, int(LXGUI::LXMessageBox::Cancel));
    QCOMPARE(env.Boxes().Shown().size(), 1);
    QCOMPARE(env.Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(env.Boxes().LastText(), QStringLiteral("Sure?"));
    // Unscripted boxes are confirmed.
    QCOMPARE(LXGUI::LXMessageBox::ShowInformation(nullptr, QStringLiteral("Tips"), QStringLiteral("x"), 0x4000 | 0x10000),
             0x4000);
}

void TestLXMessageBox::closingAnswersTheDecliningButton_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("clickOnly");
    QTest::addColumn<int>("expected");
    QTest::newRow("ok only") << 0x400 << false << 0x400;
    QTest::newRow("ok cancel") << (0x400 | 0x2000) << false << 0x2000;
    QTest::newRow("yes no") << (0x4000 | 0x10000) << false << 0x10000;
    QTest::newRow("click only, ok cancel") << (0x400 | 0x2000) << true << 0x2000;
    // Escape never answers a click-only box with its OK.
    QTest::newRow("click only, ok only") << 0x400 << true << 0;
}

void TestLXMessageBox::closingAnswersTheDecliningButton()
{
    QFETCH(int, buttons);
    QFETCH(bool, clickOnly);
    QFETCH(int, expected);
    LXGUI::LXMessageBox box(nullptr, QStringLiteral("Prompt"), QStringLiteral("text"), buttons);
    if (clickOnly)
        box.SetClickOnly();
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    QCOMPARE(box.Answer(), expected);
    QVERIFY(!box.isVisible());
}

void TestLXMessageBox::onlyAClickAnswersAClickOnlyBox_data()
{
    QTest::addColumn<bool>("clickOnly");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("answeredByKey");
    struct Key
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                        {"Enter", Qt::Key_Enter, Qt::NoModifier},
                        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                        {"Space", Qt::Key_Space, Qt::NoModifier},
                        {"Tab then Space", Qt::Key_Tab, Qt::NoModifier}};
    QTest::newRow("plain box: Return confirms") << false << int(Qt::Key_Return) << 0 << true;
    for (const Key& key : keys)
        QTest::newRow(qPrintable(QStringLiteral("click only: %1").arg(key.name)))
            << true << int(key.key) << int(key.modifiers) << false;
}

// A key typed as the box comes up, into the window that has the keyboard then, answers only a plain box;
// so it does after a press on OK that slid off it before the release (no click, but the press was there).
void TestLXMessageBox::onlyAClickAnswersAClickOnlyBox()
{
    QFETCH(bool, clickOnly);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, answeredByKey);
    for (const bool slidOff : {false, true}) {
        bool shownAfterKey = false;
        LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
            if (!QTest::qWaitForWindowActive(dialog))
                return int(QDialog::Rejected);
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("LXMessageBoxButton_400"));
            if (slidOff && ok != nullptr) {
                const QPoint off(-ok->x() / 2 - 4, ok->height() / 2);
                QTest::mousePress(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
                QTest::mouseMove(ok, off);
                QTest::mouseRelease(ok, Qt::LeftButton, Qt::NoModifier, off);
            }
            if (!dialog->isVisible())
                return dialog->result();
            const auto type = [&](Qt::Key typed) {
                QTest::keyClick(QGuiApplication::focusWindow(), typed, Qt::KeyboardModifiers(modifiers));
            };
            type(Qt::Key(key));
            if (key == Qt::Key_Tab)
                type(Qt::Key_Space);
            shownAfterKey = dialog->isVisible();
            if (shownAfterKey)
                ClickThroughWindow(dialog->findChild<QPushButton*>(QStringLiteral("LXMessageBoxButton_2000")));
            return dialog->result();
        });
        const QString title = QStringLiteral("Prompt");
        const QString text = QStringLiteral("Are you sure to unlock?");
        const int buttons = LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel;
        const int answer = clickOnly ? LXGUI::LXMessageBox::ShowClickOnly(nullptr, title, text, buttons)
                                     : LXGUI::LXMessageBox::ShowInformation(nullptr, title, text, buttons);
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
        const QString when = slidOff ? QStringLiteral("after a press slid off OK") : QStringLiteral("at once");
        QVERIFY2(shownAfterKey == !answeredByKey, qPrintable(when));
        QVERIFY2(answer == int(answeredByKey ? LXGUI::LXMessageBox::Ok : LXGUI::LXMessageBox::Cancel),
                 qPrintable(QStringLiteral("%1: answered %2").arg(when).arg(answer)));
    }
}

// The window that asked is deleted while its question is open (the pop-up goes): the box goes with it, and
// the question counts as unanswered.
void TestLXMessageBox::aBoxWhoseWindowGoesAnswersNothing()
{
    auto* window = new QWidget;
    window->show();
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        QPointer<QDialog> box(dialog);
        delete window;
        return box ? int(QDialog::Rejected) : -1;
    });
    const int answer = LXGUI::LXMessageBox::ShowClickOnly(window, QStringLiteral("Prompt"),
                                                          QStringLiteral("Are you sure to open the door?"),
                                                          LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(answer, int(LXGUI::LXMessageBox::NoButton));
}

void TestLXMessageBox::textStaysReadableOnALightPage()
{
    // A light page whose sheet gives every label dark text, as the local NVR's disk page does.
    QWidget page;
    page.setStyleSheet(QStringLiteral("QWidget { background-color: #f4f5f7; } QLabel { color: #2b2f36; }"));
    LXGUI::LXMessageBox box(&page, QStringLiteral("Prompt"), QStringLiteral("All records will be deleted"),
                            LXGUI::LXMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QLabel* text = box.findChild<QLabel*>(QStringLiteral("LXMessageBoxText"));
    QVERIFY(text != nullptr);
    const QColor ink = text->palette().color(text->foregroundRole());
    const QColor ground = box.palette().color(box.backgroundRole());
    QVERIFY2(ink.lightness() - ground.lightness() > 120,
             qPrintable(QStringLiteral("text %1 on %2").arg(ink.name(), ground.name())));
    box.close();
}

void TestLXMessageBox::longTextIsShownWhole_data()
{
    QTest::addColumn<QString>("shown");
    const QString note = QStringLiteral("In place of the database /var/lib/some/long/folder/name/Store.db there is "
                                        "a folder, so what the client keeps in it can be neither shown nor saved.");
    const auto notes = [&](int count) {
        QStringList all;
        for (int n = 0; n < count; ++n)
            all << note;
        return all.join(QStringLiteral("\n\n"));
    };
    QTest::newRow("one line") << QStringLiteral("Sure?");
    // Too short for the wide box, yet more lines than the box's hints give room for.
    QTest::newRow("a notice of a few lines")
        << QStringLiteral("The local NVR reports: LocalVaultor notice: its disk folder /var/lib/korvane/LocalNvr/data "
                          "is full (12.0 MB of its disk are free, and the NVR leaves 64.0 MB free): recording "
                          "stopped at 2027-01-02 20:11:05. What was recorded is kept; recording goes on once there "
                          "is room.");
    QTest::newRow("a few notes") << notes(3);
    QTest::newRow("more than the screen holds") << notes(30);
}

void TestLXMessageBox::longTextIsShownWhole()
{
    QFETCH(QString, shown);
    LXGUI::LXMessageBox box(nullptr, QStringLiteral("Prompt"), shown, LXGUI::LXMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QLabel* text = box.findChild<QLabel*>(QStringLiteral("LXMessageBoxText"));
    QVERIFY(text != nullptr);
    // Every line has its room (in a scrolling pane when the screen has not that much), and the box fits
    // the screen with its button.
    QVERIFY2(text->height() >= text->heightForWidth(text->width()),
             qPrintable(QStringLiteral("%1 of %2").arg(text->height()).arg(text->heightForWidth(text->width()))));
    const QRect screen = box.screen()->availableGeometry();
    QVERIFY2(box.frameGeometry().height() <= screen.height(), qPrintable(QString::number(box.frameGeometry().height())));
    QWidget* ok = box.findChild<QWidget*>(QStringLiteral("LXMessageBoxButton_400"));
    QVERIFY(ok != nullptr && ok->isVisible());
    box.close();
}

QTEST_MAIN(TestLXMessageBox)
#include "tst_lxmessagebox.moc"
