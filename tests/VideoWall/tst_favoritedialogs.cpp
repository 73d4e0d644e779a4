// The small dialogs beside the favourites and the wall canvas: the window grid size (1 to 35 each), the
// new-favourite name (blank, taken, characters, "Save and Continue") and the management dialog filing the
// device tree's checked channels and devices into a favourite, deleting entries and favourites.

// ctest-memory-sanitize: 20

#include <QSignalSpy>
#include <QStandardItem>
#include <QToolTip>

#include "VideoWall/favoritemanagedlg.h"
#include "VideoWall/openwidgetdialog.h"
#include "VideoWall/qaddfavorite.h"
#include "facetta/lxlineeditex.h"
#include "favoritefixture.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxlineedit.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridmodel/devicetreemodelbase.h"

namespace {

// Used both as the expected refusal in the data table and to recognise the tip that is showing.
const QString kRowRange = QStringLiteral("The row number must be between 1 and 35.");
const QString kColumnRange = QStringLiteral("The column number must be between 1 and 35.");

// The device tree's node of that id (group, device or channel).
QStandardItem* NodeOf(MeridComponent::GroupTreeCtrl* tree, qint64 id, int kind)
{
    // Ids are matched together with the kind because a group, a device and a channel may carry the
    // same number. The tests pass 2 for a device and 3 for a video channel. Null means that the
    // tree does not show the node yet, which lets callers poll for it.
    std::vector<QStandardItem*> nodes;
    tree->GetAllVisibleItem(nodes);
    for (QStandardItem* node : nodes) {
        if (node->data(MeridModel::TreeRoleNodeId).toLongLong() == id
            && node->data(MeridModel::TreeRoleNodeKind).toInt() == kind)
            return node;
    }
    return nullptr;
}

// A picture of the widget as the operator sees it, with the program's skin, for a person to look at.
void SaveWithSkin(QWidget* widget, const char* name)
{
    // The path is relative and works because the fixture makes the program folder the current one.
    // A failing QVERIFY leaves only this helper: the test is marked as failed, but its caller runs
    // on.
    QFile theme(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(theme.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(theme.readAll()));
    QVERIFY(widget->grab().save(KorvaneTestEnv::ArtefactDir() + QLatin1Char('/') + QLatin1String(name)));
    // The style sheet applies to the whole application, so it is taken off again before the test
    // goes on.
    qApp->setStyleSheet(QString());
}

QStringList Texts(QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

class TestFavoriteDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_fixture.reset(new FavoriteFixture); }
    // The fixture has to go here and not at the next init(): reset() builds the new object before
    // it deletes the old one, whose destructor would then clear the store under the new fixture.
    // That destructor also removes the dialog answerer, which refers to local variables of the
    // finished test.
    void cleanup() { m_fixture.reset(); }

    void gridSizeIsChecked_data();
    void gridSizeIsChecked();
    void gridSizeFieldsTakeDigitsOnlyAndCancelReturnsZero();
    void newFavoriteNameIsChecked();
    void newFavoriteFromTheTreeRowAndSaveAndContinue();
    void manageDialogFilesChannelsAndDevices();
    void manageDialogDeletesFavoritesButNotTheDefault();
    void manageDialogRefusesAFullStore();

private:
    std::unique_ptr<FavoriteFixture> m_fixture;
};

void TestFavoriteDialogs::gridSizeIsChecked_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("refusal");  // empty: accepted
    // The wanted numbers apply to refused input too, because the dialog hands back what it read in
    // either case.
    QTest::addColumn<int>("wantRows");
    QTest::addColumn<int>("wantColumns");
    QTest::newRow("initial") << "1" << "1" << "" << 1 << 1;
    QTest::newRow("largest") << "35" << "35" << "" << 35 << 35;
    QTest::newRow("leading zeros") << "007" << "12" << "" << 7 << 12;
    QTest::newRow("empty row") << "" << "4" << kRowRange << 0 << 4;
    QTest::newRow("row 0") << "0" << "4" << kRowRange << 0 << 4;
    // Out of range but readable, so 36 comes back unchanged along with the refusal.
    QTest::newRow("row 36") << "36" << "4" << kRowRange << 36 << 4;
    // This number does not fit an int and is expected back as 0, the same as an empty field.
    QTest::newRow("row too long") << "99999999999" << "4" << kRowRange << 0 << 4;
    QTest::newRow("column 36") << "4" << "36" << kColumnRange << 4 << 36;
    QTest::newRow("column empty") << "4" << "" << kColumnRange << 4 << 0;
    // Only the first fault is told: the row's tip shows although the column 0 is wrong as well.
    QTest::newRow("both wrong: row first") << "40" << "0" << kRowRange << 40 << 0;
}

