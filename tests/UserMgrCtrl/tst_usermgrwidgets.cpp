// The small widgets of user management: the flow layout of the menu rights, the masked password field, the
// length check of fixed byte fields, and the page's answer to the saved-layout request.

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "System/qsystem.h"
#include "UserMgrCtrl/baselineedit.h"
#include "UserMgrCtrl/flowcontainer.h"
#include "UserMgrCtrl/lengthvalidator.h"
#include "UserMgrCtrl/qusermgrctrl.h"
#include "UserMgrCtrl/quserrolewnd.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "support/korvanetestenv.h"

namespace {
QWidget* Fixed(int width, int height)
{
    auto* widget = new QWidget;
    widget->setFixedSize(width, height);
    return widget;
}

void GiveFocus(QWidget* window, QWidget* target)
{
    window->show();
    QApplication::setActiveWindow(window);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
}
} // namespace

class TestUserMgrWidgets : public QObject
{
    Q_OBJECT
private slots:
    void flowWrapsRowsByTallestWidget();
    void flowEmptyAndCapped();
    void passwordFieldKeepsEnteredTextApartFromPlaceholder();
    void passwordFieldFiltersInput();
    void lengthValidator_data();
    void lengthValidator();
    void pageAnswersSavedLayoutRequestOnlyForLayoutStart();
};

void TestUserMgrWidgets::flowWrapsRowsByTallestWidget()
{
    FlowContainer flow;
    flow.resize(700, 10);
    flow.show();
    QList<QWidget*> widgets;
    for (int i = 0; i < 10; ++i) {
        widgets.append(Fixed(130, 30));
        flow.AddWidget(widgets.last());
    }
    // The fifth ends at 690; 690 + 10 is not beyond 700, so it still fits the first row.
    QCOMPARE(widgets.at(4)->geometry(), QRect(560, 0, 130, 30));
    QCOMPARE(widgets.at(5)->pos(), QPoint(0, 50));
    QCOMPARE(flow.height(), 80);

    // Narrowing re-wraps at once: three a row now.
    flow.resize(430, flow.height());
    QCOMPARE(widgets.at(3)->pos(), QPoint(0, 50));
    QCOMPARE(flow.height(), 3 * 50 + 30);

    // A 40-pixel widget first: every later row break advances by 60, and the height ends with the last
    // widget's own height.
    FlowContainer tall;
    tall.resize(300, 10);
    tall.show();
    tall.AddWidget(Fixed(130, 40));
    for (int i = 0; i < 4; ++i)
        tall.AddWidget(Fixed(130, 20));
    QCOMPARE(tall.Widgets().at(2)->pos(), QPoint(0, 60));
    QCOMPARE(tall.Widgets().at(4)->pos(), QPoint(0, 120));
    QCOMPARE(tall.height(), 140);
}

void TestUserMgrWidgets::flowEmptyAndCapped()
{
    FlowContainer flow;
    QCOMPARE(flow.height(), 12);
    flow.AddWidget(nullptr);
    QVERIFY(flow.Widgets().isEmpty());
    QPointer<QWidget> wide = new QWidget;
    wide->resize(200, 30);
    flow.AddWidget(wide);
    QCOMPARE(wide->geometry().width(), 140);
    QCOMPARE(wide->parentWidget(), &flow);
    flow.Clear();
    QVERIFY(wide.isNull());
    QCOMPARE(flow.height(), 12);
}

void TestUserMgrWidgets::passwordFieldKeepsEnteredTextApartFromPlaceholder()
{
    QWidget window;
    auto* field = new BaseLineEdit(&window);
    auto* other = new QLineEdit(&window);
    QSignalSpy changed(field, &BaseLineEdit::SignalChanged);
    QCOMPARE(field->text(), BaseLineEdit::Placeholder());
    QVERIFY(field->GetText().isEmpty());
    QVERIFY(!field->IsChanged());

    // Focus alone clears the placeholder and counts as a change; leaving it empty enters an empty text.
    GiveFocus(&window, field);
    QVERIFY(field->IsChanged());
    QVERIFY(field->text().isEmpty());
    QCOMPARE(changed.count(), 1);
    GiveFocus(&window, other);
    QVERIFY(field->GetText().isEmpty());

    GiveFocus(&window, field);
    QTest::keyClicks(field, "Secret12");
    QCOMPARE(field->GetText(), QStringLiteral("Secret12"));
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("Secret12"));

    // A reset while the field has focus: leaving it afterwards never makes the placeholder the entered text.
    field->Reset();
    QCOMPARE(field->text(), BaseLineEdit::Placeholder());
    QVERIFY(field->GetText().isEmpty());
    QVERIFY(!field->IsChanged());
    GiveFocus(&window, other);
    QVERIFY(field->GetText().isEmpty());

    // New mode: an empty field that counts as changed; leaving it shows the placeholder again.
    field->SetNewMode(true);
    QVERIFY(field->text().isEmpty());
    QVERIFY(field->IsChanged());
    field->SetNewMode(false);
    QCOMPARE(field->text(), BaseLineEdit::Placeholder());
}

void TestUserMgrWidgets::passwordFieldFiltersInput()
{
    QWidget window;
    auto* field = new BaseLineEdit(&window);
    GiveFocus(&window, field);
    QTest::keyClicks(field, "a:b;c'd\"e&f");
    QCOMPARE(field->GetText(), QStringLiteral("abcdef"));
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9"));
    QApplication::sendEvent(field, &accented);
    QCOMPARE(field->GetText(), QStringLiteral("abcdef"));
    QTest::keyClicks(field, QString(30, QLatin1Char('x')));
    QCOMPARE(field->GetText().size(), 32);
}

void TestUserMgrWidgets::lengthValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("255 ASCII") << QString(255, QLatin1Char('a')) << true;
    QTest::newRow("256 ASCII") << QString(256, QLatin1Char('a')) << false;
    QTest::newRow("100 three-byte characters") << QString(100, QChar(0x4e2d)) << false;
    QTest::newRow("85 three-byte characters") << QString(85, QChar(0x4e2d)) << true;
}

void TestUserMgrWidgets::lengthValidator()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    LengthValidator validator(256);
    int pos = 3;
    QCOMPARE(validator.validate(text, pos) == QValidator::Acceptable, accepted);
    QCOMPARE(pos, 3);
}

void TestUserMgrWidgets::pageAnswersSavedLayoutRequestOnlyForLayoutStart()
{
    KorvaneTestEnv env;
    QSystem* settings = env.UseAsProgramFolder();
    QUserMgrCtrl page;
    page.resize(900, 600);
    page.show();
    QCOMPARE(page.GetUserRoleWnd()->geometry(), page.rect());

    QRecoverSubWndBase* record = nullptr;
    settings->m_SystemConfig.InitialPage = 0;
    QTalUIEvent ignored(UIEVENT_RECOVER_RECORD, 3, &record);
    QCoreApplication::sendEvent(&page, &ignored);
    QVERIFY(record == nullptr);

    settings->m_SystemConfig.InitialPage = 4;
    QTalUIEvent request(UIEVENT_RECOVER_RECORD, 3, &record);
    QCoreApplication::sendEvent(&page, &request);
    QVERIFY(record != nullptr);
    QCOMPARE(record->moduleIndex, 20);
    QCOMPARE(record->tabPos, 3);
    QCOMPARE(record->className, QByteArray("QRecoverSubWndBase"));
    delete record;
}

QTEST_MAIN(TestUserMgrWidgets)
#include "tst_usermgrwidgets.moc"
