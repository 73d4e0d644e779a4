// The people-counting analyser's own fields in the analysis texts: the camera angle and a module's size
// filters travel through a pack and a parse, and lists they cannot hold are refused.
#include <QtTest>

#include <cstring>
#include <memory>

#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivspeoplecountfields.h"
#include "netsdk/qxconfigsdk.h"

namespace {

// The buffer is given its full size first because the SDK writes into it directly, and is then cut
// at the first zero. On a refusal it keeps the full size, so the text is of use only after true.
template <typename T>
bool Pack(const char* name, const T& record, QByteArray* text)
{
    text->fill('\0', int(kCfgSdkConfigTextSize));
    if (!CfgSdk_PacketData(name, &record, sizeof(T), text->data(), kCfgSdkConfigTextSize))
        return false;
    text->truncate(int(std::strlen(text->constData())));
    return true;
}

// The record's size goes along with its address. Fields that the text does not name keep what the
// record held before.
template <typename T>
bool Parse(const char* name, const QByteArray& text, T* record)
{
    return CfgSdk_ParseData(name, text.constData(), record, sizeof(T), nullptr) != 0;
}

// The parameter shifts the centre and the smallest width, so two entries of one list differ: 0
// gives 4000 and 100, 7 gives 4007 and 107. The fractions used, 1.5 and 900.5, are exact in a
// float, so a byte comparison after the trip through text is fair.
IvsSizeFilter HeadFilter(int i)
{
    IvsSizeFilter f;
    std::strcpy(f.szObjectType, "HumanHead");
    f.bSizeFilter = 1;
    f.center = IvsPoint{4000 + i, 3000};
    f.fScale = 1.5f;
    f.fMinWidth = 100.0f + float(i);
    f.fMinHeight = 120.0f;
    f.fMaxWidth = 800.0f;
    f.fMaxHeight = 900.5f;
    f.wSwitches[0] = 1;
    f.wSwitches[1] = 2;
    f.bySwitches[0] = 3;
    // 255 is the highest value a byte switch can carry; the second test shows 256 being refused.
    f.bySwitches[3] = 255;
    return f;
}

// A module text of n size filters.
QByteArray ModuleText(int n)
{
    // A comma goes before each entry but the first, so n = 0 gives an empty list and n = 2 gives
    // two objects with one comma between them.
    QByteArray filters;
    for (int i = 0; i < n; ++i)
        filters += QByteArray(i ? "," : "") + "{\"ObjectType\":\"HumanHead\",\"SizeFilter\":1}";
    return "{\"result\":true,\"params\":{\"table\":{\"Modules\":[{\"SizeFilters\":[" + filters + "]}]}},\"id\":1}";
}

} // namespace

class TestPeopleCountFields : public QObject
{
    Q_OBJECT

private slots:
    void CameraAngleAndFiltersTravel()
    {
        auto global = std::make_unique<IvsAnalyseGlobal>();
        std::strcpy(global->szSceneType, "Normal");
        global->dCameraHeight = 3.5;
        IvsSetCameraAngle(global.get(), 30.25);
        QByteArray text;
        QVERIFY(Pack("VideoAnalyseGlobal", *global, &text));
        QVERIFY(text.contains("\"CameraAngle\":30.25"));
        auto back = std::make_unique<IvsAnalyseGlobal>();
        QVERIFY(Parse("VideoAnalyseGlobal", text, back.get()));
        QCOMPARE(IvsCameraAngle(*back), 30.25);
        QCOMPARE(back->dCameraHeight, 3.5);

        auto module = std::make_unique<IvsAnalyseModule>();
        module->nModuleCount = 2;
        IvsSizeFilterList filters;
        filters.nCount = 2;
        filters.entries[0] = HeadFilter(0);
        filters.entries[1] = HeadFilter(7);
        // Cleared before the shorter name goes in. Otherwise "HumanHead" would leave "ead" behind
        // the zero of "Human", bytes that no text carries, and the memcmp below would fail.
        std::memset(filters.entries[1].szObjectType, 0, sizeof filters.entries[1].szObjectType);
        std::strcpy(filters.entries[1].szObjectType, "Human");
        // The filters go to the second module while the first has none, so the later checks also
        // show that a list stays with its module.
        IvsSetSizeFilters(&module->modules[1], filters);
        module->modules[1].bPlateModeValid = 1;
        QVERIFY(Pack("VideoAnalyseModule", *module, &text));
        auto moduleBack = std::make_unique<IvsAnalyseModule>();
        QVERIFY(Parse("VideoAnalyseModule", text, moduleBack.get()));
        const IvsSizeFilterList read = IvsSizeFilters(moduleBack->modules[1]);
        QCOMPARE(std::memcmp(&read, &filters, sizeof read), 0);
        QCOMPARE(IvsSizeFilters(moduleBack->modules[0]).nCount, 0);
        // The plate fields behind the list are not touched by it.
        QCOMPARE(moduleBack->modules[1].bPlateModeValid, 1);

        // A text that names neither leaves both as they were.
        QVERIFY(Parse("VideoAnalyseGlobal", "{\"result\":true,\"params\":{\"table\":{}},\"id\":1}", back.get()));
        QCOMPARE(IvsCameraAngle(*back), 30.25);
        QVERIFY(Parse("VideoAnalyseModule", "{\"result\":true,\"params\":{\"table\":{\"Modules\":[{},{}]}},\"id\":1}",
                      moduleBack.get()));
        QCOMPARE(IvsSizeFilters(moduleBack->modules[1]).nCount, 2);
    }

    void ListsBeyondTheModuleAreRefused()
    {
        // Takes the limit from both sides: a list of exactly kIvsMaxSizeFilters is read in full,
        // one more is refused. The two texts after that hold a short list but break an entry, with
        // three numbers for a size and with a switch of 256.
        auto module = std::make_unique<IvsAnalyseModule>();
        QVERIFY(Parse("VideoAnalyseModule", ModuleText(kIvsMaxSizeFilters), module.get()));
        QCOMPARE(IvsSizeFilters(module->modules[0]).nCount, kIvsMaxSizeFilters);
        QVERIFY(!Parse("VideoAnalyseModule", ModuleText(kIvsMaxSizeFilters + 1), module.get()));
        QVERIFY(!Parse("VideoAnalyseModule",
                       "{\"result\":true,\"params\":{\"table\":{\"Modules\":[{\"SizeFilters\":[{\"MinSize\":[1,2,3]}]}]}},"
                       "\"id\":1}",
                       module.get()));
        QVERIFY(!Parse("VideoAnalyseModule",
                       "{\"result\":true,\"params\":{\"table\":{\"Modules\":[{\"SizeFilters\":[{\"SwitchBytes\":[1,1,1,256]}]}]}},"
                       "\"id\":1}",
                       module.get()));

        QByteArray text;
        // The same limit when writing. A count below zero must be refused as well as one too high,
        // since either would send the packer outside the entries.
        for (int count : {-1, kIvsMaxSizeFilters + 1}) {
            auto bad = std::make_unique<IvsAnalyseModule>();
            bad->nModuleCount = 1;
            IvsSizeFilterList filters;
            filters.nCount = count;
            IvsSetSizeFilters(&bad->modules[0], filters);
            QVERIFY2(!Pack("VideoAnalyseModule", *bad, &text), qPrintable(QString::number(count)));
        }
    }
};

QTEST_MAIN(TestPeopleCountFields)
#include "tst_peoplecountfields.moc"