void TestFavoriteDialogs::gridSizeIsChecked()
{
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(QString, refusal);
    QFETCH(int, wantRows);
    QFETCH(int, wantColumns);
    OpenWidgetDialog dialog;
    QCOMPARE(dialog.GetTitle(), QStringLiteral("Set Window Number"));
    QCOMPARE(dialog.size(), QSize(250, 150));
    QCOMPARE(dialog.RowEdit()->text(), QStringLiteral("1"));
    QString tip;
    // Plays the operator while ExecWindowNumber() runs; its return value stands for the dialog's
    // result. The cast needs no check because this test opens no other dialog.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* d = static_cast<OpenWidgetDialog*>(shown);
        d->RowEdit()->setText(rows);
        d->ColumnEdit()->setText(columns);
        QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        // The tool tip is shared by the whole application. It is read only while it shows and
        // hidden afterwards, so that one data row's text cannot pass for the next one's.
        tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        // A refused OK leaves the dialog open, which is answered as a rejection; an accepted one
        // has closed it and left its own result.
        return d->isVisible() ? int(QDialog::Rejected) : d->result();
    });
    // Neither -1 is a wanted value, so a number the dialog failed to write would be noticed.
    int gotRows = -1;
    int gotColumns = -1;
    const int result = dialog.ExecWindowNumber(gotRows, gotColumns);
    QCOMPARE(result, refusal.isEmpty() ? 1 : 0);
    QCOMPARE(tip, refusal);
    QCOMPARE(gotRows, wantRows);
    QCOMPARE(gotColumns, wantColumns);
}

void TestFavoriteDialogs::gridSizeFieldsTakeDigitsOnlyAndCancelReturnsZero()
{
    OpenWidgetDialog dialog;
    QString typed;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* d = static_cast<OpenWidgetDialog*>(shown);
        d->RowEdit()->clear();
        // Typed key by key because setText() would go past the field's input check. Of "a1 -+2x"
        // only the digits 1 and 2 remain.
        QTest::keyClicks(d->RowEdit(), QStringLiteral("a1 -+2x"));
        typed = d->RowEdit()->text();
        // After the row is corrected, the next OK tells about the column.
        d->ColumnEdit()->setText(QStringLiteral("0"));
        QTest::mouseClick(d->OkButton(), Qt::LeftButton);
        const QString tip = QToolTip::text();
        QToolTip::hideText();
        // 99 matches no expected result, so a wrong tip makes the comparison after
        // ExecWindowNumber() fail.
        if (tip != kColumnRange)
            return 99;
        QTest::mouseClick(d->CancelButton(), Qt::LeftButton);
        return d->result();
    });
    int rows = 0;
    int columns = 0;
    dialog.show();
    SaveWithSkin(&dialog, "window_grid_dialog.png");
    QCOMPARE(dialog.ExecWindowNumber(rows, columns), 0);
    QCOMPARE(typed, QStringLiteral("12"));
    // Cancelling changes the result to 0 but not the numbers: the row typed before still comes
    // back.
    QCOMPARE(rows, 12);
}

