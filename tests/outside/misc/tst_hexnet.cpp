#include <QtTest>

#include "misc/hexnet.h"

namespace {

uint32_t WordAt(const uint8_t* table, int offset)
{
    return uint32_t(table[offset]) | uint32_t(table[offset + 1]) << 8 | uint32_t(table[offset + 2]) << 16
           | uint32_t(table[offset + 3]) << 24;
}

// One press as the enrolment takes it: image, upload, feature into the press's buffer.
bool Press(uint32_t buffer)
{
    uint16_t status = 99;
    if (!Hexnet::CmdGetRedressImage(0, &status) || status != Hexnet::kImageTaken)
        return false;
    if (!Hexnet::CmdUpLoadRedressImage(0))
        return false;
    return Hexnet::CmdGenChar(buffer, &status) && status == 0;
}

bool Open()
{
    return Hexnet::ConfigCommParameterUDisk(Hexnet::SimAddressWord(), Hexnet::SimPasswordWord()) != 0;
}

} // namespace

class TestHexnet : public QObject
{
    Q_OBJECT
private slots:
    void init() { Hexnet::SimReset(); }
    void tableWordsAndOpening();
    void threePressesGiveTheFingersTemplate();
    void refusedStepsLeaveNoTemplate();
};

void TestHexnet::tableWordsAndOpening()
{
    Hexnet::SimSetParaTableWords(0x12345678u, 0xA5A5A5A5u);
    uint8_t table[Hexnet::kParaTableBytes] = {};
    uint16_t status = 0;
    QVERIFY(Hexnet::CmdReadParaTable(table, &status));
    QCOMPARE(WordAt(table, Hexnet::kParaTableAddressOffset), 0x12345678u);
    QCOMPARE(WordAt(table, Hexnet::kParaTablePasswordOffset), 0xA5A5A5A5u);

    // Only the module's own words open it; a wrong password or address does not.
    QVERIFY(!Hexnet::ConfigCommParameterUDisk(0x12345678u, 0));
    QVERIFY(!Hexnet::ConfigCommParameterUDisk(Hexnet::kAnyAddress, 0xA5A5A5A5u));
    QVERIFY(!Hexnet::CmdDelChar(1, &status));
    QVERIFY(Hexnet::ConfigCommParameterUDisk(0x12345678u, 0xA5A5A5A5u));

    // Reset to the any-address module with a new password: any address then opens with that password.
    QVERIFY(Hexnet::CmdSetDeviceAddress(Hexnet::kAnyAddress, &status));
    QVERIFY(Hexnet::CmdSetPsw(7, &status));
    QVERIFY(Hexnet::CmdReadParaTable(table, &status));
    QCOMPARE(WordAt(table, Hexnet::kParaTableAddressOffset), Hexnet::kAnyAddress);
    QCOMPARE(WordAt(table, Hexnet::kParaTablePasswordOffset), 7u);
    QVERIFY(Hexnet::ConfigCommParameterUDisk(3, 7));

    // A detached instrument reads nothing and does not open.
    Hexnet::SimAttach(false);
    QVERIFY(!Hexnet::SimIsOpen());
    QVERIFY(!Hexnet::CmdReadParaTable(table, &status));
    QVERIFY(!Hexnet::ConfigCommParameterUDisk(3, 7));

    const std::vector<std::string> expected = {"CmdReadParaTable", "ConfigCommParameterUDisk",
                                               "ConfigCommParameterUDisk", "CmdDelChar",
                                               "ConfigCommParameterUDisk", "CmdSetDeviceAddress", "CmdSetPsw",
                                               "CmdReadParaTable", "ConfigCommParameterUDisk",
                                               "CmdReadParaTable", "ConfigCommParameterUDisk"};
    QCOMPARE(Hexnet::SimCallLog(), expected);
}

