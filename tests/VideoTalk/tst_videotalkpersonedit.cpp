/*
 * Sends real key and mouse events to a VideoTalkPersonEdit and compares the text it then shows.
 * The window is built anew around each test and holds the field plus a plain QLineEdit, so that
 * focus has somewhere to go when a test leaves the field. Two data tables, one for typing and one
 * for the end of an edit, give the type number, the keys and the expected text; the remaining
 * tests cover cursor, focus, program-set text, type changes and mouse releases. Tests that never
 * call SetEditType rely on the field starting as a card number.
 */
#include <memory>

#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include "VideoTalk/CardManager/videotalkpersonedit.h"
#include "support/typetext.h"

class TestVideoTalkPersonEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachTypeLimitsWhatMayBeTyped_data();
    void eachTypeLimitsWhatMayBeTyped();
    void endingAnEditTidiesTheText_data();
    void endingAnEditTidiesTheText();
    void aTypedCardNumberIsUpperCasedWithTheCursorKept();
    void leavingTheFieldEndsTheEdit();
    void textSetByTheProgramSkipsTheTypingRules();
    void aNewTypeReplacesTheOldRules();
    void onlyALeftReleaseTellsTheText();

private:
    std::unique_ptr<QWidget> m_window;
    // Both raw pointers are children of m_window, which deletes them; they are valid from init()
    // to cleanup().
    VideoTalkPersonEdit* m_edit = nullptr;
    QLineEdit* m_other = nullptr;
};

void TestVideoTalkPersonEdit::init()
{
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_edit = new VideoTalkPersonEdit(m_window.get());
    m_other = new QLineEdit(m_window.get());
    layout->addWidget(m_edit);
    layout->addWidget(m_other);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    m_edit->setFocus();
    // Focus arrives asynchronously after activateWindow(), so the wait is needed:
    // leavingTheFieldEndsTheEdit() can see focus leave the field only if the field had it first.
    QTRY_VERIFY_WITH_TIMEOUT(m_edit->hasFocus(), 5000);
}

void TestVideoTalkPersonEdit::cleanup()
{
    m_window.reset();
    m_edit = nullptr;
    m_other = nullptr;
}

void TestVideoTalkPersonEdit::eachTypeLimitsWhatMayBeTyped_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("maxLength");

    // The g, the colon and the Z are refused one by one while typing goes on, and a and f are
    // raised: a1g:Zf9 leaves A1F9.
    QTest::newRow("card: hex only, upper case") << 1 << "a1g:Zf9" << "A1F9" << 8;
    QTest::newRow("card: eight digits") << 1 << "123456789a" << "12345678" << 8;
    QTest::newRow("name: the nine specials refused") << 2 << "A\\/n:*?n\"<>|a" << "Anna" << 10;
    // The limit counts spaces and dashes too: "Li Wei-Min" is exactly ten characters, so the g and
    // all after it are dropped.
    QTest::newRow("name: ten characters, case kept") << 2 << "Li Wei-Ming Zhang" << "Li Wei-Min" << 10;
    QTest::newRow("name: beyond ASCII") << 2 << QString::fromUtf8("张伟 Ø") << QString::fromUtf8("张伟 Ø") << 10;
    QTest::newRow("room: digits only") << 3 << "1a-0 2" << "102" << 4;
    QTest::newRow("room: four digits") << 3 << "123456" << "1234" << 4;
    // A refused character uses up no room: without the bar, Building (8), Management (10), a space
    // and O make the full twenty.
    QTest::newRow("long name: twenty, specials refused") << 4 << "Building|Management Office" << "BuildingManagement O" << 20;
    QTest::newRow("other: anything") << 7 << "a\\b|c?ab" << "a\\b|c?ab" << 800;
}

void TestVideoTalkPersonEdit::eachTypeLimitsWhatMayBeTyped()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, maxLength);

    m_edit->SetEditType(type);
    QCOMPARE(m_edit->maxLength(), maxLength);
    TypeText(m_edit, typed);
    QCOMPARE(m_edit->text(), shown);
}

