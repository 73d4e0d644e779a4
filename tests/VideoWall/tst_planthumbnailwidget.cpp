/*
 * Drives a strip of plan thumbnails as an operator and its page would, and checks which names it
 * shows, which items it marks and what it reports. The strip sits in a shown panel that is built
 * before each test and torn down after it. Helpers find an item's inner widgets by object name and
 * send mouse and key events to them, while a set of signal spies records what comes back. Index 0
 * is the Empty entry throughout, so appended plans count from 1. Selecting by code is expected to
 * stay silent, whereas a click reports the plan.
 */
#include <QtTest>

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "VideoWall/planthumbnailitem.h"
#include "VideoWall/planthumbnailwidget.h"
#include "lxgui/lxlineedit.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"

namespace {
// Names the strip reported, in order, from each of its signals.
struct StripSpy
{
    // The spies connect here, so signals emitted earlier are not counted. A test that wants to
    // leave its setup out builds this after it.
    explicit StripSpy(PlanThumbnailWidget* strip)
        : select(strip, &PlanThumbnailWidget::SignalSelectPlan)
        , remove(strip, &PlanThumbnailWidget::SignalDeletePlan)
        , rename(strip, &PlanThumbnailWidget::SignalRenamePlan)
    {
    }
    QSignalSpy select;
    QSignalSpy remove;
    // An entry holds the old name at 0 and the new one at 1.
    QSignalSpy rename;
};

void ClickPicture(PlanThumbnailItem* item)
{
    QWidget* logo = Child<QWidget>(item, "wgtLogo");
    // The event goes straight to the inner widget, so the position is in that widget's own
    // coordinates, not the item's.
    QTest::mouseClick(logo, Qt::LeftButton, Qt::NoModifier, logo->rect().center());
}

LXGUI::LXLineEdit* NameField(PlanThumbnailItem* item)
{
    return Child<LXGUI::LXLineEdit>(item, "lineEditPlanName");
}

// Replaces the field's text by typing, as the operator would, without finishing the edit. A tab cannot be
// typed into the field (the key moves the focus on); it arrives pasted.
void TypeName(PlanThumbnailItem* item, const QString& text)
{
    LXGUI::LXLineEdit* field = NameField(item);
    field->setFocus();
    field->selectAll();
    // Clearing first keeps the new text from joining the old one, and makes typing and pasting
    // start from the same empty field.
    QTest::keyClick(field, Qt::Key_Delete);
    if (text.contains(QLatin1Char('\t')))
        field->insert(text);
    else
        QTest::keyClicks(field, text);
}

// Returns the stored names of the marked items in strip order, the Empty entry included. Two
// marked plans of the same name give two entries, so comparing the list checks how many are marked
// as well as which.
QStringList Marks(const PlanThumbnailWidget& strip)
{
    QStringList marked;
    for (int i = 0; i < strip.PlanItemCount(); ++i) {
        if (strip.IsPlanSelectedAt(i))
            marked << strip.PlanNameAt(i);
    }
    return marked;
}
} // namespace

// QtTest calls init() and cleanup() around each test, and around each data row of renameInPlace,
// so no plan or mark carries over.
class TestPlanThumbnailWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshStripHoldsOnlyEmpty();
    void appendShowsLeftToRightAndClearLeavesEmptySelected();
    void clickPicksPlanAndClosesPanel();
    void removeThenSelectEmptyIfNone();
    void lookupsByStoredNameActOnFirstAndNeverRemoveEmpty();
    void renameInPlace_data();
    void renameInPlace();
    void refusedRenamePutsOldNameBackForEditing();
    void deleteCarriesShownText();
    void manyPlansScroll();

private:
    // Declared before the panel, so the panel is destroyed first even if cleanup() did not run.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QWidget> m_panel;
    // Owned by m_panel as its child. It is valid from init() until cleanup() resets the panel.
    PlanThumbnailWidget* m_strip = nullptr;
};

