/*
 * Drives card downloads from residents to door stations and compares three views of the result:
 * the cards each station holds (CardsOn), the residents kept by the intercom module (Stored) and
 * the cached residents (Cached). A test builds its own Fixture, checks Ready() before anything
 * else, then describes a change as a task from NewResident or CardAction. Run hands the tasks over
 * and waits for the end, which comes either inside the call without a signal or later by one
 * signal with a failure flag. Deletions, and runs that must not be waited for, go to Store()
 * directly.
 */
#include <vector>

#include <QSignalSpy>
#include <QtTest>

#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "meridlogic/cvideotalkmanager.h"
#include "support/residentsitefixture.h"

namespace {

using Site = IntercomResidentsSite;

// The stations go into two lists: deviceIds is what the resident is stored with, addDeviceIds is
// where the card is to be sent. A test that clears only the second gets a stored resident whose
// card reached no station. Duplicates are passed on as given.
VideoTalkPersonTask_t NewResident(const std::string& name, const std::string& cardNo, const std::vector<int64_t>& devices)
{
    VideoTalkPersonTask_t task;
    task.name = name;
    task.organizationId = 1;
    task.roomCode = "0101";
    task.card.cardNo = cardNo;
    task.deviceIds = devices;
    task.addDeviceIds = devices;
    task.operation = MeridLogic::VideoTalkPersonAdd;
    return task;
}

// The card actions of the resident page, built from the cached resident.
VideoTalkPersonTask_t CardAction(const VideoTalkPerson_t& person, const QString& action)
{
    VideoTalkPersonTask_t task;
    // Assigning through the base reference copies the person part alone, so what the task adds to
    // it, such as the station lists of the action, stays as a new task has it until set below.
    static_cast<VideoTalkPerson_t&>(task) = person;
    task.operation = MeridLogic::VideoTalkPersonUpdate;
    if (action == "loss") {
        // The number must be saved before it is cleared, or nothing would tell which card to take
        // off. With card 00000011 on two stations the task ends with prevCardNo 00000011, an empty
        // cardNo and both stations in deleteDeviceIds.
        task.prevCardNo = task.card.cardNo;
        task.prevCardStatus = 0;
        task.card.cardNo.clear();
        task.card.cardStatus = 0;
        task.deleteDeviceIds = task.deviceIds;
    } else if (action == "freeze") {
        // The old status is read before it is overwritten: freezing a card of status 0 gives
        // prevCardStatus 0 and cardStatus 4, and unfreezing it later gives 4 and 0.
        task.prevCardStatus = task.card.cardStatus;
        task.card.cardStatus = 4;
        task.updateDeviceIds = task.deviceIds;
    } else if (action == "unfreeze") {
        task.updateDeviceIds = task.deviceIds;
        task.prevCardStatus = task.card.cardStatus;
        task.card.cardStatus = 0;
    }
    // An action that no branch names, such as "edit", comes back as a plain update without any
    // station to send to; the caller fills in the list.
    return task;
}

class Fixture : public ResidentSiteFixture
{
public:
    int64_t Id(int device) const { return m_site.Id(device); }

    // Starts a run and waits for its end; ended at once (no signal) or by the signal, whose argument goes
    // to failed. False when it never ended.
    bool Run(const QList<VideoTalkPersonTask_t>& tasks, bool* endedAtOnce = nullptr, bool* failed = nullptr)
    {
        // The spy is set up before the call so that a signal sent during DownloadCards is counted
        // too. A run that ended at once must then show none.
        QSignalSpy finished(Store(), &VideoTalkPersonDataManage::SignalResponseFinshDownCard);
        Store()->DownloadCards(tasks);
        const bool atOnce = Store()->IsDownloadFinished();
        if (endedAtOnce)
            *endedAtOnce = atOnce;
        // On this path failed is not written, so a caller must not read it as a result of the run.
        if (atOnce)
            return finished.isEmpty();
        // Waiting runs the event loop until the count is exactly one; two signals seen together
        // would end in a timeout and false.
        if (!QTest::qWaitFor([&] { return finished.count() == 1; }, KorvaneTest::WaitMs(10000)))
            return false;
        if (failed)
            *failed = finished.at(0).at(0).toBool();
        return Store()->IsDownloadFinished();
    }
    bool Run(const VideoTalkPersonTask_t& task, bool* endedAtOnce = nullptr, bool* failed = nullptr)
    {
        return Run(QList<VideoTalkPersonTask_t>{task}, endedAtOnce, failed);
    }