void TestVideoTalkPersonEdit::endingAnEditTidiesTheText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");

    // Ending the edit pads a card to eight digits, so ab becomes AB and then gets six zeros in
    // front. A card of zeros alone is emptied instead, however many were typed.
    QTest::newRow("card ab") << 1 << "ab" << "000000AB";
    QTest::newRow("card 1a") << 1 << "1a" << "0000001A";
    QTest::newRow("card of eight digits") << 1 << "ffffffff" << "FFFFFFFF";
    QTest::newRow("card 0") << 1 << "0" << "";
    QTest::newRow("card 0000") << 1 << "0000" << "";
    QTest::newRow("card 00000001") << 1 << "00000001" << "00000001";
    // Rooms are neither padded nor stripped: 0012 and 7 stay as typed, and a room of zeros alone
    // is emptied.
    QTest::newRow("room 0012 keeps its zeros") << 3 << "0012" << "0012";
    QTest::newRow("room 00") << 3 << "00" << "";
    QTest::newRow("room 7") << 3 << "7" << "7";
    QTest::newRow("name trimmed") << 2 << "  Ann Lee " << "Ann Lee";
    QTest::newRow("name of spaces") << 2 << "   " << "";
    QTest::newRow("other trimmed") << 9 << " x|y " << "x|y";
}

void TestVideoTalkPersonEdit::endingAnEditTidiesTheText()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, after);

    m_edit->SetEditType(type);
    TypeText(m_edit, typed);
    // Return ends the edit while the focus stays in the field; the way through a focus change is
    // tested in leavingTheFieldEndsTheEdit().
    QTest::keyClick(m_edit, Qt::Key_Return);
    QCOMPARE(m_edit->text(), after);
}

void TestVideoTalkPersonEdit::aTypedCardNumberIsUpperCasedWithTheCursorKept()
{
    QTest::keyClicks(m_edit, "abc");
    QCOMPARE(m_edit->text(), QString("ABC"));
    QCOMPARE(m_edit->cursorPosition(), 3);

    // Typing in the middle leaves the cursor after the new character, not at the end.
    QTest::keyClick(m_edit, Qt::Key_Home);
    // Home and Right put the cursor at 1, so d lands between A and B and the cursor moves to 2.
    // Raising the letters by a plain setText() would send it to 4.
    QTest::keyClick(m_edit, Qt::Key_Right);
    QTest::keyClicks(m_edit, "d");
    QCOMPARE(m_edit->text(), QString("ADBC"));
    QCOMPARE(m_edit->cursorPosition(), 2);
}

void TestVideoTalkPersonEdit::leavingTheFieldEndsTheEdit()
{
    QTest::keyClicks(m_edit, "c3");
    m_other->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(m_other->hasFocus(), 5000);
    QCOMPARE(m_edit->text(), QString("000000C3"));
}

void TestVideoTalkPersonEdit::textSetByTheProgramSkipsTheTypingRules()
{
    // A card from the reader is shown as delivered: not upper-cased, only the length applies.
    m_edit->setText("1a2b3c4d5e");
    QCOMPARE(m_edit->text(), QString("1a2b3c4d"));
    m_edit->setText("1a2b");
    QCOMPARE(m_edit->text(), QString("1a2b"));
    // A later end of editing still pads it.
    QTest::keyClick(m_edit, Qt::Key_Return);
    // Padding adds four zeros but does not raise the letters; upper case belongs to typing alone.
    QCOMPARE(m_edit->text(), QString("00001a2b"));

    // A stored name is not filtered either.
    m_edit->SetEditType(2);
    m_edit->setText("A/B");
    QCOMPARE(m_edit->text(), QString("A/B"));
}

void TestVideoTalkPersonEdit::aNewTypeReplacesTheOldRules()
{
    const QValidator* first = m_edit->validator();
    QVERIFY(first);
    QCOMPARE(first->parent(), m_edit);

    m_edit->SetEditType(3);
    const QValidator* second = m_edit->validator();
    QVERIFY(second);
    QVERIFY(second != first);
    // No events run between SetEditType() and this count, so the former validator must be gone at
    // once; one left for deferred deletion would still be found as a child.
    QCOMPARE(m_edit->findChildren<QValidator*>().size(), 1);
    TypeText(m_edit, "ab12");
    QCOMPARE(m_edit->text(), QString("12"));

    // A field built as a room number is one from the start.
    VideoTalkPersonEdit room(nullptr, 3);
    QCOMPARE(room.maxLength(), 4);
    QCOMPARE(room.EditType(), 3);
}

void TestVideoTalkPersonEdit::onlyALeftReleaseTellsTheText()
{
    m_edit->setText("ABCD");
    QSignalSpy clicks(m_edit, &VideoTalkPersonEdit::SignalClickEdit);

    QTest::mouseRelease(m_edit, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(m_edit, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(clicks.count(), 0);

    // A click is a press and a release; the count of one shows that the press sends nothing by
    // itself.
    QTest::mouseClick(m_edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toString(), QString("ABCD"));
}

QTEST_MAIN(TestVideoTalkPersonEdit)
#include "tst_videotalkpersonedit.moc"
