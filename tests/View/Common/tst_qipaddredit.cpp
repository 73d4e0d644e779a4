#include <QtTest>

#include "View/Common/ipeditwhole.h"
#include "View/Common/qipaddredit.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

// The IP address editor shows every part whole, in any font and with or without the skin, and takes keys as an
// operator types them: each part holds 0 to 255, the focus moves on when a part is full or at ".", and
// Backspace goes back through the parts a digit at a time.
class TestQIpAddrEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPartShowsWhole_data();
    void everyPartShowsWhole();
    void typing_data();
    void typing();
    void autoNextOffKeepsTheFocus();

private:
    KorvaneTestEnv* m_env = nullptr;
};

void TestQIpAddrEdit::initTestCase()
{
    m_env = new KorvaneTestEnv;
    m_env->UseAsProgramFolder();
}

void TestQIpAddrEdit::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
    delete m_env;
}

void TestQIpAddrEdit::everyPartShowsWhole_data()
{
    QTest::addColumn<bool>("skin");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("frame");
    QTest::newRow("skin 9pt") << true << 9 << false;
    QTest::newRow("skin 14pt") << true << 14 << false;
    QTest::newRow("skin 24pt framed") << true << 24 << true;
    QTest::newRow("plain 9pt framed") << false << 9 << true;
    QTest::newRow("plain 20pt") << false << 20 << false;
}

void TestQIpAddrEdit::everyPartShowsWhole()
{
    QFETCH(bool, skin);
    QFETCH(int, pointSize);
    QFETCH(bool, frame);
    // The skin sets the font size itself: a larger one is a rule after it, as a larger skin would have.
    qApp->setStyleSheet(skin ? QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css")))
                                   + QStringLiteral("\nQWidget { font-size: %1pt; }").arg(pointSize)
                             : QString());
    QIpAddrEdit edit;
    if (!skin) {
        QFont font = edit.font();
        font.setPointSize(pointSize);
        edit.setFont(font);
    }
    edit.setFrame(frame);
    edit.SetText(QStringLiteral("192.168.255.255"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QCOMPARE(edit.Text(), QStringLiteral("192.168.255.255"));
    QCOMPARE(IpEditClipping(&edit), QString());
    // Squeezed by its owner's layout, it keeps its minimum, which still shows every part.
    edit.resize(edit.minimumSizeHint());
    QCOMPARE(IpEditClipping(&edit), QString());
    for (int i = 1; i < 4; ++i)
        QVERIFY(edit.Part(i)->geometry().left() >= edit.Part(i - 1)->geometry().right());
}

void TestQIpAddrEdit::typing_data()
{
    // keys: digits and "." as typed, "<" Backspace, "^" Home; each goes to the part that has the focus.
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("startPart");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("focusPart");
    QTest::newRow("third digit moves on") << QString() << 0 << "192" << "192..." << 1;
    QTest::newRow("26 moves on") << QString() << 0 << "26" << "26..." << 1;
    QTest::newRow("25 stays") << QString() << 0 << "25" << "25..." << 0;
    QTest::newRow("256 refused") << QString() << 0 << "2569" << "25..." << 0;
    QTest::newRow("999 refused in the last part") << QString() << 3 << "999" << "...99" << 3;
    QTest::newRow("digit put before 55 refused") << "1.2.3.55" << 3 << "^9" << "1.2.3.55" << 3;
    QTest::newRow("dot in an empty part") << QString() << 0 << "." << "..." << 0;
    QTest::newRow("dot after 10") << QString() << 0 << "10.7" << "10.7.." << 1;
    QTest::newRow("backspace into the part before") << "10.20.30." << 3 << "<" << "10.20.30." << 2;
    QTest::newRow("backspace deletes a digit at a time") << "10.20.30." << 3 << "<<" << "10.20.3." << 2;
    QTest::newRow("backspace through two parts") << "10.20.30." << 3 << "<<<<<" << "10.2.." << 1;
    QTest::newRow("backspace in an empty first part") << QString() << 0 << "<<" << "..." << 0;
}

void TestQIpAddrEdit::typing()
{
    QFETCH(QString, address);
    QFETCH(int, startPart);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, focusPart);
    QIpAddrEdit edit;
    edit.SetText(address);
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    edit.Part(startPart)->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit.Part(startPart)->hasFocus());
    QCoreApplication::processEvents();
    edit.Part(startPart)->setCursorPosition(edit.Part(startPart)->text().size());
    for (const QChar key : keys) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        if (key == QLatin1Char('<'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (key == QLatin1Char('^'))
            QTest::keyClick(target, Qt::Key_Home);
        else
            QTest::keyClick(target, key.toLatin1());
        // What runs between two keystrokes of an operator (the part's select-on-focus among it).
        QCoreApplication::processEvents();
    }
    QCOMPARE(edit.Text(), text);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit.Part(focusPart)));
}

void TestQIpAddrEdit::autoNextOffKeepsTheFocus()
{
    QIpAddrEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    edit.Part(0)->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit.Part(0)->hasFocus());
    edit.Part(0)->SetAutoNext(false);
    QTest::keyClicks(edit.Part(0), QStringLiteral("192"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit.Part(0)));
    edit.Part(0)->SetAutoNext(true);
    edit.SetText(QStringLiteral("300.1.2.3"));
    QCOMPARE(edit.Part(0)->text(), QStringLiteral("300"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit.Part(0)));
}

QTEST_MAIN(TestQIpAddrEdit)
#include "tst_qipaddredit.moc"