void TestHexnet::threePressesGiveTheFingersTemplate()
{
    QVERIFY(Hexnet::SetTimeOutValue(5000));
    QCOMPARE(Hexnet::SimTimeOutValue(), uint16_t(5000));
    QVERIFY(Open());
    Hexnet::SimSetFinger(42);
    uint16_t status = 0;
    QVERIFY(Hexnet::CmdDelChar(1, &status));
    // Without a script the finger is laid at a press poll and lifted at the next poll.
    for (uint32_t press = 1; press <= 3; ++press) {
        QVERIFY2(Press(press), qPrintable(QString::number(press)));
        QVERIFY(Hexnet::CmdGetRedressImage(0, &status));
        QCOMPARE(status, Hexnet::kImageNoFinger);
    }
    uint16_t first = 0, second = 9, position = 0;
    QVERIFY(Hexnet::CmdMergeChar(&first, &second));
    QCOMPARE(first, uint16_t(100));
    QCOMPARE(second, uint16_t(0));
    QVERIFY(Hexnet::CmdStoreChar(1, &position, &first, &second));
    QCOMPARE(first, uint16_t(0));
    QCOMPARE(second, uint16_t(0));
    QVERIFY(Hexnet::SimEntryHoldsTemplate(1));

    std::vector<uint8_t> buffer(Hexnet::kTemplateBufferBytes, 0);
    QVERIFY(Hexnet::CmdReadCharDirect_xAlg(1, buffer.data(), &status));
    QCOMPARE(buffer, Hexnet::SimTemplateOf(42));
    QVERIFY(Hexnet::SimTemplateOf(42) != Hexnet::SimTemplateOf(43));
    const QByteArray text = QByteArray(reinterpret_cast<const char*>(buffer.data()), Hexnet::kTemplateBytes).toBase64();
    QCOMPARE(text.size(), 1080);

    // Deleting the entry empties it: nothing more to read.
    QVERIFY(Hexnet::CmdDelChar(1, &status));
    QVERIFY(!Hexnet::SimEntryHoldsTemplate(1));
    QVERIFY(!Hexnet::CmdReadCharDirect_xAlg(1, buffer.data(), &status));
}

void TestHexnet::refusedStepsLeaveNoTemplate()
{
    QVERIFY(Open());
    uint16_t status = 0, first = 0, second = 0, position = 0;

    // Scripted statuses come first, in order.
    Hexnet::SimScriptImages({Hexnet::kImageBlurred, Hexnet::kImageNoFinger});
    QVERIFY(Hexnet::CmdGetRedressImage(0, &status));
    QCOMPARE(status, Hexnet::kImageBlurred);
    QVERIFY(!Hexnet::CmdUpLoadRedressImage(0));
    QVERIFY(Hexnet::CmdGetRedressImage(0, &status));
    QCOMPARE(status, Hexnet::kImageNoFinger);

    Hexnet::SimRefuseUpload(true);
    QVERIFY(Hexnet::CmdGetRedressImage(0, &status));
    QCOMPARE(status, Hexnet::kImageTaken);
    QVERIFY(!Hexnet::CmdUpLoadRedressImage(0));
    Hexnet::SimRefuseUpload(false);

    Hexnet::SimRefuseFeature(true);
    QVERIFY(Hexnet::CmdGenChar(1, &status));
    QVERIFY(status != 0);
    Hexnet::SimRefuseFeature(false);

    // Two features only: the merge has nothing whole to merge.
    QVERIFY(Hexnet::CmdGenChar(1, &status));
    QCOMPARE(status, uint16_t(0));
    QVERIFY(Hexnet::CmdGenChar(2, &status));
    QVERIFY(Hexnet::CmdMergeChar(&first, &second));
    QVERIFY(first != 100);

    QVERIFY(Hexnet::CmdGenChar(3, &status));
    Hexnet::SimSetMergeFirstOutput(60);
    QVERIFY(Hexnet::CmdMergeChar(&first, &second));
    QCOMPARE(first, uint16_t(60));
    QVERIFY(Hexnet::CmdStoreChar(1, &position, &first, &second));
    QVERIFY(first != 0 || second != 0);

    Hexnet::SimSetMergeFirstOutput(0);
    QVERIFY(Hexnet::CmdMergeChar(&first, &second));
    QCOMPARE(first, uint16_t(100));
    Hexnet::SimRefuseStore(true);
    QVERIFY(Hexnet::CmdStoreChar(1, &position, &first, &second));
    QVERIFY(first != 0 || second != 0);
    QVERIFY(!Hexnet::SimEntryHoldsTemplate(1));
}

QTEST_GUILESS_MAIN(TestHexnet)
#include "tst_hexnet.moc"