void TestFavoriteDialogs::newFavoriteNameIsChecked()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    // Created without a parent, so the test owns the tree and has to delete it.
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));
    store->AddFavoriteGroup(QStringLiteral("Lobby"));
    QAddFavorite dialog;
    QCOMPARE(dialog.GetTitle(), QStringLiteral("New Favorite"));
    dialog.show();
    // Only the spy listens to the signal here, so an accepted name is announced but does not reach
    // the store.
    QSignalSpy named(&dialog, &QAddFavorite::NewFavoriteGroup);

    // Without a store nothing is handed on.
    dialog.NameEdit()->setText(QStringLiteral("Gate"));
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    QCOMPARE(named.count(), 0);
    dialog.SetFavoriteStore(store);

    dialog.NameEdit()->setText(QStringLiteral("   "));
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    QCOMPARE(QToolTip::text(), QStringLiteral("please input the favorite name !"));
    QToolTip::hideText();
    QCOMPARE(named.count(), 0);

    // Blanks around a taken name do not make it another; letter case does.
    dialog.NameEdit()->setText(QStringLiteral(" Lobby "));
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    // A taken name is told in a message box and a blank one in a tool tip, so this is the first
    // box of the test.
    QCOMPARE(m_fixture->Env().Boxes().Shown().size(), 1);
    QCOMPARE(m_fixture->Env().Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QCOMPARE(m_fixture->Env().Boxes().Shown().last().text, QStringLiteral("Favorite name is already exit!"));
    QCOMPARE(m_fixture->Env().Boxes().Shown().last().buttons, 16384);
    QCOMPARE(named.count(), 0);
    QVERIFY(dialog.isVisible());

    // The field refuses " # $ * / and takes : ? and every script, up to 31 characters.
    dialog.NameEdit()->clear();
    QTest::keyClicks(dialog.NameEdit(), QStringLiteral("a#b$c*d/e\"f:g?"));
    QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("abcdef:g?"));
    dialog.NameEdit()->clear();
    // insert() respects the field's length limit, so 31 of the 40 characters stay.
    dialog.NameEdit()->insert(QString(40, QChar(0x5317)));
    QCOMPARE(dialog.NameEdit()->text().size(), 31);

    // Differs from "Lobby" in letter case only and is therefore accepted.
    dialog.NameEdit()->setText(QStringLiteral(" lobby "));
    SaveWithSkin(&dialog, "favorites_new_dialog.png");
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    QCOMPARE(named.count(), 1);
    // The signal carries the name as typed, blanks included; taking them off is left to whoever
    // receives it.
    QCOMPARE(named.at(0).at(0).toString(), QStringLiteral(" lobby "));
    QVERIFY(!dialog.isVisible());
}

void TestFavoriteDialogs::newFavoriteFromTheTreeRowAndSaveAndContinue()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));
    bool secondRefused = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* d = qobject_cast<QAddFavorite*>(shown);
        // Any other dialog is answered with 0, as is one that does not come back open and empty.
        // secondRefused then stays false and the test fails on it.
        if (!d)
            return 0;
        d->NameEdit()->setText(QStringLiteral("  North gate "));
        QTest::mouseClick(d->SaveAndNewButton(), Qt::LeftButton);
        // Still open and empty; the same name again is taken now.
        if (!d->isVisible() || !d->NameEdit()->text().isEmpty())
            return 0;
        d->NameEdit()->setText(QStringLiteral("North gate"));
        QTest::mouseClick(d->SaveAndNewButton(), Qt::LeftButton);
        // The first "North gate" was stored at once, without its blanks, so the second one is a
        // duplicate. The refusal leaves the dialog open for another name.
        secondRefused = m_fixture->Env().Boxes().LastText() == QLatin1String("Favorite name is already exit!");
        d->NameEdit()->setText(QStringLiteral("South gate"));
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        return d->result();
    });
    QTreeWidgetItem* newRow = FavoriteFixture::RowNamed(tree.get(), QStringLiteral("New Favorite"));
    // Clicking the "New Favorite" row opens the dialog, and the signal returns only after the
    // answerer has closed it. The results can be checked right after.
    emit tree->itemClicked(newRow, 0);
    QVERIFY(secondRefused);
    QStringList names;
    store->GetGroupNames(names);
    QCOMPARE(names, QStringList({"Default Favorite", "North gate", "South gate"}));
    // The three favourites take rows 0 to 2, so the row for adding one has moved down and is still
    // the last.
    QCOMPARE(tree->topLevelItem(3)->text(0), QStringLiteral("New Favorite"));
    QVERIFY(FavoriteFixture::FileText().contains("GroupName=\"South gate\""));
}