void TestPlanThumbnailWidget::init()
{
    m_env = std::make_unique<KorvaneTestEnv>();
    // The skin's pictures are found from the program folder, as in the client.
    m_env->UseAsProgramFolder();
    m_panel = std::make_unique<QWidget>();
    m_panel->resize(900, 150);
    m_strip = new PlanThumbnailWidget(m_panel.get());
    m_strip->setGeometry(0, 0, 900, 150);
    m_panel->show();
    // isVisible() is true only when the parents are shown too, so the visibility checks in the
    // tests depend on this wait. If it fails, QtTest skips the test body.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void TestPlanThumbnailWidget::cleanup()
{
    // Deletes the strip with it, while the environment it ran in still exists.
    m_panel.reset();
    m_env.reset();
}

void TestPlanThumbnailWidget::freshStripHoldsOnlyEmpty()
{
    QCOMPARE(m_strip->PlanItemCount(), 1);
    QCOMPARE(m_strip->PlanNameAt(0), QStringLiteral("Empty"));
    // An index past either end gives an empty name instead of failing.
    QCOMPARE(m_strip->PlanNameAt(1), QString());
    QCOMPARE(m_strip->PlanNameAt(-1), QString());
    // The Empty entry exists from the start but is not marked until something picks it.
    QVERIFY(!m_strip->IsPlanSelectedAt(0));
    QVERIFY(m_strip->HasPlanItem(QStringLiteral("Empty")));
    QVERIFY(!Child<QToolButton>(m_strip->ItemAt(0), "btnDelete")->isVisible());
}

void TestPlanThumbnailWidget::appendShowsLeftToRightAndClearLeavesEmptySelected()
{
    StripSpy spy(m_strip);
    for (const char* name : {"A", "B", "C"})
        m_strip->AppendPlanItem(QString::fromLatin1(name));
    QCOMPARE(m_strip->PlanNameAt(2), QStringLiteral("B"));
    // Geometry is settled by events handled later, so the positions below can be read only after
    // this wait.
    QTRY_VERIFY(m_strip->ItemAt(3)->isVisible());
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(m_strip->ItemAt(i)->y(), m_strip->ItemAt(0)->y());
        // right() is the last pixel inside the item, hence the 1; 18 is the gap. An item at x 10
        // that is 100 wide has right() 109, so its neighbour starts at 128.
        QCOMPARE(m_strip->ItemAt(i)->x(), m_strip->ItemAt(i - 1)->geometry().right() + 1 + 18);
    }
    QCOMPARE(m_strip->ItemAt(0)->x(), 10);

    m_strip->SelectPlanItem(QStringLiteral("B"));
    QPointer<PlanThumbnailItem> b = m_strip->ItemAt(2);
    m_strip->ClearPlanItems();
    // The guarded pointer turns null once the item is destroyed, so this also proves that clearing
    // deletes at once and not on a later event.
    QVERIFY(b.isNull());
    QCOMPARE(m_strip->PlanItemCount(), 1);
    QCOMPARE(Marks(*m_strip), QStringList{QStringLiteral("Empty")});
    // Neither SelectPlanItem nor the mark that clearing puts on the Empty entry is reported as a
    // pick.
    QCOMPARE(spy.select.count(), 0);
}

