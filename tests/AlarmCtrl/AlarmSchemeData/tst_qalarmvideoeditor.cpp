// The linked-video page against the simulated site: cameras, channels, a recorder's multi-play picture,
// e-maps, whole devices and groups bound to the preview's windows by double click, menu and drag; windows
// reordered by drag; a smaller layout cuts bindings off and they come back when it grows, unless "Remove
// All Binds" came between or another record was loaded.

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "AlarmCtrl/AlarmSchemeData/qalarmvideoeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideomodel.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoview.h"
#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "linkvideosite.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/splittoolbar.h"
#include "support/treecheckbox.h"

namespace {
// What a window shows, as (source, stream type).
using Bound = QPair<QString, int>;
using Windows = QMap<int, Bound>;
} // namespace

// Each case drives a fresh editor with mouse clicks, menus and drop calls, then reads the result
// back from three places that must agree: the record the editor would save (Bindings), the table
// beside the preview (TableWindows) and the text on the panes (Text). Window numbers are
// zero-based throughout, except in the table's own text. A QVERIFY or QCOMPARE that fails inside a
// helper leaves only that helper; the case is marked failed but carries on after the call.
class TestQAlarmVideoEditor : public QObject
{
    Q_OBJECT
private slots:
    // The site starts once and serves all the cases, so what they bind must live in the editor,
    // not in the site.
    void initTestCase() { QVERIFY(m_site.Start()); }
    void cleanupTestCase() { m_site.Stop(); }
    void init();
    // QtTest runs this after a failed case too, so bindings that a smaller layout has hidden
    // cannot leak into the next case.
    void cleanup() { m_editor.reset(); }
    void emptyRecordOpensWithFourWindows();
    void doubleClickBindsSingleSources();
    void menuBindsMultiPlayDevicesAndGroups();
    void dropsBindFromTheDropWindowAndPanesReorder();
    void smallerLayoutCutsBindingsAndGrowingBringsThemBack();
    void anotherRecordNeverGetsHiddenBindings();

private:
    MeridComponent::GroupTreeCtrl* Tree() const { return m_editor->Tree(); }
    QVideoWindow* Preview() const { return m_editor->Preview(); }
    QSinglePlayMnger* Pane(int window) const { return Preview()->GetPane(window); }
    QString Text(int window) const { return Pane(window)->GetPlayWnd()->GetText(); }
    // The source string an e-map is bound under: its id followed by a fixed tail, so an id of 7
    // would give "7$1$0$0".
    QString Map() const { return QStringLiteral("%1$1$0$0").arg(m_site.Map()); }