void TestFavoriteDialogs::manageDialogFilesChannelsAndDevices()
{
    const qint64 recorder = m_fixture->AddOnline("Lobby Recorder", "192.168.1.108");
    const qint64 camera = m_fixture->AddOnline("Entrance Bullet", "192.168.1.64");
    // AddOnline() gives -1 for a device that could not be added or did not come online in time.
    QVERIFY(recorder > 0 && camera > 0);
    FavoriteManager* store = FavoriteManager::GetInstance();
    // The dialog is given this tree below, so that the test can follow each change in the store,
    // the dialog and the tree together.
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));
    const int yard = store->AddFavoriteGroup(QStringLiteral("Yard"));

    FavoriteManageDlg dialog(tree.get());
    QCOMPARE(dialog.GetTitle(), QStringLiteral("Manage Favorite"));
    QCOMPARE(dialog.size(), QSize(894, 560));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(Texts(dialog.FavoriteList()), QStringList({"Default Favorite", "Yard"}));
    MeridComponent::GroupTreeCtrl* devices = dialog.DeviceTree();
    // The tree fills in its channels some time after the dialog opens, so their nodes are polled
    // for before they are used.
    QTRY_VERIFY(NodeOf(devices, m_fixture->VideoChannel(recorder, 2), 3) != nullptr);

    // A mark on an offline device is taken back at once.
    QVERIFY(m_fixture->Site().Site().Site()->SetOnline("KVC4B0002", false));
    QTRY_VERIFY(!m_fixture->Devices()->IsDeviceOnline(camera));
    QTRY_VERIFY(NodeOf(devices, camera, 2) != nullptr);
    // setCheckState() only changes the item, so the dialog's slot is called by hand below with the
    // indexes from the shown model. The search takes all matches, as it compares the id without
    // the kind.
    NodeOf(devices, camera, 2)->setCheckState(Qt::Checked);
    const QModelIndexList shown = devices->model()->match(devices->model()->index(0, 0), MeridModel::TreeRoleNodeId,
                                                          QVariant(camera), -1, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!shown.isEmpty());
    for (const QModelIndex& index : shown)
        dialog.OnGroupTreeItemChecked(index, true);
    QCOMPARE(NodeOf(devices, camera, 2)->checkState(), Qt::Unchecked);
    QVERIFY(m_fixture->Site().Site().Site()->SetOnline("KVC4B0002", true));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->Devices()->IsDeviceOnline(camera), 10000);
    // Nodes are looked up again after each change of the online state and not kept, because the
    // tree may have been rebuilt meanwhile.
    QTRY_VERIFY(NodeOf(devices, camera, 2) != nullptr);

    // Nothing selected, then nothing checked: told, nothing filed.
    QTest::mouseClick(dialog.MoveToButton(), Qt::LeftButton);
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Please select one favorite!"));
    QTreeWidgetItem* yardRow = dialog.FavoriteList()->topLevelItem(1);
    // Item views take their mouse events on the viewport, and visualItemRect() gives its position
    // in viewport coordinates.
    QTest::mouseClick(dialog.FavoriteList()->viewport(), Qt::LeftButton, {},
                      dialog.FavoriteList()->visualItemRect(yardRow).center());
    // The box above the channel list bears the name of the selected favourite, which shows that
    // the click arrived.
    QCOMPARE(dialog.CheckAllBox()->text(), QStringLiteral("Yard"));
    QCOMPARE(dialog.CheckAllBox()->checkState(), Qt::Unchecked);
    QTest::mouseClick(dialog.MoveToButton(), Qt::LeftButton);
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Please select one or more channels!"));

    // Three channels of the recorder and the single-channel camera as a whole (its node alone: a mark
    // through the tree would cover its channels too); the recorder's own node is passed over.
    for (int number : {0, 1, 2})
        devices->CheckItem(NodeOf(devices, m_fixture->VideoChannel(recorder, number), 3), true);
    NodeOf(devices, camera, 2)->setCheckState(Qt::Checked);
    NodeOf(devices, recorder, 2)->setCheckState(Qt::Checked);
    QTest::mouseClick(dialog.MoveToButton(), Qt::LeftButton);
    // Three channels and the camera make four entries; the checked recorder node adds none.
    QCOMPARE(dialog.ChannelList()->topLevelItemCount(), 4);
    const QList<int> filed = store->GroupMap().at(yard).ItemIDs;
    QCOMPARE(filed.size(), 4);
    // A set drops duplicates, so an unchanged size means that the four entries have different ids.
    QCOMPARE(QSet<int>(filed.begin(), filed.end()).size(), 4);
    // The camera was filed last. A device filed as a whole has type 2 and its device id in
    // ChannelID, while a single video channel has type 1.
    const FavoriteChannel_t& whole = store->ItemMap().at(filed.last());
    QCOMPARE(whole.ChannelType, 2);
    QCOMPARE(whole.ChannelID, int64_t(camera));
    QCOMPARE(QString::fromUtf8(whole.ChannelName), QStringLiteral("Entrance Bullet"));
    QCOMPARE(store->ItemMap().at(filed.first()).ChannelType, 1);
    QTreeWidgetItem* yardInTree = FavoriteFixture::RowNamed(tree.get(), QStringLiteral("Yard"));
    QCOMPARE(yardInTree->childCount(), 4);
    // Filed nodes lose their marks; the recorder's node keeps its own.
    std::vector<QStandardItem*> checked;
    devices->GetAllCheckedItem(checked);
    QCOMPARE(checked.size(), size_t(1));
    QCOMPARE(checked.front()->data(MeridModel::TreeRoleNodeId).toLongLong(), recorder);
    // Taken off by hand so that it plays no part in the next run.
    checked.front()->setCheckState(Qt::Unchecked);

    // The same channel again: told once, the other node of the run is filed.
    devices->CheckItem(NodeOf(devices, m_fixture->VideoChannel(recorder, 1), 3), true);
    // Channel 1 is already filed and channel 3 is new, so the list grows from four to five.
    devices->CheckItem(NodeOf(devices, m_fixture->VideoChannel(recorder, 3), 3), true);
    m_fixture->Env().Boxes().Clear();
    QTest::mouseClick(dialog.MoveToButton(), Qt::LeftButton);
    QCOMPARE(m_fixture->Env().Boxes().Shown().size(), 1);
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Channel name is already exit!"));
    QCOMPARE(dialog.ChannelList()->topLevelItemCount(), 5);

    // Check marks: two of five, partly; a click on the box checks all; marks survive switching favourites.
    QTreeWidget* list = dialog.ChannelList();
    list->topLevelItem(1)->setCheckState(0, Qt::Checked);
    list->topLevelItem(3)->setCheckState(0, Qt::Checked);
    // Some but not all of the five entries are marked, which gives the box its middle state.
    QCOMPARE(dialog.CheckAllBox()->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(dialog.FavoriteList()->viewport(), Qt::LeftButton, {},
                      dialog.FavoriteList()->visualItemRect(dialog.FavoriteList()->topLevelItem(0)).center());
    // The default favourite has no entries, so the list empties and has to be filled again on
    // return. The marks seen after that must have been kept outside the rows.
    QCOMPARE(list->topLevelItemCount(), 0);
    QTest::mouseClick(dialog.FavoriteList()->viewport(), Qt::LeftButton, {},
                      dialog.FavoriteList()->visualItemRect(yardRow).center());
    QCOMPARE(list->topLevelItem(1)->checkState(0), Qt::Checked);
    QCOMPARE(dialog.CheckAllBox()->checkState(), Qt::PartiallyChecked);
    SaveWithSkin(&dialog, "favorites_manage_dialog.png");

    // Deleting the checked entries removes exactly those, from the store and from the tree.
    const QString second = list->topLevelItem(1)->text(0);
    const int secondId = list->topLevelItem(1)->data(0, FavoriteRoleId).toInt();
    QTest::mouseClick(dialog.DeleteChannelButton(), Qt::LeftButton);
    // Two of the five entries were marked, which leaves three in the dialog and, below, three in
    // the tree.
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(store->ItemMap().count(secondId), size_t(0));
    QCOMPARE(yardInTree->childCount(), 3);
    QVERIFY(FavoriteFixture::RowNamed(tree.get(), second) == nullptr);
    // None of the remaining entries carries a mark.
    QCOMPARE(dialog.CheckAllBox()->checkState(), Qt::Unchecked);
    // With nothing checked the button removes nothing.
    QTest::mouseClick(dialog.DeleteChannelButton(), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 3);
    QVERIFY(!FavoriteFixture::FileText().contains(QStringLiteral("ChannelName=\"%1\"").arg(second)));
}