void TestPlanThumbnailWidget::clickPicksPlanAndClosesPanel()
{
    m_strip->AppendPlanItem(QStringLiteral("Day"));
    m_strip->AppendPlanItem(QStringLiteral("Night"));
    m_strip->SelectPlanItem(QStringLiteral("Day"));
    StripSpy spy(m_strip);
    // The page hears of the pick while the panel is still open; the panel closes afterwards.
    bool panelOpenWhenTold = false;
    // Runs inside the emit, so it sees the panel as it is at that moment; checking after the click
    // could not tell the order.
    connect(m_strip, &PlanThumbnailWidget::SignalSelectPlan, this,
            [&] { panelOpenWhenTold = m_panel->isVisible(); });

    ClickPicture(m_strip->ItemAt(2));
    QCOMPARE(spy.select.count(), 1);
    QCOMPARE(spy.select.at(0).at(0).toString(), QStringLiteral("Night"));
    QVERIFY(panelOpenWhenTold);
    QVERIFY(!m_panel->isVisible());
    QCOMPARE(Marks(*m_strip), QStringList{QStringLiteral("Night")});

    // Picking the selected plan again asks for it again.
    ClickPicture(m_strip->ItemAt(2));
    // The panel is closed by now, but the click still arrives because it is sent to the picture
    // directly.
    QCOMPARE(spy.select.count(), 2);

    // The Empty entry is picked like a plan.
    ClickPicture(m_strip->ItemAt(0));
    QCOMPARE(spy.select.last().at(0).toString(), QStringLiteral("Empty"));
    QCOMPARE(Marks(*m_strip), QStringList{QStringLiteral("Empty")});

    // A strip with no panel around it only moves the marks.
    PlanThumbnailWidget alone;
    alone.AppendPlanItem(QStringLiteral("X"));
    alone.show();
    ClickPicture(alone.ItemAt(1));
    // This strip has no parent and is its own window, so closing its window instead of a parent
    // panel would hide it here.
    QVERIFY(alone.isVisible());
    QCOMPARE(Marks(alone), QStringList{QStringLiteral("X")});
}

void TestPlanThumbnailWidget::removeThenSelectEmptyIfNone()
{
    for (const char* name : {"A", "B", "C"})
        m_strip->AppendPlanItem(QString::fromLatin1(name));
    StripSpy spy(m_strip);

    // An unselected plan goes while another stays selected: nothing is picked.
    m_strip->SelectPlanItem(QStringLiteral("C"));
    m_strip->RemovePlanItem(QStringLiteral("A"));
    m_strip->SelectEmptyIfNone();
    QCOMPARE(spy.select.count(), 0);
    QCOMPARE(Marks(*m_strip), QStringList{QStringLiteral("C")});
    // Later plans move down to fill the gap: B was at 2 and is now at 1.
    QCOMPARE(m_strip->PlanNameAt(1), QStringLiteral("B"));

    // The selected plan goes: the Empty entry is picked.
    m_strip->RemovePlanItem(QStringLiteral("C"));
    m_strip->SelectEmptyIfNone();
    // Unlike SelectPlanItem, this fallback is reported, so the page learns that no plan is
    // selected any more.
    QCOMPARE(spy.select.count(), 1);
    QCOMPARE(spy.select.at(0).at(0).toString(), QStringLiteral("Empty"));
    QCOMPARE(Marks(*m_strip), QStringList{QStringLiteral("Empty")});

    // A name no item stores changes nothing.
    m_strip->RemovePlanItem(QStringLiteral("nope"));
    // The Empty entry and B are left.
    QCOMPARE(m_strip->PlanItemCount(), 2);
}