    QString Error() const
    {
        // Stays empty when the last run left no error.
        QString text;
        Store()->GetDownloadError(text);
        return text;
    }
    VideoTalkPerson_t Cached(qint64 id) const
    {
        VideoTalkPerson_t person;
        Store()->GetPerson(id, person);
        return person;
    }
    // The resident as the intercom module keeps it (id -1 when it keeps none of that id).
    static VideoTalkPerson_t Stored(qint64 id)
    {
        // Reads from the module on each call, past the cache, so comparing it with Cached shows
        // whether the two agree.
        std::vector<VideoTalkPerson_t> all;
        Site::Talk()->GetPersons(-1, &all);
        for (const VideoTalkPerson_t& person : all) {
            if (person.id == id)
                return person;
        }
        return VideoTalkPerson_t();
    }
    static int StoredCount()
    {
        std::vector<VideoTalkPerson_t> all;
        Site::Talk()->GetPersons(-1, &all);
        return int(all.size());
    }
    // Every station holds exactly the cards the stored residents list on it.
    bool StationsMatchTheStore() const
    {
        // Walks the station values from Gate to Tower by number; a station outside that range
        // would go unchecked. Numbers and statuses are both compared, and the warning names the
        // station because the failing QVERIFY alone would not.
        for (int device = Site::Gate; device <= Site::Tower; ++device) {
            if (m_site.CardsOn(device) != m_site.StoredCardsOn(device)) {
                qWarning() << Site::Serial(device) << "holds" << m_site.CardsOn(device) << "stored"
                           << m_site.StoredCardsOn(device);
                return false;
            }
        }
        return true;
    }
    // The id of the first cached resident in the store's order.
    qint64 FirstId() const
    {
        std::vector<VideoTalkPerson_t> page;
        // With several residents the result depends on the sort order in force, so set that first.
        // An empty cache gives -1, which the id > 0 checks catch.
        Store()->GetPage(1000, 1, page);
        return page.empty() ? -1 : page.front().id;
    }
};

} // namespace

// Qt Test runs the private slots in the order declared here; the slot ending in _data supplies the
// rows for its namesake.
class TestVideoTalkCardDownload : public QObject
{
    Q_OBJECT
private slots:
    void cardsFollowEveryChangeOfTheResidents();
    void aRefusingStationIsDroppedFromANewResident();
    void aRefusedFreezeIsUndone();
    void anOfflineStationStopsALossOrADeletion_data();
    void anOfflineStationStopsALossOrADeletion();
    void anUpdateOfACardTheStationLostAddsItAgain();
    void aResidentWithoutStationsIsStoredAtOnce();
    void aStoreRefusalSendsNothing();
    void aNewRunLeavesAStationThatNeverAnswers();
    void aRefusedDeletionBringsTheResidentBack();
};