void TestFavoriteDialogs::manageDialogDeletesFavoritesButNotTheDefault()
{
    FavoriteManager* store = FavoriteManager::GetInstance();
    std::unique_ptr<FavoriteTree> tree(store->CreateFavoriteTree(nullptr));
    store->AddFavoriteGroup(QStringLiteral("Yard"));
    FavoriteManageDlg dialog(tree.get());
    dialog.show();
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        // The manage dialog opens the same name dialog as the tree does, so the answerer fills
        // that one in.
        auto* d = qobject_cast<QAddFavorite*>(shown);
        d->NameEdit()->setText(QStringLiteral(" Roof "));
        QTest::mouseClick(d->SaveButton(), Qt::LeftButton);
        return d->result();
    });
    QTest::mouseClick(dialog.AddFavoriteButton(), Qt::LeftButton);
    QCOMPARE(Texts(dialog.FavoriteList()), QStringList({"Default Favorite", "Yard", "Roof"}));
    // The new favourite gets the id 2, and its name is listed without the blanks.
    QCOMPARE(dialog.FavoriteList()->topLevelItem(2)->data(0, FavoriteRoleId).toInt(), 2);
    QVERIFY(FavoriteFixture::RowNamed(tree.get(), QStringLiteral("Roof")) != nullptr);

    // The default favourite under its default name stays, without a question.
    dialog.FavoriteList()->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(dialog.DeleteFavoriteButton(), Qt::LeftButton);
    // The deletion is refused before any question is asked, so no box may have appeared.
    QVERIFY(m_fixture->Env().Boxes().Shown().isEmpty());
    QCOMPARE(dialog.FavoriteList()->topLevelItemCount(), 3);

    // Cancelled, then confirmed: the next row takes the selection and is listed.
    dialog.FavoriteList()->setCurrentItem(dialog.FavoriteList()->topLevelItem(1));
    // A queued answer serves one question. The first press meets it and deletes nothing; the
    // second finds none queued, and the deletion goes through.
    m_fixture->Env().Boxes().QueueAnswer(8192);
    QTest::mouseClick(dialog.DeleteFavoriteButton(), Qt::LeftButton);
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Are you sure to delete this favorite?"));
    QCOMPARE(dialog.FavoriteList()->topLevelItemCount(), 3);
    QTest::mouseClick(dialog.DeleteFavoriteButton(), Qt::LeftButton);
    QCOMPARE(Texts(dialog.FavoriteList()), QStringList({"Default Favorite", "Roof"}));
    // "Roof" stood below the deleted "Yard" and is now the selected favourite.
    QCOMPARE(dialog.CheckAllBox()->text(), QStringLiteral("Roof"));
    QVERIFY(FavoriteFixture::RowNamed(tree.get(), QStringLiteral("Yard")) == nullptr);
    QVERIFY(!FavoriteFixture::FileText().contains("Yard"));
}

