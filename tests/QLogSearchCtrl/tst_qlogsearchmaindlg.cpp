// The log search page's form and its source strip: the widget tree by name, sizes, texts and focus rules,
// the client/device switch of the strip, and a picture of the form for a person to look at.

#include <memory>

#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include "QLogSearchCtrl/qdecrinfocombobox.h"
#include "QLogSearchCtrl/qdevnamecombobox.h"
#include "QLogSearchCtrl/qlogsearchmaindlg.h"
#include "lxgui/lxtoollistview.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "ui_qlogsearchmaindlg.h"

// Qt Test calls init() before and cleanup() after each test function and each data row, so a row
// of widgetTree() or layouts() works on a page built for it alone. A test may therefore click,
// disable an entry or leave the Device source current without affecting the next one.
class TestQLogSearchMainDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void formAlone();
    void widgetTree_data();
    void widgetTree();
    void layouts_data();
    void layouts();
    void labelsAndFocus();
    void conditionGroupsAreFilledExactly();
    void sourceStrip();
    void stripSwitchesConditions();
    void disabledSourceDoesNotSwitch();
    void picture();

private:
    QWidget* Named(const char* name) { return Child<QWidget>(m_page.get(), name); }
    void ClickSource(int index);

    // Declared before the page, so that even plain member destruction takes the page down first,
    // as cleanup() does.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QLogSearchMainDlg> m_page;
};

void TestQLogSearchMainDlg::init()
{
    // The environment becomes the program folder before the page is constructed, so files looked
    // up there during construction come from the test's own folder.
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_page.reset(new QLogSearchMainDlg);
    // The same size as the form's own, checked in formAlone(); the height limit in
    // conditionGroupsAreFilledExactly() depends on it.
    m_page->resize(1437, 894);
    m_page->show();
    // The geometry and isVisible() checks need a page that is really on screen with its layouts
    // applied. If this fails, Qt Test skips the test function.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestQLogSearchMainDlg::cleanup()
{
    // Reverse order of init(): the page goes while the environment it was built in still exists.
    m_page.reset();
    m_env.reset();
}

// Clicks the middle of the entry's rectangle instead of setting the index, so the strip's own
// mouse handling and its signals take part. The index must be that of an existing entry.
void TestQLogSearchMainDlg::ClickSource(int index)
{
    LXGUI::LXToolListView* strip = m_page->Form()->TabList;
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->ItemRect(index).center());
}

// Runs setupUi() on a plain widget, without the page class, which keeps apart what the page adds:
// the strip has 0 entries here but 2 in sourceStrip().
void TestQLogSearchMainDlg::formAlone()
{
    // The form by itself: labels, empty boxes, two buttons, an empty result area and an empty strip.
    QWidget host;
    // The form object only holds pointers; the widgets become children of the host and are deleted
    // with it.
    Ui_QLogSearchMainDlg form;
    form.setupUi(&host);
    QCOMPARE(host.objectName(), QStringLiteral("QLogSearchMainDlg"));
    QCOMPARE(host.size(), QSize(1437, 894));
    QCOMPARE(host.windowTitle(), QStringLiteral("QLogSearchMainDlg"));
    QVERIFY(host.styleSheet().isEmpty());
    QCOMPARE(form.TabList->Count(), 0);
    QCOMPARE(form.m_cmLogType->count(), 0);
    QCOMPARE(form.m_cmDevlogtype->count(), 0);
    QCOMPARE(form.comboDeviceDevName->count(), 0);
    QVERIFY(form.m_EditKeyword->text().isEmpty());
    QVERIFY(form.wndView->children().isEmpty());
    // The condition bar keeps its height; the result area and the button column take what is left.
    auto* column = host.findChild<QBoxLayout*>(QStringLiteral("verticalLayout_11"));
    auto* bar = host.findChild<QBoxLayout*>(QStringLiteral("horizontalLayout_13"));
    QVERIFY(column && bar);
    QCOMPARE(column->stretch(0), 1);
    // The result area is item 2, not 1, because another item lies between it and the condition
    // bar. As this layout's spacing is 0, that item supplies the 20 pixels measured in
    // conditionGroupsAreFilledExactly().
    QCOMPARE(column->indexOf(form.wndView), 2);
    QCOMPARE(column->stretch(2), 1000);
    // With stretches of 1 and 1000 nearly all spare width goes to the second item, the button
    // column, and the conditions stay packed at the left.
    QCOMPARE(bar->stretch(0), 1);
    QCOMPARE(bar->stretch(1), 1000);

    // setupUi() names its target only if the name is empty: the unnamed host above became
    // "QLogSearchMainDlg", while a name set beforehand survives.
    QWidget named;
    named.setObjectName(QStringLiteral("page"));
    Ui_QLogSearchMainDlg().setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("page"));
}

