/*
 * Drives QKeySequenceEditor with hand-made key events and compares two outputs: the label shown to
 * the operator and the sequence returned by GetKeySequence. The two are checked separately because
 * they can differ: a refused key leaves the sequence empty while the label still shows text. Press
 * and Release deliver events straight to the widget, so no window is shown and keyboard focus
 * plays no part. Each test, and each data row, starts with a new editor, so no combination carries
 * over.
 */
#include <QtTest>

#include "View/Common/qkeysequenceeditor.h"

namespace {

// The modifiers are passed as given and not tracked between calls, so the caller must supply the
// state a real event would carry. sendEvent returns only after the widget has handled the event,
// which lets the event live on the stack and the result be read at once.
void Press(QWidget* w, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &event);
}

void Release(QWidget* w, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestQKeySequenceEditor : public QObject
{
    Q_OBJECT
private slots:
    void modifierThenKeyCommitsTheCombination();
    void keyInUseIsRefused();
    void acceptedAndRefusedKeys_data();
    void acceptedAndRefusedKeys();
    void plainF1AndBackspaceClearWithoutCommitting();
};

void TestQKeySequenceEditor::modifierThenKeyCommitsTheCombination()
{
    QKeySequenceEditor editor;
    QCOMPARE(editor.LabelText(), QStringLiteral("Not Assigned"));
    // A modifier key's own event reports the state before it (the event then adds or removes its bit).
    Press(&editor, Qt::Key_Control, Qt::NoModifier);
    QCOMPARE(editor.LabelText(), QKeySequence(Qt::CTRL).toString(QKeySequence::PortableText));
    Press(&editor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(editor.LabelText(), QStringLiteral("Ctrl+A"));
    Release(&editor, Qt::Key_A, Qt::ControlModifier);
    // Letting go of both keys must not wipe a committed combination: label and sequence are read
    // after the releases.
    Release(&editor, Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(editor.LabelText(), QStringLiteral("Ctrl+A"));
    QCOMPARE(editor.GetKeySequence(), QKeySequence(QStringLiteral("Ctrl+A")));

    // Two modifiers commit nothing and leave the label as it was before the letter.
    Press(&editor, Qt::Key_Shift, Qt::ControlModifier);
    const QString before = editor.LabelText();
    Press(&editor, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor.LabelText(), before);
    // Ctrl+A was committed above, so an empty result also shows that the refused combination
    // dropped the earlier one.
    QVERIFY(editor.GetKeySequence().isEmpty());
}

void TestQKeySequenceEditor::keyInUseIsRefused()
{
    QKeySequenceEditor editor;
    editor.SetExistingKeys({QKeySequence(QStringLiteral("F2")), QKeySequence(QStringLiteral("Ctrl+A"))});
    Press(&editor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(editor.LabelText(), QStringLiteral("Hot Key Is Exsisted"));
    QVERIFY(editor.GetKeySequence().isEmpty());
    // The comparison covers the whole combination, not the key alone: F2 is in the list and
    // refused, while Shift+F2 is not in it and is accepted.
    Press(&editor, Qt::Key_F2, Qt::NoModifier);
    QVERIFY(editor.GetKeySequence().isEmpty());
    Press(&editor, Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(editor.GetKeySequence(), QKeySequence(QStringLiteral("Shift+F2")));
}

void TestQKeySequenceEditor::acceptedAndRefusedKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // An empty string in this column means that the key is refused.
    QTest::addColumn<QString>("committed");
    QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << QStringLiteral("Shift+F1");
    QTest::newRow("Alt+F12") << int(Qt::Key_F12) << int(Qt::AltModifier) << QStringLiteral("Alt+F12");
    // The keypad bit is not part of the result: the key commits as a plain 7.
    QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << QStringLiteral("7");
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << QString();
    QTest::newRow("arrow") << int(Qt::Key_Left) << 0 << QString();
    QTest::newRow("F13") << int(Qt::Key_F13) << 0 << QString();
    QTest::newRow("Meta+A") << int(Qt::Key_A) << int(Qt::MetaModifier) << QString();
}

void TestQKeySequenceEditor::acceptedAndRefusedKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, committed);
    QKeySequenceEditor editor;
    Press(&editor, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor.GetKeySequence(), QKeySequence(committed));
    // The mask keeps only the keypad bit, so Shift+F1 is released with no modifier, as if Shift
    // had gone up first.
    Release(&editor, key, Qt::KeyboardModifiers(modifiers) & Qt::KeypadModifier);
    // Applies to the space, arrow and F13 rows; Meta+A is refused too, but its modifier is not
    // zero.
    if (committed.isEmpty() && modifiers == 0)
        QCOMPARE(editor.LabelText(), QStringLiteral("Input Hot Keys"));
}

void TestQKeySequenceEditor::plainF1AndBackspaceClearWithoutCommitting()
{
    QKeySequenceEditor editor;
    Press(&editor, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(editor.LabelText(), QStringLiteral("Alt+B"));
    // Plain F1 empties the sequence at once but leaves the old label; the label changes to "Not
    // Assigned" when focus leaves with nothing committed.
    Press(&editor, Qt::Key_F1, Qt::NoModifier);
    QVERIFY(editor.GetKeySequence().isEmpty());
    QCOMPARE(editor.LabelText(), QStringLiteral("Alt+B"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&editor, &out);
    QCOMPARE(editor.LabelText(), QStringLiteral("Not Assigned"));

    Press(&editor, Qt::Key_C, Qt::NoModifier);
    Press(&editor, Qt::Key_Backspace, Qt::NoModifier);
    QVERIFY(editor.GetKeySequence().isEmpty());
    // Here the label is read after the key release and without a focus change, so it is the input
    // prompt.
    Release(&editor, Qt::Key_Backspace, Qt::NoModifier);
    QCOMPARE(editor.LabelText(), QStringLiteral("Input Hot Keys"));
}

QTEST_MAIN(TestQKeySequenceEditor)
#include "tst_qkeysequenceeditor.moc"
