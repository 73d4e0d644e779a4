// The wall's name: a free default, trimmed, at most 64 UTF-8 bytes, not a configured wall's name.

#include <QtTest>

#include "TVWall/qtmatrixcompositionbaseinfo.h"
#include "lxgui/lxlineedit.h"
#include "support/korvanetestenv.h"

// Drives the name page of the wall wizard without the wizard. Each test creates the environment
// before the page, so the page is destroyed first. Messages are read from env.Boxes() instead of
// being clicked away.
class TestCompositionBaseInfo : public QObject
{
    Q_OBJECT

private slots:
    void defaultNameIsFirstFree_data();
    void defaultNameIsFirstFree();
    void checksName_data();
    void checksName();
    void existingNameComparedAsTyped();
    void refusesReservedCharacters();
    void looksRight();

private:
    // Looks the edit up by object name, so renaming it in the form makes this return null.
    static LXGUI::LXLineEdit* Edit(QtMatrixCompositionBaseInfo& page)
    {
        return page.findChild<LXGUI::LXLineEdit*>(QStringLiteral("m_editTVWallName"));
    }
};

void TestCompositionBaseInfo::defaultNameIsFirstFree_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList() << "Untitled 1";
    QTest::newRow("1 and 2 taken") << QStringList{"Untitled 1", "Untitled 2"} << "Untitled 3";
    // The lowest free number wins, not the highest plus one, and the order of the list does not
    // matter.
    QTest::newRow("gap") << QStringList{"Untitled 3", "Untitled 1"} << "Untitled 2";
    // Names are compared exactly, so neither another case nor a leading zero takes "Untitled 1".
    QTest::newRow("other case is free") << QStringList{"untitled 1", "Untitled 01"} << "Untitled 1";
}

void TestCompositionBaseInfo::defaultNameIsFirstFree()
{
    QFETCH(QStringList, existing);
    KorvaneTestEnv env;
    QtMatrixCompositionBaseInfo page;
    // The page starts empty; handing over the list is what fills in the proposal.
    QVERIFY(page.GetTVWallNameText().isEmpty());
    page.SetExistingNames(existing);
    QTEST(page.GetTVWallNameText(), "expected");
    // The proposal passes both checks the wizard runs.
    QVERIFY(page.CheckTVWallName());
    QVERIFY(!page.IsNameExisted());
    QVERIFY(env.Boxes().Shown().isEmpty());
}

void TestCompositionBaseInfo::checksName_data()
{
    const QChar threeBytes(0x58EB);   // three bytes in UTF-8
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");   // empty: accepted
    QTest::addColumn<QString>("kept");
    QTest::newRow("64 ASCII") << QString(64, 'a') << "" << QString(64, 'a');
    QTest::newRow("65 ASCII") << QString(65, 'a') << "The length of TVWall name is more than 64!" << QString(65, 'a');
    QTest::newRow("21 x 3 bytes") << QString(21, threeBytes) << "" << QString(21, threeBytes);
    // The limit counts bytes, not characters: 21 x 3 = 63 fits, while 22 x 3 = 66 is refused
    // although it is just 22 characters.
    QTest::newRow("22 x 3 bytes") << QString(22, threeBytes) << "The length of TVWall name is more than 64!"
                                  << QString(22, threeBytes);
    QTest::newRow("empty") << "" << "The length of TVWall name is 0!" << "";
    QTest::newRow("blanks only") << "   " << "The length of TVWall name is 0!" << "";
    QTest::newRow("blanks around") << "  Hall A  " << "" << "Hall A";
    // 66 characters as typed, but 64 after trimming, so the length has to be measured on the
    // trimmed name.
    QTest::newRow("64 plus blanks") << " " + QString(64, 'b') + " " << "" << QString(64, 'b');
}

void TestCompositionBaseInfo::checksName()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, kept);
    KorvaneTestEnv env;
    QtMatrixCompositionBaseInfo page;
    page.SetTVWallName(typed);
    QCOMPARE(page.CheckTVWallName(), message.isEmpty());
    // The trimmed name is stored even when the check refuses it, as the 65-character row shows.
    QCOMPARE(page.m_strTVWallName, kept);
    QCOMPARE(page.GetTVWallNameText(), typed);   // the operator's text stays
    QString trimmed;
    page.GetTVWallName(trimmed);
    QCOMPARE(trimmed, kept);
    if (message.isEmpty()) {
        QVERIFY(env.Boxes().Shown().isEmpty());
    } else {
        // One refusal shows exactly one box. A failed comparison leaves the function, so first()
        // below is not reached with an empty list.
        QCOMPARE(env.Boxes().Shown().size(), 1);
        QCOMPARE(env.Boxes().Shown().first().title, QStringLiteral("Prompt"));
        QCOMPARE(env.Boxes().LastText(), message);
    }
}