void TestVideoTalkCardDownload::cardsFollowEveryChangeOfTheResidents()
{
    Fixture f;
    QVERIFY(f.Ready());
    const int64_t gate = f.Id(Site::Gate);
    const int64_t yard = f.Id(Site::Yard);
    VideoTalkPersonTask_t ann = NewResident("Ann", "00000011", {yard, gate, yard});
    VideoTalkPersonTask_t bob = NewResident("Bob", "00000012", {gate});
    // Both flags start as the opposite of what is expected, so a value that Run never wrote fails
    // the test.
    bool atOnce = true;
    bool failed = true;
    QVERIFY(f.Run({ann, bob}, &atOnce, &failed));
    QVERIFY(!atOnce);
    QVERIFY(!failed);
    QVERIFY(!f.Store()->HasDownloadError());
    // Each entry is the card number, a slash and the card status.
    QCOMPARE(f.Stations().CardsOn(Site::Gate), (QStringList{"00000011/0", "00000012/0"}));
    QCOMPARE(f.Stations().CardsOn(Site::Yard), QStringList{"00000011/0"});
    QCOMPARE(f.Store()->GetAllPersonCount(), quint64(2));

    // Two residents are cached, and the steps below need Ann to be the first of them.
    f.Store()->SetSortOrder(2, 1);
    const qint64 annId = f.FirstId();
    // The same station twice is kept once.
    QCOMPARE(f.Cached(annId).deviceIds, (std::vector<int64_t>{std::min(gate, yard), std::max(gate, yard)}));
    QCOMPARE(f.Stored(annId).deviceIds, f.Cached(annId).deviceIds);

    // Each action starts from the resident as the previous one left it, the status going 0, 4, 0.
    // Loss has to come last because it empties the card number.
    for (const char* action : {"freeze", "unfreeze", "loss"}) {
        QVERIFY2(f.Run(CardAction(f.Cached(annId), action), &atOnce, &failed), action);
        QVERIFY(!failed);
        QVERIFY2(f.StationsMatchTheStore(), action);
        QCOMPARE(f.Cached(annId).card.cardStatus, f.Stored(annId).card.cardStatus);
        QCOMPARE(f.Cached(annId).card.cardNo, f.Stored(annId).card.cardNo);
        if (QString(action) == "freeze")
            QCOMPARE(f.Stations().CardsOn(Site::Yard), QStringList{"00000011/4"});
    }
    QVERIFY(f.Stations().CardsOn(Site::Yard).isEmpty());
    QCOMPARE(f.Stations().CardsOn(Site::Gate), QStringList{"00000012/0"});

    // Deleting takes the card off its stations and the resident out of store and cache.
    std::vector<VideoTalkPerson_t> all;
    f.Store()->GetPage(10, 1, all);
    QList<qint64> ids;
    for (const VideoTalkPerson_t& person : all)
        ids << person.id;
    // Ann has no card left by now and Bob's is on the Gate, so this run covers deleting a resident
    // with a card and one without.
    QSignalSpy finished(f.Store(), &VideoTalkPersonDataManage::SignalResponseFinshDownCard);
    f.Store()->DeletePersons(ids);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QVERIFY(f.Stations().CardsOn(Site::Gate).isEmpty());
    QCOMPARE(f.StoredCount(), 0);
    QCOMPARE(f.Store()->GetAllPersonCount(), quint64(0));
}

void TestVideoTalkCardDownload::aRefusingStationIsDroppedFromANewResident()
{
    Fixture f;
    QVERIFY(f.Ready());
    const int64_t gate = f.Id(Site::Gate);
    bool failed = false;
    // The Gate accepts and the Annex refuses: one refusal marks the whole run as failed, yet the
    // resident is stored with the station that took the card.
    QVERIFY(f.Run(NewResident("Ann", "00000021", {gate, f.Id(Site::Annex)}), nullptr, &failed));
    QVERIFY(failed);
    QCOMPARE(f.Error(), QString("Down device data failure: Ann->Annex;\r\n"));
    const qint64 id = f.FirstId();
    QVERIFY(id > 0);
    QCOMPARE(f.Cached(id).deviceIds, std::vector<int64_t>{gate});
    QCOMPARE(f.Stored(id).deviceIds, std::vector<int64_t>{gate});
    QCOMPARE(f.Stations().CardsOn(Site::Gate), QStringList{"00000021/0"});
    QVERIFY(f.StationsMatchTheStore());
}

void TestVideoTalkCardDownload::aRefusedFreezeIsUndone()
{
    Fixture f;
    QVERIFY(f.Ready());
    // The Annex has to accept the card first, or there would be no frozen state to undo.
    QVERIFY(f.Stations().SetAnswering(Site::Annex, true));
    QVERIFY(f.Run(NewResident("Ann", "00000031", {f.Id(Site::Annex)})));
    const qint64 id = f.FirstId();
    QCOMPARE(f.Stations().CardsOn(Site::Annex), QStringList{"00000031/0"});

    QVERIFY(f.Stations().SetAnswering(Site::Annex, false));
    bool failed = false;
    QVERIFY(f.Run(CardAction(f.Cached(id), "freeze"), nullptr, &failed));
    QVERIFY(failed);
    QCOMPARE(f.Error(), QString("Down device data failure: Ann->Annex;\r\n"));
    // The task asked for status 4; after the refusal cache and store both show 0 again, the status
    // the Annex still holds.
    QCOMPARE(f.Cached(id).card.cardStatus, 0);
    QCOMPARE(f.Stored(id).card.cardStatus, 0);
    QVERIFY(f.StationsMatchTheStore());
}

