// The cards a simulated device holds: what the look-ups find after each kind of change, the writes the
// download makes through the list and the free changes through its elements alike.

#include <QtTest>

#include "sim/simcardlist.h"

namespace {

Sim::SimCard Card(const char* cardNo, const char* personId, int recordNo)
{
    Sim::SimCard card;
    card.cardNo = cardNo;
    card.personId = personId;
    card.recordNo = recordNo;
    return card;
}

// "cardNo/recordNo" of the first card of the number, "-" for none.
QString Found(Sim::SimCardList& cards, const char* cardNo)
{
    const Sim::SimCard* card = cards.FindCardNo(cardNo);
    return card ? QStringLiteral("%1/%2").arg(QString::fromStdString(card->cardNo)).arg(card->recordNo)
                : QStringLiteral("-");
}

} // namespace

class TestSimCardList : public QObject
{
    Q_OBJECT
private slots:
    void writesKeepTheLookUps();
    void freeChangesAreFoundAfterwards();
};

void TestSimCardList::writesKeepTheLookUps()
{
    Sim::SimCardList cards;
    cards.push_back(Card("A1", "7", 1));
    cards.push_back(Card("B2", "8", 2));
    cards.push_back(Card("C3", "7", 3));
    QCOMPARE(Found(cards, "B2"), QStringLiteral("B2/2"));
    QCOMPARE(cards.PositionsOf("7"), (std::vector<size_t>{0, 2}));
    QCOMPARE(cards.FindRecordNo(3)->cardNo, std::string("C3"));
    // Leaving out the card itself finds another holder of the number only.
    QVERIFY(!cards.FindCardNo("A1", &cards[0]));

    // A replaced card is found by its new number and person only.
    cards.Replace(*cards.FindCardNo("A1"), Card("D4", "9", 1));
    QCOMPARE(Found(cards, "A1"), QStringLiteral("-"));
    QCOMPARE(Found(cards, "D4"), QStringLiteral("D4/1"));
    QCOMPARE(cards.PositionsOf("7"), (std::vector<size_t>{2}));
    QCOMPARE(cards.PositionsOf("9"), (std::vector<size_t>{0}));

    cards.UpdatePerson("7", [](Sim::SimCard& card) { card.face = true; });
    QVERIFY(cards.FindCardNo("C3")->face);
    QVERIFY(!cards.FindCardNo("B2")->face);

    cards.clear();
    QCOMPARE(Found(cards, "B2"), QStringLiteral("-"));
    QVERIFY(cards.PositionsOf("7").empty());
    cards.push_back(Card("B2", "8", 4));
    QCOMPARE(Found(cards, "B2"), QStringLiteral("B2/4"));
}

void TestSimCardList::freeChangesAreFoundAfterwards()
{
    Sim::SimCardList cards;
    for (int i = 1; i <= 4; ++i)
        cards.push_back(Card(("N" + std::to_string(i)).c_str(), std::to_string(i % 2).c_str(), i));
    QCOMPARE(Found(cards, "N3"), QStringLiteral("N3/3"));

    // A removal moves the cards after it; a number changed in place is found under the new one.
    cards.erase(cards.begin());
    QCOMPARE(Found(cards, "N1"), QStringLiteral("-"));
    QCOMPARE(Found(cards, "N3"), QStringLiteral("N3/3"));
    QCOMPARE(cards.PositionsOf("1"), (std::vector<size_t>{1}));
    cards[0].cardNo = "M2";
    QCOMPARE(Found(cards, "N2"), QStringLiteral("-"));
    QCOMPARE(Found(cards, "M2"), QStringLiteral("M2/2"));

    // So are cards put in the middle and cards written over the whole list.
    cards.insert(cards.All().begin(), Card("N9", "5", 9));
    QCOMPARE(cards.FindRecordNo(9)->cardNo, std::string("N9"));
    QCOMPARE(Found(cards, "M2"), QStringLiteral("M2/2"));
    cards.Edit() = {Card("Z1", "6", 11)};
    QCOMPARE(Found(cards, "N9"), QStringLiteral("-"));
    QCOMPARE(cards.PositionsOf("6"), (std::vector<size_t>{0}));
    // Two cards of one number (as a site file may list them): the first is found, the next once it goes.
    cards.push_back(Card("Z1", "7", 12));
    QCOMPARE(Found(cards, "Z1"), QStringLiteral("Z1/11"));
    cards.erase(cards.begin());
    QCOMPARE(Found(cards, "Z1"), QStringLiteral("Z1/12"));
}

QTEST_MAIN(TestSimCardList)
#include "tst_simcardlist.moc"