void TestQLogSearchMainDlg::widgetTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");

    // QWIDGETSIZE_MAX is Qt's default maximum, so it stands for "no limit". Equal minimum and
    // maximum mean a fixed size: {37, 0} with {37, free} is a strip exactly 37 pixels wide and of
    // any height.
    const int free = QWIDGETSIZE_MAX;
    // The row's tag is the widget's name, so a failure tells which widget differs. The values must
    // be streamed in the order and with the types of the columns above, which Qt Test checks only
    // at run time.
    auto row = [](const char* name, const char* cls, const char* parent, QSize min, QSize max) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls) << QString::fromLatin1(parent)
                            << min << max;
    };
    row("TabList", "LXGUI::LXToolListView", "QLogSearchMainDlg", {37, 0}, {37, free});
    row("wndMain", "QWidget", "QLogSearchMainDlg", {10, 10}, {free, free});
    row("widget", "QWidget", "wndMain", {0, 0}, {free, free});
    // Both condition groups have the same parent and the same fixed height of 85, so swapping one
    // for the other does not move the result area below.
    row("wndMerid", "QWidget", "widget", {0, 85}, {free, 85});
    row("wndDev", "QWidget", "widget", {0, 85}, {free, 85});
    row("label", "QLabel", "wndMerid", {0, 24}, {free, 24});
    row("dateTimesClient", "LXGUI::LXDateTimeCalendar", "wndMerid", {200, 48}, {200, 48});
    row("label_3", "QLabel", "wndMerid", {0, 24}, {free, 24});
    row("m_cmLogType", "LXGUI::LXComboBox", "wndMerid", {160, 24}, {160, 24});
    row("comboDecr", "QDecrInfoComboBox", "wndMerid", {160, 24}, {160, 24});
    row("wndClientDev", "QWidget", "wndMerid", {0, 0}, {free, free});
    row("lblClientDev", "QLabel", "wndClientDev", {0, 24}, {free, 24});
    row("comboClientDevName", "QDevNameComboBox", "wndClientDev", {160, 24}, {160, 24});
    row("wndKeyword", "QWidget", "wndMerid", {0, 0}, {free, free});
    row("lblKeyword", "QLabel", "wndKeyword", {0, 24}, {free, 24});
    row("m_EditKeyword", "LXGUI::LXLineEdit", "wndKeyword", {160, 24}, {160, 24});
    row("label_7", "QLabel", "wndDev", {0, 24}, {free, 24});
    row("dateTimesDev", "LXGUI::LXDateTimeCalendar", "wndDev", {200, 48}, {200, 48});
    row("label_2", "QLabel", "wndDev", {0, 24}, {free, 24});
    row("m_cmDevlogtype", "LXGUI::LXComboBox", "wndDev", {160, 24}, {160, 24});
    row("label_6", "QLabel", "wndDev", {0, 24}, {free, 24});
    row("comboDeviceDevName", "LXGUI::LXComboBox", "wndDev", {160, 24}, {160, 24});
    row("m_pushBtnSearch", "Facetta::LXImpPushButton", "wndMain", {70, 24}, {70, 24});
    row("m_pushBtnExport", "LXGUI::LXPushButton", "wndMain", {70, 24}, {70, 24});
    row("wndView", "QWidget", "wndMain", {0, 0}, {free, free});
    row("wndPage", "QPageComponent", "wndMain", {0, 60}, {free, free});
}