void TestVideoTalkCardDownload::anOfflineStationStopsALossOrADeletion_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("report loss") << "loss";
    QTest::newRow("delete") << "delete";
}

void TestVideoTalkCardDownload::anOfflineStationStopsALossOrADeletion()
{
    QFETCH(QString, action);
    Fixture f;
    QVERIFY(f.Ready());
    QVERIFY(f.Run(NewResident("Ann", "00000041", {f.Id(Site::Gate), f.Id(Site::Yard)})));
    const qint64 id = f.FirstId();
    QVERIFY(f.Stations().SetOnline(Site::Yard, false));

    QSignalSpy finished(f.Store(), &VideoTalkPersonDataManage::SignalResponseFinshDownCard);
    // Called without Run, since a deletion takes an id and not a task. The run must be over as
    // soon as the call returns.
    if (action == "delete")
        f.Store()->DeletePerson(id);
    else
        f.Store()->DownloadCard(CardAction(f.Cached(id), action));
    QVERIFY(f.Store()->IsDownloadFinished());
    QCOMPARE(f.Error(), QString("Down device offline: Yard;\r\n"));
    // Nothing went to the station that is still online, and the resident keeps the card.
    QCOMPARE(f.Stations().CardsOn(Site::Gate), QStringList{"00000041/0"});
    QCOMPARE(f.Stored(id).card.cardNo, std::string("00000041"));
    QCOMPARE(f.Cached(id).card.cardNo, std::string("00000041"));
    QCOMPARE(f.Stored(id).deviceIds.size(), size_t(2));
    // Yard is brought back first because the comparison covers it as well.
    QVERIFY(f.Stations().SetOnline(Site::Yard, true));
    QVERIFY(f.StationsMatchTheStore());
    QCOMPARE(finished.count(), 0);
}

void TestVideoTalkCardDownload::anUpdateOfACardTheStationLostAddsItAgain()
{
    Fixture f;
    QVERIFY(f.Ready());
    const int64_t gate = f.Id(Site::Gate);
    // Stored as held by the Gate, but never sent there.
    VideoTalkPersonTask_t ann = NewResident("Ann", "00000051", {gate});
    // With nothing to add the run ends at once, leaving the store listing a card that the Gate
    // does not have.
    ann.addDeviceIds.clear();
    bool atOnce = false;
    QVERIFY(f.Run(ann, &atOnce));
    QVERIFY(atOnce);
    QVERIFY(f.Stations().CardsOn(Site::Gate).isEmpty());

    const qint64 id = f.FirstId();
    VideoTalkPersonTask_t edit = CardAction(f.Cached(id), "edit");
    edit.name = "Ann Berg";
    edit.roomCode = "0102";
    // The Gate is asked to update a card it lacks; the run must still succeed and the card appear
    // there.
    edit.updateDeviceIds = {gate};
    bool failed = true;
    QVERIFY(f.Run(edit, &atOnce, &failed));
    QVERIFY(!failed);
    QCOMPARE(f.Stored(id).name, std::string("Ann Berg"));
    QCOMPARE(f.Cached(id).roomCode, std::string("0102"));
    // Polled, as the end of the run is not taken as proof that the card has already arrived.
    QTRY_COMPARE_WITH_TIMEOUT(f.Stations().CardsOn(Site::Gate), QStringList{"00000051/0"}, 10000);
    QVERIFY(f.StationsMatchTheStore());
}