    // Reads the record as it would be saved and keeps just source and stream type. Being a QMap,
    // the result is sorted by window, so last() and lastKey() mean the highest bound window.
    Windows Bindings() const
    {
        LinkVideoInfo_t info;
        m_editor->GetLinkVideoInfo(&info);
        Windows windows;
        for (auto it = info.mapLinkVideo.constBegin(); it != info.mapLinkVideo.constEnd(); ++it)
            windows.insert(it.key(), {it.value().strLinkDevID, it.value().StreamType});
        return windows;
    }
    // The window column as displayed, from the top row down. Its numbers start at one: window 1
    // reads "2".
    QStringList TableWindows() const
    {
        QStringList windows;
        for (int row = 0; row < m_editor->Model()->rowCount(); ++row)
            windows << m_editor->Model()->index(row, QAlarmVideoModel::ColWindow).data().toString();
        return windows;
    }
    void SelectWindow(int window)
    {
        QTest::mouseClick(Pane(window)->GetPlayWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(Preview()->GetSelectedWnd(), window);
    }
    // Where a tree node lies in the viewport, or an invalid rectangle if the node is not shown. In
    // the calls below kind is 1 for a group, 2 for a device, 3 for a channel and 4 for an e-map.
    QRect NodeRect(int kind, qint64 id)
    {
        const QModelIndex index = TreeCheckBox::Shown(Tree(), kind, id);
        if (!index.isValid())
            return QRect();
        // visualRect answers in viewport coordinates, so a row that is scrolled out of view would
        // yield a point no click can reach.
        Tree()->scrollTo(index);
        return Tree()->visualRect(index);
    }
    void DoubleClick(int kind, qint64 id)
    {
        const QRect place = NodeRect(kind, id);
        QVERIFY(place.isValid());
        QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    }
    // Right-clicks a node and picks an entry of its menu (none: the menu is closed); the entries shown.
    QStringList TreeMenu(int kind, qint64 id, const QString& choice = QString())
    {
        const QRect place = NodeRect(kind, id);
        QStringList entries;
        // The poll has to be armed before the click: a menu run with exec() holds the caller until
        // it closes, and then only a timer can still reach it.
        ChooseInNextMenu(choice, &entries);
        QTest::mousePress(Tree()->viewport(), Qt::RightButton, Qt::NoModifier, place.center());
        QTest::mouseRelease(Tree()->viewport(), Qt::RightButton, Qt::NoModifier, place.center());
        // Entries stay empty until the poll has met a menu. If none opens in time, the empty list
        // returned makes the caller's comparison fail.
        if (!QTest::qWaitFor([&] { return !entries.isEmpty(); }))
            return QStringList();
        return entries;
    }
    // Same procedure as TreeMenu, on a pane: the right click lands on its play surface.
    QStringList WindowMenu(int window, const QString& choice)
    {
        QStringList entries;
        ChooseInNextMenu(choice, &entries);
        QTest::mouseClick(Pane(window)->GetPlayWnd(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
        if (!QTest::qWaitFor([&] { return !entries.isEmpty(); }))
            return QStringList();
        return entries;
    }
    // Returns at once; the work happens later, when a timer tick finds an open popup. It then
    // records the text of each action in menu order and either triggers the one whose text equals
    // the choice or closes the menu.
    void ChooseInNextMenu(const QString& choice, QStringList* entries)
    {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, choice, entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            // Stopped before the menu is operated, since another tick while it is still open would
            // append the entries a second time. Deletion is deferred because this lambda is
            // running from the timer's own signal.
            poll->deleteLater();
            poll->stop();
            QAction* found = nullptr;
            for (QAction* action : menu->actions()) {
                *entries << action->text();
                if (action->text() == choice)
                    found = action;
            }
            if (found == nullptr) {
                menu->close();
                return;
            }
            // Return on the active entry goes through the menu itself, which closes it as a user's
            // choice would; triggering the action directly would leave the popup open.
            menu->setActiveAction(found);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        poll->start(5);
    }
    // Drops a node of the device tree, as a drag from the tree carries it, on a pane.
    void DropNode(int kind, qint64 id, int window)
    {
        const QModelIndex index = TreeCheckBox::Shown(Tree(), kind, id);
        QVERIFY(index.isValid());
        // mimeData() hands ownership to the caller. The drop is passed straight to the pane's
        // handler, so no system drag loop is needed, while the payload is still the one the tree's
        // model produces.
        std::unique_ptr<QMimeData> mime(Tree()->model()->mimeData({index}));
        QVERIFY(mime && mime->hasFormat(QStringLiteral("GroupTree-DragDrop")));
        QVERIFY(Pane(window)->HandleDrop(mime.get(), Tree()->viewport()));
    }
    // Drags pane a onto pane b with the mouse.
    void DragPane(int a, int b)
    {
        QPlayWnd* surface = Pane(a)->GetPlayWnd();
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        // The pointer travels 35 pixels from the press point, well past Qt's default drag distance
        // of 10. The event goes to the pane and not to its play surface, hence the surface's
        // offset is added to the position.
        QMouseEvent move(QEvent::MouseMove, QPoint(55, 20) + surface->pos(), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Pane(a), &move);
        // The pane parents the QDrag it starts, which is how it is found here. The drag owns the
        // mime data, so it is deleted only after the drop; leftovers would also mix with those of
        // a later DragPane from the same pane.
        const QList<QDrag*> drags = Pane(a)->findChildren<QDrag*>();
        QVERIFY(!drags.isEmpty());
        QVERIFY(Pane(b)->HandleDrop(drags.last()->mimeData(), Pane(a)));
        qDeleteAll(drags);
    }
    // Picks a layout by its toolbar button and checks that the preview followed before the case
    // goes on.
    void ChooseLayout(int windows)
    {
        QToolButton* button = m_editor->SplitControl()->ToolBar()->SplitButton(windows);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(Preview()->GetWndCount(), windows);
    }

    LinkVideoSite m_site;
    // Declared after the site, so it is destroyed first.
    std::unique_ptr<QAlarmVideoEditor> m_editor;
};

// Loads an empty record, which gives the 4-window layout the cases start from, and waits until the
// e-map node is in the tree. Without that wait a case could look for nodes that have not arrived
// yet.
void TestQAlarmVideoEditor::init()
{
    m_editor.reset(new QAlarmVideoEditor);
    m_editor->SetLinkVideoInfo(LinkVideoInfo_t());
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    Tree()->expandAll();
    QTRY_VERIFY(TreeCheckBox::Shown(Tree(), 4, m_site.Map()).isValid());
}

void TestQAlarmVideoEditor::emptyRecordOpensWithFourWindows()
{
    QCOMPARE(Preview()->GetWndCount(), 4);
    QCOMPARE(Preview()->GetSelectedWnd(), 0);
    LinkVideoInfo_t info;
    QCOMPARE(m_editor->GetLinkVideoInfo(&info), 0);
    QCOMPARE(info.stSplitInfo.count, 4);
    QCOMPARE(info.stSplitInfo.row, 2);
    QVERIFY(info.mapLinkVideo.isEmpty());
    // Alarm inputs and outputs are no pictures: the tree offers video channels only.
    QVERIFY(TreeCheckBox::Shown(Tree(), 3, m_site.Channel(LinkVideoSite::Recorder, 0)).isValid());
    std::vector<QStandardItem*> items;
    Tree()->GetAllVisibleItem(items);
    for (const QStandardItem* item : items) {
        if (item->data(MeridModel::TreeRoleNodeKind).toInt() == 3)
            QCOMPARE(item->data(MeridModel::TreeRoleChannelType).toInt(), 1);
    }
}

void TestQAlarmVideoEditor::doubleClickBindsSingleSources()
{
    // The camera is a device with a single picture, so its device node is enough to bind channel
    // 0, with stream type 2. The pane then reads "device: channel".
    SelectWindow(1);
    DoubleClick(2, m_site.Id(LinkVideoSite::Camera));
    QCOMPARE(Bindings(), (Windows{{1, {m_site.Source(LinkVideoSite::Camera, 0), 2}}}));
    QCOMPARE(Text(1), QStringLiteral("Dock Camera: Dock 1"));
    QCOMPARE(TableWindows(), QStringList{"2"});
    QCOMPARE(m_editor->Table()->currentIndex().row(), 0);

    // A recorder and a group bind nothing on a double click.
    SelectWindow(2);
    // Window 2 stays unbound, so the table has no row for it and loses its current row instead of
    // keeping the one of window 1.
    DoubleClick(2, m_site.Id(LinkVideoSite::Recorder));
    DoubleClick(1, 1);
    QCOMPARE(Bindings().size(), 1);
    QVERIFY(!m_editor->Table()->currentIndex().isValid());

    // Window 2 is still selected. Channel indexes start at zero: index 2 is the one named "Gate
    // 3".
    DoubleClick(3, m_site.Channel(LinkVideoSite::Recorder, 2));
    SelectWindow(3);
    DoubleClick(4, m_site.Map());
    // A second source replaces the first in its window.
    SelectWindow(1);
    DoubleClick(3, m_site.Channel(LinkVideoSite::SmallCamera, 0));
    QCOMPARE(Bindings(), (Windows{{1, {m_site.Source(LinkVideoSite::SmallCamera, 0), 2}},
                                  {2, {m_site.Source(LinkVideoSite::Recorder, 2), 2}},
                                  {3, {Map(), -2}}}));
    QCOMPARE(TableWindows(), (QStringList{"2", "3", "4"}));
    QCOMPARE(Text(1), QStringLiteral("Shed Camera: Shed 1"));
    QCOMPARE(Text(2), QStringLiteral("Gate NVR: Gate 3"));
    QCOMPARE(Text(3), QStringLiteral("Lobby Plan"));
    QCOMPARE(Text(0), QString());

    // The table and the preview select together.
    QTest::mouseClick(m_editor->Table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      m_editor->Table()->visualRect(m_editor->Model()->index(2, QAlarmVideoModel::ColWindow)).center());
    // Rows count bound windows only: with windows 1, 2 and 3 bound, row 2 belongs to window 3, and
    // window 2 selects row 1 below.
    QCOMPARE(Preview()->GetSelectedWnd(), 3);
    SelectWindow(2);
    QCOMPARE(m_editor->Table()->currentIndex().row(), 1);

    // "Remove Bind" on the selected window, and a row's delete button.
    QCOMPARE(WindowMenu(2, QStringLiteral("Remove Bind")), (QStringList{"Remove Bind", "Remove All Binds"}));
    QTRY_COMPARE(TableWindows(), (QStringList{"2", "4"}));
    QCOMPARE(Text(2), QString());
    // Rows move up after a removal: windows 1 and 3 are left, so row 0 is window 1 and its button
    // leaves just the e-map in window 3.
    auto* del = m_editor->Table()->indexWidget(m_editor->Model()->index(0, QAlarmVideoModel::ColOperation))
                    ->findChild<QPushButton*>(QStringLiteral("btnDel"));
    QTest::mouseClick(del, Qt::LeftButton);
    QCOMPARE(Bindings(), (Windows{{3, {Map(), -2}}}));
    QCOMPARE(Text(1), QString());
}

void TestQAlarmVideoEditor::menuBindsMultiPlayDevicesAndGroups()
{
    const qint64 recorder = m_site.Id(LinkVideoSite::Recorder);
    // Window 0 is selected from the start. The multi-play picture shares its source string with
    // the recorder's channel 0 and differs only by stream type 0; its pane shows the device name
    // alone and its record cell is disabled.
    QCOMPARE(TreeMenu(2, recorder, QStringLiteral("Bind Multiplay Stream")),
             (QStringList{"Bind All Channels", "Bind Multiplay Stream"}));
    QTRY_COMPARE(Bindings(), (Windows{{0, {m_site.Source(LinkVideoSite::Recorder, 0), 0}}}));
    QCOMPARE(Text(0), QStringLiteral("Gate NVR"));
    QVERIFY(!m_editor->Table()->indexWidget(m_editor->Model()->index(0, QAlarmVideoModel::ColRecord))->isEnabled());

    QCOMPARE(TreeMenu(2, m_site.Id(LinkVideoSite::Camera)), QStringList{"Bind IPC"});
    QCOMPARE(TreeMenu(3, m_site.Channel(LinkVideoSite::Camera, 0)), QStringList{"Bind Channel"});
    QCOMPARE(TreeMenu(4, m_site.Map()), QStringList{"Bind Emap"});

    // A whole device from the selected window on; what does not fit is dropped.
    SelectWindow(2);
    // From window 2 on there is room for channels 0 and 1 in windows 2 and 3; the third is left
    // out and does not wrap round to window 0 or 1.
    TreeMenu(2, recorder, QStringLiteral("Bind All Channels"));
    QTRY_COMPARE(Bindings(), (Windows{{0, {m_site.Source(LinkVideoSite::Recorder, 0), 0}},
                                      {2, {m_site.Source(LinkVideoSite::Recorder, 0), 2}},
                                      {3, {m_site.Source(LinkVideoSite::Recorder, 1), 2}}}));

    // A group: every camera and channel and map shown below it, in tree order.
    ChooseLayout(16);
    SelectWindow(4);
    QCOMPARE(TreeMenu(1, 1, QStringLiteral("Bind All Channels")), QStringList{"Bind All Channels"});
    // Three bindings exist already and the group adds eight, in windows 4 to 11: the recorder's
    // three channels take 4, 5 and 6, and the e-map comes last in 11.
    QTRY_COMPARE(Bindings().size(), 3 + 8);
    const Windows bound = Bindings();
    QCOMPARE(bound.value(4), Bound(m_site.Source(LinkVideoSite::Recorder, 0), 2));
    QCOMPARE(bound.value(6), Bound(m_site.Source(LinkVideoSite::Recorder, 2), 2));
    QCOMPARE(bound.last(), Bound(Map(), -2));
    QCOMPARE(bound.lastKey(), 11);
}

void TestQAlarmVideoEditor::dropsBindFromTheDropWindowAndPanesReorder()
{
    ChooseLayout(9);
    // A recorder dropped on window 7 fills 7 and 8; its third camera has no window left.
    DropNode(2, m_site.Id(LinkVideoSite::Recorder), 7);
    // The drop selects its window by itself; nothing clicked it.
    QCOMPARE(Preview()->GetSelectedWnd(), 7);
    DropNode(2, m_site.Id(LinkVideoSite::Camera), 0);
    DropNode(4, m_site.Map(), 4);
    QCOMPARE(Bindings(), (Windows{{0, {m_site.Source(LinkVideoSite::Camera, 0), 2}},
                                  {4, {Map(), -2}},
                                  {7, {m_site.Source(LinkVideoSite::Recorder, 0), 2}},
                                  {8, {m_site.Source(LinkVideoSite::Recorder, 1), 2}}}));
    // A node of a region tree is not bound.
    const std::unique_ptr<QMimeData> dragged(
        Tree()->model()->mimeData({TreeCheckBox::Shown(Tree(), 2, m_site.Id(LinkVideoSite::Camera))}));
    QMimeData region;
    // The payload bytes are those of a node that does bind; only the format name differs, so a
    // refusal can come from nothing else.
    region.setData(QStringLiteral("RegionTree-DragDrop"), dragged->data(QStringLiteral("GroupTree-DragDrop")));
    Pane(1)->HandleDrop(&region, Tree()->viewport());
    QCOMPARE(Bindings().size(), 4);

    // A bound window dragged onto an empty one moves; two bound ones trade places.
    DragPane(7, 2);
    // Window 7 has moved to 2, leaving windows 0, 2, 4 and 8, and the selection goes along to the
    // target.
    QCOMPARE(TableWindows(), (QStringList{"1", "3", "5", "9"}));
    QCOMPARE(Text(2), QStringLiteral("Gate NVR: Gate 1"));
    QCOMPARE(Text(7), QString());
    QCOMPARE(Preview()->GetSelectedWnd(), 2);
    DragPane(8, 0);
    QCOMPARE(Bindings(), (Windows{{0, {m_site.Source(LinkVideoSite::Recorder, 1), 2}},
                                  {2, {m_site.Source(LinkVideoSite::Recorder, 0), 2}},
                                  {4, {Map(), -2}},
                                  {8, {m_site.Source(LinkVideoSite::Camera, 0), 2}}}));
    QCOMPARE(Text(0), QStringLiteral("Gate NVR: Gate 2"));
    QCOMPARE(Text(8), QStringLiteral("Dock Camera: Dock 1"));

    // As the scheme page shows it, with its style sheet (images by paths below the program folder).
    QFile sheet(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/Skin/theme1/AlarmCtrl/QAlarmSchemeEditor.css"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // Relative image paths in a style sheet resolve against the current directory, so it is set
    // before the sheet is applied.
    QDir::setCurrent(KorvaneTestEnv::BuiltBinDir());
    m_editor->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    m_editor->resize(940, 710);
    QVERIFY(m_editor->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/scheme_linkvideo.png")));
}

void TestQAlarmVideoEditor::smallerLayoutCutsBindingsAndGrowingBringsThemBack()
{
    ChooseLayout(9);
    SelectWindow(6);
    DoubleClick(2, m_site.Id(LinkVideoSite::Camera));
    SelectWindow(8);
    DoubleClick(3, m_site.Channel(LinkVideoSite::Recorder, 1));
    SelectWindow(1);
    DoubleClick(3, m_site.Channel(LinkVideoSite::Recorder, 0));
    // Window 6's settings, as the table edits them.
    QAlarmVideoModel* model = m_editor->Model();
    // The table has rows for windows 1, 6 and 8 only, so the row must be looked up by window; here
    // it is 1. Each setting is then changed, to show that the whole binding is kept and not just
    // its source.
    const int row = model->GetRowOfWindow(6);
    QVERIFY(model->setData(model->index(row, QAlarmVideoModel::ColPreset), QStringLiteral("5")));
    QVERIFY(model->setData(model->index(row, QAlarmVideoModel::ColStream), QStringLiteral("Assist Stream2")));
    QVERIFY(model->setData(model->index(row, QAlarmVideoModel::ColTime), 600));
    QVERIFY(model->setData(model->index(row, QAlarmVideoModel::ColRecord), true));
    QVERIFY(model->setData(model->index(row, QAlarmVideoModel::ColAutoOpen), false));
    LinkVideoInfo_t before;
    m_editor->GetLinkVideoInfo(&before);
    // Window 7 is unbound and lies outside the 4-window layout, so shrinking must move the
    // selection; it ends on the last window left, 3.
    SelectWindow(7);

    // An empty layout record is no layout: nothing is cut off.
    SplitInfo_t empty;
    empty.Zero();
    emit m_editor->SplitControl()->SignalChangeSplit(empty);
    QCOMPARE(Preview()->GetWndCount(), 9);
    QCOMPARE(TableWindows(), (QStringList{"2", "7", "9"}));

    ChooseLayout(4);
    QCOMPARE(TableWindows(), QStringList{"2"});
    QCOMPARE(Preview()->GetSelectedWnd(), 3);
    LinkVideoInfo_t shrunk;
    m_editor->GetLinkVideoInfo(&shrunk);
    QCOMPARE(shrunk.stSplitInfo.count, 4);
    // Hidden bindings stay out of the record: saving now would store window 1 alone.
    QCOMPARE(shrunk.mapLinkVideo.keys(), QList<int>{1});

    ChooseLayout(9);
    QCOMPARE(TableWindows(), (QStringList{"2", "7", "9"}));
    LinkVideoInfo_t grown;
    m_editor->GetLinkVideoInfo(&grown);
    QCOMPARE(grown.stSplitInfo.count, 9);
    // value() returns a copy; binding it to a const reference keeps that copy alive to the end of
    // the function.
    const LinkVideoChannel_t& six = grown.mapLinkVideo.value(6);
    QCOMPARE(six.strLinkDevID, before.mapLinkVideo.value(6).strLinkDevID);
    QCOMPARE(six.Preposition, 5);
    QCOMPARE(six.StreamType, 3);
    QCOMPARE(six.Time, 600);
    QVERIFY(six.bRecord);
    QVERIFY(!six.bOpen);
    QCOMPARE(grown.mapLinkVideo.value(8).strLinkDevID, m_site.Source(LinkVideoSite::Recorder, 1));
    QCOMPARE(Text(6), QStringLiteral("Dock Camera: Dock 1"));
    QCOMPARE(Text(8), QStringLiteral("Gate NVR: Gate 2"));

    // "Remove All Binds" while they are cut off removes them for good.
    ChooseLayout(4);
    // Opened on window 0, which has no binding: the entry acts on the whole page, whichever window
    // was clicked.
    WindowMenu(0, QStringLiteral("Remove All Binds"));
    QTRY_VERIFY(TableWindows().isEmpty());
    QCOMPARE(Text(1), QString());
    ChooseLayout(9);
    QVERIFY(Bindings().isEmpty());
    QCOMPARE(Text(6), QString());
}

void TestQAlarmVideoEditor::anotherRecordNeverGetsHiddenBindings()
{
    ChooseLayout(9);
    SelectWindow(8);
    DoubleClick(2, m_site.Id(LinkVideoSite::Camera));
    ChooseLayout(4);
    QVERIFY(Bindings().isEmpty());

    // The next scheme shown has a 4-window layout and one binding of its own.
    LinkVideoInfo_t other;
    // Taken while the camera is hidden, so this record has four windows and no bindings before one
    // is added.
    m_editor->GetLinkVideoInfo(&other);
    LinkVideoChannel_t binding;
    binding.strLinkDevID = m_site.Source(LinkVideoSite::Recorder, 2);
    // Double clicks give stream type 2, so the 1 found after growing must come from the loaded
    // record.
    binding.StreamType = 1;
    other.mapLinkVideo.insert(0, binding);
    m_editor->SetLinkVideoInfo(other);
    QCOMPARE(Text(0), QStringLiteral("Gate NVR: Gate 3"));

    // Window 8 exists again but stays empty, because loading a record discarded the camera hidden
    // behind the smaller layout.
    ChooseLayout(9);
    QCOMPARE(Bindings(), (Windows{{0, {m_site.Source(LinkVideoSite::Recorder, 2), 1}}}));
    QCOMPARE(Text(8), QString());
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in a source
// file, so its moc output has to be included below it.
QTEST_MAIN(TestQAlarmVideoEditor)
#include "tst_qalarmvideoeditor.moc"