void TestQLogSearchMainDlg::widgetTree()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);

    // The byte array is a temporary that lives until the end of this statement, long enough for
    // the lookup by name.
    QWidget* widget = Named(name.toLatin1().constData());
    // The meta-object gives the namespace-qualified name of the object's actual class, so a plain
    // base class in place of a derived one fails here although it would look much the same.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    // A widget placed in nested layouts still has a widget as its parent, never a layout; which
    // layout holds what is checked by layouts().
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->minimumSize(), minimum);
    QCOMPARE(widget->maximumSize(), maximum);
    // Chosen by base class, so derived combo boxes and line edits are covered without listing
    // their names.
    if (qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(widget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }
    // The exact name limits this check to plain LXComboBox rows; QDecrInfoComboBox and
    // QDevNameComboBox rows do not reach it.
    if (className == QLatin1String("LXGUI::LXComboBox"))
        QVERIFY(!static_cast<QComboBox*>(widget)->hasFrame());
}

// The rows follow the nesting from the page inwards: horizontalLayout_6 belongs to the page,
// verticalLayout_11 to wndMain, and horizontalLayout_13 lies inside verticalLayout_11.
void TestQLogSearchMainDlg::layouts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("owner"); // the widget whose layout it is, or the layout that holds it
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QString>("margins"); // left, top, right, bottom

    // Margins default to zero because just two layouts have others: verticalLayout_11 with 10 on
    // each side and verticalLayout_10 with 40 at the left.
    auto row = [](const char* name, const char* owner, int spacing, const char* margins = "0,0,0,0") {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(owner) << spacing
                            << QString::fromLatin1(margins);
    };
    row("horizontalLayout_6", "QLogSearchMainDlg", 0);
    row("verticalLayout_11", "wndMain", 0, "10,10,10,10");
    row("horizontalLayout_13", "verticalLayout_11", 70);
    row("verticalLayout_10", "widget", 0, "40,0,0,0");
    row("horizontalLayout_8", "wndMerid", 70);
    row("verticalLayout_4", "horizontalLayout_8", 3);
    row("horizontalLayout_4", "verticalLayout_4", 3);
    row("verticalLayout_5", "horizontalLayout_8", 3);
    row("horizontalLayout_3", "verticalLayout_5", 6);
    row("verticalLayout_7", "wndClientDev", 3);
    row("horizontalLayout_5", "verticalLayout_7", 6);
    row("horizontalLayout_11", "wndKeyword", 0);
    row("verticalLayout_8", "horizontalLayout_11", 3);
    row("horizontalLayout_7", "verticalLayout_8", 6);
    row("horizontalLayout_10", "wndDev", 70);
    row("verticalLayout_2", "horizontalLayout_10", 3);
    row("horizontalLayout", "verticalLayout_2", 6);
    row("verticalLayout_3", "horizontalLayout_10", 3);
    row("horizontalLayout_2", "verticalLayout_3", 6);
    row("verticalLayout_9", "horizontalLayout_10", 3);
    row("horizontalLayout_9", "verticalLayout_9", 6);
    row("verticalLayout_6", "horizontalLayout_13", 0);
    row("horizontalLayout_12", "verticalLayout_6", 10);
}