void TestVideoTalkCardDownload::aResidentWithoutStationsIsStoredAtOnce()
{
    Fixture f;
    QVERIFY(f.Ready());
    bool atOnce = false;
    QVERIFY(f.Run(NewResident("Ann", "00000061", {}), &atOnce));
    QVERIFY(atOnce);
    QVERIFY(!f.Store()->HasDownloadError());
    // Filled beforehand to show that the call empties the text when there is no error.
    QString error = "stale";
    QVERIFY(!f.Store()->GetDownloadError(error));
    QVERIFY(error.isEmpty());
    const qint64 id = f.FirstId();
    QVERIFY(id > 0);
    QCOMPARE(f.Stored(id).name, std::string("Ann"));
    // Stations that may hold no card (the management station) are dropped too.
    VideoTalkPersonTask_t bob = NewResident("Bob", "00000062", {f.Id(Site::Desk)});
    QVERIFY(f.Run(bob, &atOnce));
    QVERIFY(atOnce);
    QCOMPARE(f.StoredCount(), 2);
    QCOMPARE(f.Store()->GetAllPersonCount(), quint64(2));
    QVERIFY(f.StationsMatchTheStore());
}

void TestVideoTalkCardDownload::aStoreRefusalSendsNothing()
{
    Fixture f;
    QVERIFY(f.Ready());
    const int64_t gate = f.Id(Site::Gate);
    QVERIFY(f.Run(NewResident("Ann", "00000071", {gate})));
    bool atOnce = false;
    // The card number is already Ann's, so the store refuses the copy. Yard is in the list because
    // the Gate holds that number anyway and could not reveal a stray download.
    QVERIFY(f.Run(NewResident("Copy", "00000071", {gate, f.Id(Site::Yard)}), &atOnce));
    QVERIFY(atOnce);
    QCOMPARE(f.Error(), QString("Save database data failure: Copy;\r\n"));
    QCOMPARE(f.Store()->GetAllPersonCount(), quint64(1));
    QVERIFY(f.Stations().CardsOn(Site::Yard).isEmpty());
    QVERIFY(f.StationsMatchTheStore());
}

void TestVideoTalkCardDownload::aNewRunLeavesAStationThatNeverAnswers()
{
    Fixture f;
    QVERIFY(f.Ready());
    // Started without Run, which would wait for the Tower until its timeout and return false.
    f.Store()->DownloadCard(NewResident("Ann", "00000081", {f.Id(Site::Tower)}));
    QVERIFY(!f.Store()->IsDownloadFinished());

    // The waiting caller gives up; the next run starts afresh and ends by itself.
    bool failed = true;
    QVERIFY(f.Run(NewResident("Bob", "00000082", {f.Id(Site::Gate)}), nullptr, &failed));
    // Ann's unanswered station must not count against Bob's run.
    QVERIFY(!failed);
    QVERIFY(f.Store()->IsDownloadFinished());
    QCOMPARE(f.Stations().CardsOn(Site::Gate), QStringList{"00000082/0"});
}

void TestVideoTalkCardDownload::aRefusedDeletionBringsTheResidentBack()
{
    Fixture f;
    QVERIFY(f.Ready());
    QVERIFY(f.Stations().SetAnswering(Site::Annex, true));
    QVERIFY(f.Run(NewResident("Ann", "00000091", {f.Id(Site::Annex)})));
    const qint64 oldId = f.FirstId();
    QVERIFY(f.Stations().SetAnswering(Site::Annex, false));

    QSignalSpy finished(f.Store(), &VideoTalkPersonDataManage::SignalResponseFinshDownCard);
    f.Store()->DeletePerson(oldId);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QVERIFY(finished.at(0).at(0).toBool());
    QCOMPARE(f.Error(), QString("Down device data failure: Ann->Annex;\r\n"));
    const qint64 newId = f.FirstId();
    // The resident comes back as a new entry, so an id held from before the deletion no longer
    // fits; the station list is kept.
    QVERIFY(newId > 0 && newId != oldId);
    QCOMPARE(f.Store()->GetAllPersonCount(), quint64(1));
    QCOMPARE(f.Stored(newId).deviceIds, std::vector<int64_t>{f.Id(Site::Annex)});
    QCOMPARE(f.StoredCount(), 1);
    QVERIFY(f.StationsMatchTheStore());
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it, or
// the program would not link.
QTEST_MAIN(TestVideoTalkCardDownload)
#include "tst_videotalkcarddownload.moc"