void TestPlanThumbnailWidget::lookupsByStoredNameActOnFirstAndNeverRemoveEmpty()
{
    // The strip becomes Empty, Empty, X, X at indexes 0 to 3, so names alone no longer identify an
    // item.
    m_strip->AppendPlanItem(QStringLiteral("Empty"));
    m_strip->AppendPlanItem(QStringLiteral("X"));
    m_strip->AppendPlanItem(QStringLiteral("X"));

    m_strip->SelectPlanItem(QStringLiteral("X"));
    // Selecting by name marks all items with that name, whereas renaming and removing below act on
    // the first match only. The extra parentheses keep the comma in the braces from splitting the
    // macro's arguments.
    QCOMPARE(Marks(*m_strip), (QStringList{QStringLiteral("X"), QStringLiteral("X")}));
    QVERIFY(!m_strip->HasPlanItem(QStringLiteral("x")));

    // The last argument asks for the field to be put back into editing;
    // refusedRenamePutsOldNameBackForEditing passes true and finds it focused with its text
    // selected.
    m_strip->RenamePlanItem(QStringLiteral("X"), QStringLiteral("Y"), false);
    QCOMPARE(m_strip->PlanNameAt(2), QStringLiteral("Y"));
    QCOMPARE(m_strip->PlanNameAt(3), QStringLiteral("X"));
    QCOMPARE(NameField(m_strip->ItemAt(2))->text(), QStringLiteral("Y"));
    QCOMPARE(NameField(m_strip->ItemAt(2))->toolTip(), QStringLiteral("Y"));

    // The plan named like the Empty entry goes; the Empty entry stays first.
    m_strip->RemovePlanItem(QStringLiteral("Empty"));
    QCOMPARE(m_strip->PlanItemCount(), 3);
    QCOMPARE(m_strip->PlanNameAt(0), QStringLiteral("Empty"));
    QCOMPARE(m_strip->PlanNameAt(1), QStringLiteral("Y"));
    // Now only index 0 has this name, and it is passed over, so the count stays at 3.
    m_strip->RemovePlanItem(QStringLiteral("Empty"));
    QCOMPARE(m_strip->PlanItemCount(), 3);

    m_strip->SelectPlanAt(2);
    QCOMPARE(Marks(*m_strip), QStringList{QStringLiteral("X")});
    // An index with no item leaves the present mark alone instead of clearing it.
    m_strip->SelectPlanAt(7);
    QCOMPARE(Marks(*m_strip), QStringList{QStringLiteral("X")});
    QVERIFY(!m_strip->IsPlanSelectedAt(7));
}

void TestPlanThumbnailWidget::renameInPlace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownAfter");
    // An empty list means that no rename may be reported at all. Each row starts from a plan
    // stored as Morning.
    QTest::addColumn<QStringList>("reported");  // old and new name, or nothing

    QTest::newRow("unchanged") << "Morning" << "Morning" << QStringList();
    // Trimming comes before the comparison, so added blanks alone do not count as a new name.
    QTest::newRow("same name with blanks and tabs") << " \tMorning  " << "Morning" << QStringList();
    QTest::newRow("new name, trimmed") << "  Evening\t" << "Evening"
                                       << QStringList{QStringLiteral("Morning"), QStringLiteral("Evening")};
    QTest::newRow("case differs") << "morning" << "morning"
                                  << QStringList{QStringLiteral("Morning"), QStringLiteral("morning")};
    // A name that trims to nothing is still reported; refusing it is left to the page.
    QTest::newRow("blank") << "   " << "" << QStringList{QStringLiteral("Morning"), QString()};
    // A no-break space is not trimmed.
    QTest::newRow("no-break space kept") << QStringLiteral("Morning\u00a0") << QStringLiteral("Morning\u00a0")
                                         << QStringList{QStringLiteral("Morning"), QStringLiteral("Morning\u00a0")};
}

void TestPlanThumbnailWidget::renameInPlace()
{
    QFETCH(QString, typed);
    QFETCH(QString, shownAfter);
    QFETCH(QStringList, reported);

    m_strip->AppendPlanItem(QStringLiteral("Morning"));
    PlanThumbnailItem* item = m_strip->ItemAt(1);
    QApplication::setActiveWindow(m_panel.get());
    // A field has focus only in an active window. Without this wait the check that Return drops
    // the focus would pass even if it did nothing.
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    StripSpy spy(m_strip);

    TypeName(item, typed);
    QTest::keyClick(NameField(item), Qt::Key_Return);

    QCOMPARE(NameField(item)->text(), shownAfter);
    QVERIFY(!NameField(item)->hasFocus());
    if (reported.isEmpty()) {
        QCOMPARE(spy.rename.count(), 0);
    } else {
        QCOMPARE(spy.rename.count(), 1);
        QCOMPARE(spy.rename.at(0).at(0).toString(), reported.at(0));
        QCOMPARE(spy.rename.at(0).at(1).toString(), reported.at(1));
    }
    // Only the page's confirmation changes the name the strip knows the plan by.
    QCOMPARE(m_strip->PlanNameAt(1), QStringLiteral("Morning"));
}