void TestQLogSearchMainDlg::layouts()
{
    QFETCH(QString, name);
    QFETCH(QString, owner);
    QFETCH(int, spacing);
    QFETCH(QString, margins);

    // Layouts are QObjects below their widget or outer layout, so the recursive findChild()
    // reaches nested ones by name too.
    auto* layout = m_page->findChild<QLayout*>(name);
    QVERIFY2(layout, qPrintable(name));
    QCOMPARE(layout->spacing(), spacing);
    const QMargins m = layout->contentsMargins();
    // Joined into one string, so a mismatch prints all four margins at once.
    QCOMPARE(QStringLiteral("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom()), margins);
    // For a nested layout parentWidget() still climbs to the enclosing widget, so the widget
    // counts as holder only if this is its own top layout. For horizontalLayout_13 it gives
    // wndMain, whose layout is verticalLayout_11; the test fails and parent() gives
    // verticalLayout_11.
    const QObject* holder = layout->parentWidget() && layout->parentWidget()->layout() == layout
                                ? static_cast<QObject*>(layout->parentWidget())
                                : layout->parent();
    QCOMPARE(holder->objectName(), owner);
}

void TestQLogSearchMainDlg::labelsAndFocus()
{
    const struct
    {
        const char* name;
        const char* text;
    } labels[] = {{"label", "Time:"},    {"label_3", "Log Type:"}, {"lblClientDev", "Device:"},
                  {"label_7", "Time:"},  {"label_2", "Log Type:"}, {"label_6", "Device:"}};
    for (const auto& l : labels) {
        auto* label = Child<QLabel>(m_page.get(), l.name);
        QCOMPARE(label->text(), QString::fromLatin1(l.text));
        QCOMPARE(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* keyword = Child<QLabel>(m_page.get(), "lblKeyword");
    QCOMPARE(keyword->text(), QStringLiteral("Keyword:"));
    // Compared with a fresh QLabel: this label keeps Qt's default alignment, unlike the six
    // right-aligned ones above.
    QCOMPARE(keyword->alignment(), QLabel().alignment());

    Ui_QLogSearchMainDlg* form = m_page->Form();
    QCOMPARE(form->m_pushBtnSearch->text(), QStringLiteral("Search"));
    QCOMPARE(form->m_pushBtnExport->text(), QStringLiteral("Export"));
    // The casts give the list a single element type, without which the loop could not deduce it.
    for (QWidget* w : {static_cast<QWidget*>(form->m_pushBtnSearch), static_cast<QWidget*>(form->m_pushBtnExport),
                       static_cast<QWidget*>(form->dateTimesClient), static_cast<QWidget*>(form->dateTimesDev)})
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form->m_pushBtnSearch->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

    // Pressing Tab from the keyword never lands on a button or a calendar.
    form->m_EditKeyword->setFocus();
    // Each key goes to whatever has the focus by then, since every Tab may move it. With no focus
    // widget, as in a window that is not active, the page gets the key instead.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_page.get(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != form->m_pushBtnSearch && focus != form->m_pushBtnExport);
    }
}

void TestQLogSearchMainDlg::conditionGroupsAreFilledExactly()
{
    Ui_QLogSearchMainDlg* form = m_page->Form();
    QCOMPARE(form->wndMerid->height(), 85);
    // Log category column: label, box, a 4-pixel gap, box, 3 pixels apart (none before the gap itself).
    QCOMPARE(form->m_cmLogType->geometry().top(), 27);
    // The label's 24 pixels and a spacing of 3 put the first box at 27. It ends at 51; the gap of
    // 4 and one more spacing of 3 put this box at 58. It covers rows 58 to 81, inside the group's
    // 85.
    QCOMPARE(form->comboDecr->geometry().top(), 27 + 24 + 4 + 3);
    QVERIFY(form->comboDecr->geometry().bottom() < 85);
    // Time column: label, then the 48-pixel calendar.
    QCOMPARE(form->dateTimesClient->geometry().top(), 27);
    // QRect::bottom() is top + height - 1, here 27 + 48 - 1 = 74, hence the + 1 wherever an edge
    // is compared in this test.
    QCOMPARE(form->dateTimesClient->geometry().bottom() + 1, 75);

    // The conditions start 40 pixels in; the buttons sit at the bar's right end, on its lower edge.
    const QPoint merid = form->wndMerid->mapTo(form->wndMain, QPoint(0, 0));
    // The group's own geometry is relative to its parent "widget", so the point is mapped to
    // wndMain first. The 10 is wndMain's layout margin and the 40 the left margin of
    // verticalLayout_10.
    QCOMPARE(merid, QPoint(10 + 40, 10));
    const QRect search = form->m_pushBtnSearch->geometry();
    const QRect exportButton = form->m_pushBtnExport->geometry();
    QCOMPARE(exportButton.right() + 1, form->wndMain->width() - 10);
    // Counts the free pixels between the two buttons, which is the spacing of horizontalLayout_12.
    QCOMPARE(exportButton.left() - search.right() - 1, 10);
    // The bar covers 10 to 95, so a 24-pixel button on its lower edge starts at 71.
    QCOMPARE(search.bottom() + 1, 10 + 85);
    // Then 20 pixels to the result area, which takes what the paging bar leaves.
    QCOMPARE(form->wndView->geometry().top(), 10 + 85 + 20);
    QCOMPARE(form->wndPage->geometry().bottom() + 1, form->wndMain->height() - 10);
    // Of 894 pixels, 115 lie above the result area, 10 are the bottom margin and at least 60
    // belong to the paging bar. That leaves at most 709, so the limit allows the bar to be
    // somewhat taller than its minimum.
    QVERIFY(form->wndView->height() > 600);
}

void TestQLogSearchMainDlg::sourceStrip()
{
    LXGUI::LXToolListView* strip = m_page->Form()->TabList;
    QCOMPARE(strip->Count(), 2);
    QCOMPARE(strip->CurrentIndex(), 0);
    QCOMPARE(strip->GetItemToolTip(0), QStringLiteral("Client"));
    QCOMPARE(strip->GetItemToolTip(1), QStringLiteral("Device"));
    // The words live only in the tool tips; the entries' own texts are empty.
    QVERIFY(strip->GetItemText(0).isEmpty());
    QVERIFY(strip->GetItemText(1).isEmpty());
    for (int i = 0; i < 2; ++i) {
        const QIcon icon = strip->GetItemIcon(i);
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected})
            QVERIFY(!icon.pixmap(24, 24, mode).isNull());
        // The current entry has to look different from the others. The pixmaps are converted
        // because QImage compares pixel by pixel.
        QVERIFY(icon.pixmap(24, 24, QIcon::Normal).toImage() != icon.pixmap(24, 24, QIcon::Selected).toImage());
    }
    QCOMPARE(m_page->CurrentMode(), int(QLogSearchMainDlg::ModeClient));

    // Hovering an entry shows its tool tip.
    QHelpEvent help(QEvent::ToolTip, strip->ItemRect(1).center(), strip->mapToGlobal(strip->ItemRect(1).center()));
    // sendEvent() delivers at once and does not take ownership, so the event can live on the
    // stack.
    QApplication::sendEvent(strip, &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Device"));
    // The tip is global to the application and would otherwise stay for the tests that follow.
    QToolTip::hideText();
}

void TestQLogSearchMainDlg::stripSwitchesConditions()
{
    Ui_QLogSearchMainDlg* form = m_page->Form();
    LXGUI::LXToolListView* strip = form->TabList;
    // Both spies are connected before the first click, and the counts below run on through the
    // whole test without being reset.
    QSignalSpy changes(strip, &LXGUI::LXToolListView::SignalCurrentIndexChanged);
    QSignalSpy clicks(strip, &LXGUI::LXToolListView::SignalClickedItem);

    // Client logs at the start: the client conditions with the keyword.
    QVERIFY(form->wndMerid->isVisible());
    QVERIFY(!form->wndDev->isVisible());
    QVERIFY(form->wndKeyword->isVisible());
    QVERIFY(!form->wndClientDev->isVisible());

    ClickSource(1);
    QCOMPARE(strip->CurrentIndex(), 1);
    QCOMPARE(m_page->CurrentMode(), int(QLogSearchMainDlg::ModeDevice));
    QVERIFY(!form->wndMerid->isVisible());
    QVERIFY(form->wndDev->isVisible());

    // A second click on the current entry is reported as a click but changes nothing.
    ClickSource(1);
    // Only the first of the two clicks changed the index, but both were reported.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(clicks.count(), 2);

    ClickSource(0);
    QCOMPARE(m_page->CurrentMode(), int(QLogSearchMainDlg::ModeClient));
    QVERIFY(form->wndMerid->isVisible());
    QVERIFY(!form->wndDev->isVisible());
    QCOMPARE(changes.count(), 2);

    // Alarm conditions take the keyword's place, and give it back.
    m_page->ShowAlarmConditions(true);
    // Both of these widgets lie inside wndMerid, and isVisible() is false under a hidden parent.
    // The switch back to Client above is therefore needed for these checks.
    QVERIFY(form->wndClientDev->isVisible());
    QVERIFY(!form->wndKeyword->isVisible());
    m_page->ShowAlarmConditions(false);
    QVERIFY(!form->wndClientDev->isVisible());
    QVERIFY(form->wndKeyword->isVisible());

    // Below the last entry nothing reacts.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(18, strip->ItemRect(2).center().y()));
    // Still two clicks on Device and one on Client; the click past the last entry added none.
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(strip->CurrentIndex(), 0);
}

void TestQLogSearchMainDlg::disabledSourceDoesNotSwitch()
{
    // While a query of one source runs, the page disables the other source's entry.
    LXGUI::LXToolListView* strip = m_page->Form()->TabList;
    strip->SetItemEnabled(1, false);
    ClickSource(1);
    QCOMPARE(strip->CurrentIndex(), 0);
    QCOMPARE(m_page->CurrentMode(), int(QLogSearchMainDlg::ModeClient));
    QVERIFY(m_page->Form()->wndMerid->isVisible());

    // The same click works once the entry is enabled, which shows that it was refused before and
    // did not merely miss.
    strip->SetItemEnabled(1, true);
    ClickSource(1);
    QCOMPARE(m_page->CurrentMode(), int(QLogSearchMainDlg::ModeDevice));
}

void TestQLogSearchMainDlg::picture()
{
    const QString path = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/logsearch_form.png");
    // The pictures are not compared with anything; the test fails only if one cannot be written.
    QVERIFY(m_page->grab().save(path));
    // The filters opened below belong to the client conditions, so the test goes back to Client
    // after the device picture.
    ClickSource(1);
    QVERIFY(m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/logsearch_form_device.png")));
    ClickSource(0);

    // The two drop-down filters open, with the longest texts of their rows.
    Ui_QLogSearchMainDlg* form = m_page->Form();
    form->comboDecr->SetLogTypeMask(QDecrInfoComboBox::kAlarmAllMask);
    form->comboDecr->UpdateShowText();
    form->comboDecr->showPopup();
    QTRY_VERIFY(form->comboDecr->List()->isVisible());
    // An open list lies in a popup window of its own, which a grab of the page would not contain;
    // window() climbs from the list to that popup.
    QVERIFY(form->comboDecr->List()->window()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                           QStringLiteral("/logsearch_event_filter.png")));
    form->comboDecr->hidePopup();
    // The device filter sits in wndClientDev, which stays hidden until the alarm conditions are
    // shown.
    m_page->ShowAlarmConditions(true);
    form->comboClientDevName->AddDevice(1, QStringLiteral("Entrance camera of the north gate"), 7);
    form->comboClientDevName->AddDevice(2, QStringLiteral("Hall"), 8);
    form->comboClientDevName->UpdateCheckedDevices();
    form->comboClientDevName->showPopup();
    QTRY_VERIFY(form->comboClientDevName->List()->isVisible());
    QVERIFY(form->comboClientDevName->List()->window()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                                    QStringLiteral("/logsearch_device_filter.png")));
    form->comboClientDevName->hidePopup();
}

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestQLogSearchMainDlg)
#include "tst_qlogsearchmaindlg.moc"