void TestCompositionBaseInfo::existingNameComparedAsTyped()
{
    KorvaneTestEnv env;
    QtMatrixCompositionBaseInfo page;
    page.SetTVWallName(QStringLiteral("Hall"));
    QVERIFY(!page.IsNameExisted());   // no list handed over: nothing is taken
    page.SetExistingNames({QStringLiteral("Hall"), QStringLiteral("Lobby")});
    // Set again because SetExistingNames can write its own proposal into the edit.
    page.SetTVWallName(QStringLiteral("Hall"));
    QVERIFY(page.IsNameExisted());
    QCOMPARE(env.Boxes().LastText(), QStringLiteral("The TVWall name is existed!"));
    QCOMPARE(page.GetTVWallNameText(), QStringLiteral("Hall"));
    // Drops the expected message so that the check after the loop sees new boxes only.
    env.Boxes().Clear();
    // Unlike CheckTVWallName, this comparison does not trim: "Hall " with a trailing blank counts
    // as a different name.
    for (const char* other : {"hall", "Hall ", "Hal"}) {
        page.SetTVWallName(QString::fromLatin1(other));
        QVERIFY2(!page.IsNameExisted(), other);
    }
    QVERIFY(env.Boxes().Shown().isEmpty());
    // A new list replaces the former one.
    page.SetExistingNames({QStringLiteral("Lobby")});
    page.SetTVWallName(QStringLiteral("Hall"));
    QVERIFY(!page.IsNameExisted());
}

void TestCompositionBaseInfo::refusesReservedCharacters()
{
    KorvaneTestEnv env;
    QtMatrixCompositionBaseInfo page;
    page.show();
    LXGUI::LXLineEdit* edit = Edit(page);
    edit->setFocus();
    // Real key events, one character at a time: a refused key must not block the ones after it,
    // and the blank is allowed.
    QTest::keyClicks(edit, QStringLiteral("A%&',;^$=?\"B C"));
    QCOMPARE(edit->text(), QStringLiteral("AB C"));
    // This caps the characters typed and is separate from the 64-byte rule, so an overlong name
    // can be entered and is then refused by CheckTVWallName.
    QCOMPARE(edit->maxLength(), 200);
}

void TestCompositionBaseInfo::looksRight()
{
    KorvaneTestEnv env;
    // Shown under the client's own theme, as in the wizard.
    QFile theme(env.ProgramDir() + QStringLiteral("/Skin/theme1/Tal_Style.css"));
    QVERIFY(theme.open(QIODevice::ReadOnly));
    // The style sheet applies to the whole application, so it is set before the page is built and
    // taken back below.
    qApp->setStyleSheet(QString::fromUtf8(theme.readAll()));
    QtMatrixCompositionBaseInfo page;
    page.SetExistingNames({QStringLiteral("Untitled 1")});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Only the name row shows; the wall type and screen-ID rows stay hidden.
    for (const char* hidden : {"label_3", "m_singleButton", "m_multiButton", "label_4", "m_screenShowButton"}) {
        auto* widget = page.findChild<QWidget*>(QString::fromLatin1(hidden));
        // A missing widget fails as well, so renaming one cannot pass for hiding it.
        QVERIFY2(widget && !widget->isVisible(), hidden);
    }
    // Hidden controls keep their state, and the single-wall button has to be the checked one
    // although the operator cannot see it.
    QVERIFY(page.findChild<QAbstractButton*>(QStringLiteral("m_singleButton"))->isChecked());
    QVERIFY(Edit(page)->isVisible());
    QVERIFY(page.m_bScreenIdEnabled);
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    // The result is kept and verified last, because a failing QVERIFY returns at once and would
    // skip resetting the style sheet.
    const bool saved = page.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/tvwall_baseinfo.png"));
    qApp->setStyleSheet(QString());
    QVERIFY(saved);
}

QTEST_MAIN(TestCompositionBaseInfo)
#include "tst_qtmatrixcompositionbaseinfo.moc"