void TestPlanThumbnailWidget::refusedRenamePutsOldNameBackForEditing()
{
    m_strip->AppendPlanItem(QStringLiteral("Morning"));
    PlanThumbnailItem* item = m_strip->ItemAt(1);
    QApplication::setActiveWindow(m_panel.get());
    QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    // The page refuses every name, as it does an empty one.
    connect(m_strip, &PlanThumbnailWidget::SignalRenamePlan, m_strip,
            [this](const QString& oldName, const QString&) { m_strip->RenamePlanItem(oldName, oldName, true); });
    QSignalSpy rename(m_strip, &PlanThumbnailWidget::SignalRenamePlan);

    TypeName(item, QStringLiteral("  "));
    QTest::keyClick(NameField(item), Qt::Key_Return);

    // Putting the old name back from inside the signal must not report a rename of its own, or
    // this would be 2.
    QCOMPARE(rename.count(), 1);
    QCOMPARE(NameField(item)->text(), QStringLiteral("Morning"));
    QVERIFY(NameField(item)->hasFocus());
    // The text is selected so that the operator's next key replaces it.
    QCOMPARE(NameField(item)->selectedText(), QStringLiteral("Morning"));

    // The operator types again; the field keeps the old name only until the page says otherwise.
    TypeName(item, QStringLiteral("Dawn"));
    QTest::keyClick(NameField(item), Qt::Key_Return);
    QCOMPARE(rename.count(), 2);
    QCOMPARE(rename.at(1).at(1).toString(), QStringLiteral("Dawn"));
}

void TestPlanThumbnailWidget::deleteCarriesShownText()
{
    m_strip->AppendPlanItem(QStringLiteral("Morning"));
    PlanThumbnailItem* item = m_strip->ItemAt(1);
    StripSpy spy(m_strip);
    TypeName(item, QStringLiteral("Half typed"));
    QTest::mouseClick(Child<QToolButton>(item, "btnDelete"), Qt::LeftButton);
    QCOMPARE(spy.remove.count(), 1);
    // No Return was sent, so the stored name is still Morning; the signal carries what the field
    // shows.
    QCOMPARE(spy.remove.at(0).at(0).toString(), QStringLiteral("Half typed"));
    // Asking is all the item does; the page removes it after the wall confirms.
    QCOMPARE(m_strip->PlanItemCount(), 2);
}

void TestPlanThumbnailWidget::manyPlansScroll()
{
    QScrollArea* area = Child<QScrollArea>(m_strip, "scrollAreaPlan");
    // The Empty entry alone fits into the 900 pixels.
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    for (int i = 1; i <= 8; ++i)
        m_strip->AppendPlanItem(QStringLiteral("Plan %1").arg(i));
    m_strip->SelectPlanItem(QStringLiteral("Plan 2"));
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    // Checked once the bar is showing, so the row keeps its height when the bar takes space.
    QCOMPARE(Child<QWidget>(m_strip, "wgtPlanBtns")->height(), 135);

    // Left for a person to look at: the strip with a selected plan, in the client's skin.
    QFile sheet(m_env->ProgramDir() + QStringLiteral("/Skin/theme1/Tal_Style.css"));
    // The sheet is optional here: without it the picture is taken in the default look.
    if (sheet.open(QIODevice::ReadOnly))
        m_panel->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(m_panel->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/wallplan_strip.png")));
}

QTEST_MAIN(TestPlanThumbnailWidget)
#include "tst_planthumbnailwidget.moc"