void TestFavoriteDialogs::manageDialogRefusesAFullStore()
{
    const qint64 recorder = m_fixture->AddOnline("Lobby Recorder", "192.168.1.108");
    QVERIFY(recorder > 0);
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF_8\"?>\n<Favorite version=\"1.0\">\n\t<Group GroupName=\"Full\" GroupID=\"0\">\n";
    // The loop includes kFavoriteMaxId itself, so every id from 0 up to it is taken,
    // kFavoriteMaxId + 1 entries in all.
    for (int i = 0; i <= kFavoriteMaxId; ++i)
        text += "\t\t<Channel ITEMID=\"" + QByteArray::number(i) + "\" ChannelName=\"c\" ChannelID=\"1\" DeviceID=\"1\" ChannelNum=\"0\" ChannelType=\"9\" />\n";
    text += "\t</Group>\n</Favorite>\n";
    FavoriteFixture::WriteFile(text);
    FavoriteManager* store = FavoriteManager::GetInstance();
    // The store reads the file only when told to, so the file has to be written first; 0 reports
    // success.
    QCOMPARE(store->LoadFavorite(), 0);

    // This dialog gets no favourite tree and works on the store alone.
    FavoriteManageDlg dialog;
    dialog.show();
    dialog.FavoriteList()->topLevelItem(0)->setSelected(true);
    MeridComponent::GroupTreeCtrl* devices = dialog.DeviceTree();
    QTRY_VERIFY(NodeOf(devices, m_fixture->VideoChannel(recorder, 0), 3) != nullptr);
    devices->CheckItem(NodeOf(devices, m_fixture->VideoChannel(recorder, 0), 3), true);
    QTest::mouseClick(dialog.MoveToButton(), Qt::LeftButton);
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("No more channels can be added to favorites!"));
    // The refused channel must neither add an entry nor take the place of one.
    QCOMPARE(store->ItemMap().size(), size_t(kFavoriteMaxId + 1));
    // The entries from the file have type 9, whereas a filed video channel would have type 1. The
    // last id therefore still belongs to its old entry.
    QCOMPARE(store->ItemMap().at(kFavoriteMaxId).ChannelType, 9);
}

QTEST_MAIN(TestFavoriteDialogs)
#include "tst_favoritedialogs.moc"
